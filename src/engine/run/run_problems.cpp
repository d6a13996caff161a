/*
 * Collects what went wrong in a run and words it so that the user can find the place in the
 * layout. ListRunProblems gathers unknown names, formula errors, components that failed to load,
 * problems of the data and those noted by NoteRunProblem. FailUnwatchedRun turns a list that is
 * not empty into an exception, but only where nobody watches the run. The helpers find the
 * objects, sections and formulas that a problem belongs to.
 */
#include "engine/run/run_problems.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/items/item_resolver.h"
#include "engine/model/editing.h"
#include "engine/model/layout.h"
#include "engine/model/run_state.h"
#include "formula/named_formula.h"
#include "objects/component/component.h"
#include "objects/items/item_array.h"
#include "objects/section.h"
#include "toolkit/text/format.h"

#include <algorithm>
#include <functional>

namespace kavina {
namespace {

// The heading comes first, then one line for each problem.
CString JoinProblems(const std::vector<CString>& problems) {
    CString text = LoadResString(StringId::RunProblems);
    for (const CString& problem : problems)
        text += "\n" + problem;
    return text;
}

// Searches depth first and keeps the first object with the ID. Once one is found, the remaining
// visits return without going deeper.
CoObj* FindObject(CsLayout& layout, int id) {
    CoObj* found = nullptr;
    const std::function<void(CoObj&)> visit = [&](CoObj& object) {
        if (!found && object.GetId() == id)
            found = &object;
        if (!found)
            object.ForEachChild(visit);
    };
    for (const auto& section : layout.Sections()) {
        visit(*section);
        for (const auto& object : section->GetObjects())
            visit(*object);
    }
    return found;
}

/// The kind of the object, without what its description adds after a colon.
CString KindOf(const CoObj& object) {
    // A description "Pole: Cena" gives "Pole"; one without a colon is used whole.
    const CString description = object.GetDescription();
    const int colon = description.Find(':');
    return colon < 0 ? description : description.Left(colon);
}

/// "Pole č. 22, sekce Položka".
CString DescribePlace(const CoObj& object) {
    // An object outside any section is described with an empty caption.
    const CoSekce* section = object.GetSection();
    return FormatText(u8"%s č. %d, sekce %s", KindOf(object), object.GetId(),
                      section ? section->Settings().caption.Trimmed() : CString());
}

/// "podmínka sekce Položka; Pole č. 22, sekce Položka": what uses the formula, so that a layout written by
/// hand, whose objects have no IDs, can be searched for the sections.
CString DescribeUses(const CRpDoc& document, const CiVzorec& formula) {
    // Formulas are keyed with "@" before the name. One that has no item yet cannot be looked up in
    // conditions or objects, so it has no places to name.
    const int item = document.GetItems().FindKey("@" + formula.GetName());
    CString places;
    if (item < 0)
        return places;
    const auto add = [&](const CString& place) { places += (places.IsEmpty() ? "" : "; ") + place; };
    for (const auto& section : document.Layout().Sections())
        if (const CsCondition& condition = section->Settings().condition;
            condition.enabled && condition.item == item)
            add(FormatText(u8"podmínka sekce %s", section->Settings().caption.Trimmed()));
    for (const CoObj* object : FindItemUsage(document, item).objects)
        add(DescribePlace(*object));
    return places;
}

// The message with places is chosen only when there are some, so that no empty list is shown.
CString DescribeFormulaErrors(const CRpDoc& document, const CiVzorec& formula, const CString& errors) {
    const CString places = DescribeUses(document, formula);
    return places.IsEmpty()
               ? FormatResMessage(StringId::FormulaNotCompiled, formula.GetName(), errors)
               : FormatResMessage(StringId::FormulaNotCompiledIn, formula.GetName(), places, errors);
}

/// A name that no object holds is one that a formula's text names; else it is named alone.
void DescribeUnknownInFormulas(CRpDoc& document, const CString& name, std::vector<CString>& problems) {
    bool found = false;
    for (const auto& formula : document.Formulas()) {
        // Searches for the name in its delimiters, so that "Cena" is not found inside
        // "<:CenaCelkem:>". Each formula that names it gives a problem of its own.
        if (!formula->GetText().Contains("<:" + name + ":>"))
            continue;
        found = true;
        const CString places = DescribeUses(document, *formula);
        problems.push_back(
            places.IsEmpty()
                ? FormatResMessage(StringId::UnknownItemInFormula, name, formula->GetName())
                : FormatResMessage(StringId::UnknownItemInUsedFormula, name, formula->GetName(), places));
    }
    if (!found)
        problems.push_back(FormatResMessage(StringId::UnknownItem, name));
}

CString DescribeUnknownInObject(CRpDoc& document, const CString& name, const CoObj& object) {
    // A section can hold the unknown name in its condition or elsewhere. The condition is blamed
    // only if it is enabled and its item is the one that stands for unknown names.
    if (const auto* section = dynamic_cast<const CoSekce*>(&object)) {
        const CsCondition& condition = section->Settings().condition;
        const bool inCondition = condition.enabled && condition.item == document.Items().GetUnknownItem();
        return FormatResMessage(inCondition ? StringId::UnknownItemInCondition
                                            : StringId::UnknownItemInSection,
                                name, section->Settings().caption.Trimmed());
    }
    const CoSekce* section = object.GetSection();
    return FormatResMessage(StringId::UnknownItemInObject, name, KindOf(object), object.GetId(),
                            section ? section->Settings().caption.Trimmed() : CString());
}

/// Names of items compare exactly, but a server may have folded a column's name, as PostgreSQL folds one made
/// without quotes to lower case: then the data have the name in another spelling, which the message gives.
CString OtherSpelling(CRpDoc& document, const CString& name) {
    for (const DataColumn& column : document.Data().GetColumns()) {
        // A column spelled exactly like the name is passed over, since it offers no other
        // spelling. For the name "Cena" and a column "cena", the text is " (v datech se jmenuje
        // cena)".
        if (column.key != name && column.key.EqualsNoCase(name))
            return FormatText(u8" (v datech se jmenuje %s)", column.key);
    }
    return {};
}

void DescribeUnknownName(CRpDoc& document, const CsItemResolver::UnknownName& unknown,
                         std::vector<CString>& problems) {
    // The calls below may add several problems, one for each formula. Those from this position on
    // get the spelling, and the earlier ones stay untouched.
    const std::size_t before = problems.size();
    // A name without an object ID, or with an ID that the layout does not have, is looked for in
    // the formulas instead.
    const CoObj* object = unknown.objectId ? FindObject(document.Layout(), *unknown.objectId) : nullptr;
    if (object)
        problems.push_back(DescribeUnknownInObject(document, unknown.name, *object));
    else
        DescribeUnknownInFormulas(document, unknown.name, problems);
    const CString spelling = OtherSpelling(document, unknown.name);
    for (std::size_t index = before; index < problems.size(); ++index)
        problems[index] += spelling;
}

} // namespace

// A host's run counts as watched while it is a preview. A run that is not a host's is watched in
// both cases.
bool IsUnwatchedRun(const CRpDoc& document) {
    return document.IsHostRun() && !document.GetModes().preview;
}

// The same fault can turn up on record after record; it is kept once, at the place where it was
// first noted.
void NoteRunProblem(CRpDoc& document, const CString& problem) {
    std::vector<CString>& problems = document.Run().problems;
    if (std::ranges::find(problems, problem) == problems.end())
        problems.push_back(problem);
}

// The list is worked out anew at each call, so it holds what is wrong at that moment.
std::vector<CString> ListRunProblems(CRpDoc& document) {
    std::vector<CString> problems;
    // A formula may name another before that one has its item.
    const std::vector<CsItemResolver::UnknownName>& unknownNames = document.Resolver().GetUnknownNames();
    const auto isPlaced = [&](const CString& name) {
        return std::ranges::any_of(unknownNames, [&](const auto& unknown) {
            return unknown.name == name && unknown.objectId.has_value();
        });
    };
    // Names that have an item by now are skipped. If "Cena" was noted once for object 22 and once
    // without an object, only the entry with the object is described.
    for (const CsItemResolver::UnknownName& unknown : unknownNames)
        // A name is told once where it stands, rather than once more alone.
        if (document.GetItems().FindKey(unknown.name) < 0 && (unknown.objectId || !isPlaced(unknown.name)))
            DescribeUnknownName(document, unknown, problems);
    for (const auto& formula : document.Formulas()) {
        CString errors = formula->GetCompileErrors().Trimmed();
        // Errors of several lines are joined into one, because JoinProblems gives each problem a
        // single line.
        errors.Replace("\n", "; ");
        if (!errors.IsEmpty())
            problems.push_back(DescribeFormulaErrors(document, *formula, errors));
    }
    // Goes through nested objects as well, since a component can stand inside another object.
    const std::function<void(CoObj&)> visit = [&](CoObj& object) {
        if (const auto* component = dynamic_cast<const CoKomp*>(&object))
            if (!component->GetLoadFailure().IsEmpty())
                problems.push_back(component->GetLoadFailure());
        object.ForEachChild(visit);
    };
    for (CoObj* object : document.Layout().GetObjects())
        visit(*object);
    const std::vector<CString>& data = document.Data().GetProblems();
    problems.insert(problems.end(), data.begin(), data.end());
    // These were noted while the run went on, so they come after the problems of the layout and
    // the data.
    const std::vector<CString>& noted = document.Run().problems;
    problems.insert(problems.end(), noted.begin(), noted.end());
    return problems;
}

CsRunFailure::CsRunFailure(const std::vector<CString>& problems) : CsException(JoinProblems(problems)) {}

// In a watched run the problems stay in the list and the run goes on.
void FailUnwatchedRun(CRpDoc& document) {
    if (!IsUnwatchedRun(document))
        return;
    if (const std::vector<CString> problems = ListRunProblems(document); !problems.empty())
        throw CsRunFailure(problems);
}

} // namespace kavina
