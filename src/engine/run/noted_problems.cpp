/*
 * Collects what is wrong with a run, and carries it from where it is found to the user.
 * ListRunProblems puts together the problems kept by the resolver, the formulas, the objects, the
 * data and the run itself; FailUnwatchedRun throws them as a CsRunFailure. CatchRunFailure turns
 * that and other exceptions back into a list, which TellRunFailure shows. The text of the
 * exception and the messages shown are both divided by ForEachMessage, so they agree in grouping
 * and order.
 */
#include "engine/run/noted_problems.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/items/item_resolver.h"
#include "engine/model/editing.h"
#include "engine/model/layout.h"
#include "engine/model/run_state.h"
#include "formula/named_formula.h"
#include "kavina/dao_exception.h"
#include "objects/component/component.h"
#include "objects/items/item_array.h"
#include "objects/section.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>
#include <functional>

namespace kavina {
namespace {

CString JoinProblems(const std::vector<CsRunProblem>& problems) {
    CString text = LoadResString(StringId::RunProblems);
    for (const CsRunProblem& problem : problems)
        text += "\n" + DescribeRunProblem(problem);
    return text;
}

/// Each message of a failure, in order: a run of problems of the output, or one failure of another kind.
void ForEachMessage(const std::vector<CsRunProblem>& failure,
                    const std::function<void(const std::vector<CsRunProblem>&, const CsRunProblem*)>& tell) {
    // Collects problems of the output until one that stops the run comes. Two of the output, one
    // that stops and one more of the output make three messages: the first two together, then the
    // other two singly.
    std::vector<CsRunProblem> ofOutput;
    for (const CsRunProblem& problem : failure) {
        if (!StopsRun(problem.kind)) {
            ofOutput.push_back(problem);
            continue;
        }
        // What was collected goes out first, to keep the order found. The exchange leaves the list
        // empty for the next group.
        if (!ofOutput.empty())
            tell(std::exchange(ofOutput, {}), nullptr);
        tell({}, &problem);
    }
    if (!ofOutput.empty())
        tell(ofOutput, nullptr);
}

/// The message of a CsRunFailure: what `TellRunFailure` shows, one message a line.
CString DescribeFailure(const std::vector<CsRunProblem>& failure) {
    CString text;
    ForEachMessage(failure, [&](const std::vector<CsRunProblem>& ofOutput, const CsRunProblem* other) {
        const CString message = other ? DescribeRunProblem(*other) : JoinProblems(ofOutput);
        text += (text.IsEmpty() ? "" : "\n") + message;
    });
    return text;
}

/// The failures that a person is to notice as stopping the work.
MessageIcon IconOf(RunProblemKind kind) {
    switch (kind) {
    case RunProblemKind::RunStopped:
    case RunProblemKind::PageFileFailed:
    case RunProblemKind::PageFilesNotMade: return MessageIcon::Stop;
    default: return MessageIcon::Exclamation;
    }
}

// Searches depth first and gives the first object with the ID, or null. Once one is found, the
// remaining visits do nothing, so a later object with the same ID is never returned.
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

// An object that belongs to no section gets an empty caption.
CString CaptionOf(const CoSekce* section) {
    return section ? section->Settings().caption.Trimmed() : CString();
}

CsRunPlace PlaceOf(const CoObj& object) {
    return {.object = object.GetKindName(),
            .objectId = object.GetId(),
            .section = CaptionOf(object.GetSection())};
}

/// What uses the formula: the conditions of sections, then the objects.
std::vector<CsRunPlace> ListUses(const CRpDoc& document, const CiVzorec& formula) {
    // A formula stands among the items under its name with "@" in front. Without such an item no
    // condition or object can point to it, so the list is empty.
    const int item = document.GetItems().FindKey("@" + formula.GetName());
    std::vector<CsRunPlace> uses;
    if (item < 0)
        return uses;
    for (const auto& section : document.Layout().Sections())
        if (const CsCondition& condition = section->Settings().condition;
            condition.enabled && condition.item == item)
            uses.push_back({.section = section->Settings().caption.Trimmed(), .condition = true});
    // An object has no part in a condition, so these places carry only what PlaceOf gives.
    for (const CoObj* object : FindItemUsage(document, item).objects)
        uses.push_back(PlaceOf(*object));
    return uses;
}

/// What uses the formula, or a formula that refers to it, however deep.
std::vector<CsRunPlace> ListUsesThrough(CRpDoc& document, const CiVzorec& formula) {
    std::vector<CsRunPlace> uses;
    // Grows while the loop below walks it, which is why that loop counts by index: an iterator
    // would not survive a push_back. Each formula enters once, so formulas that refer to each
    // other in a circle still end the search.
    std::vector<const CiVzorec*> reached{&formula};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (CsRunPlace& use : ListUses(document, *reached[next]))
            if (std::ranges::find(uses, use) == uses.end())
                uses.push_back(std::move(use));
        // If B refers to A and only B is printed, A has no uses of its own; this step adds B, and
        // the next turn lists B's places.
        const CString key = "@" + reached[next]->GetName();
        for (const auto& other : document.Formulas())
            if (std::ranges::find(reached, other.get()) == reached.end() && other->RefersTo(key))
                reached.push_back(other.get());
    }
    return uses;
}

/// A name that no object holds is one that a formula refers to; else it is named alone.
void NoteUnknownInFormulas(CRpDoc& document, const CString& name, std::vector<CsRunProblem>& problems) {
    bool found = false;
    // Each formula that refers to the name gives its own problem, with its own uses, so one name
    // may add several.
    for (const auto& formula : document.Formulas()) {
        if (!formula->RefersTo(name))
            continue;
        found = true;
        problems.push_back({.kind = RunProblemKind::UnknownName,
                            .name = name,
                            .formula = formula->GetName(),
                            .uses = ListUses(document, *formula)});
    }
    if (!found)
        problems.push_back({.kind = RunProblemKind::UnknownName, .name = name});
}

CsRunProblem UnknownInObject(CRpDoc& document, const CString& name, const CoObj& object) {
    // A section is told by its caption alone. The name is put down to its condition only when that
    // is enabled and points to the resolver's item for unknown names; otherwise it is the section
    // in general.
    if (const auto* section = dynamic_cast<const CoSekce*>(&object)) {
        const CsCondition& condition = section->Settings().condition;
        const bool inCondition = condition.enabled && condition.item == document.Items().GetUnknownItem();
        return {.kind = inCondition ? RunProblemKind::UnknownNameInCondition
                                    : RunProblemKind::UnknownNameInSection,
                .place = {.section = CaptionOf(section), .condition = inCondition},
                .name = name};
    }
    return {.kind = RunProblemKind::UnknownNameInObject, .place = PlaceOf(object), .name = name};
}

/// Names of items compare exactly, but a server may have folded a column's name, as PostgreSQL folds one made
/// without quotes to lower case: then the data have the name in another spelling.
CString OtherSpelling(CRpDoc& document, const CString& name) {
    for (const DataColumn& column : document.Data().GetColumns()) {
        // The exact name is passed over, as it would be no hint. For "Price" a column "price" is
        // returned; with several such columns, the first.
        if (column.key != name && column.key.EqualsNoCase(name))
            return column.key;
    }
    return {};
}

void NoteUnknownName(CRpDoc& document, const CsItemResolver::UnknownName& unknown,
                     std::vector<CsRunProblem>& problems) {
    // One name may add several problems, one for each formula, so the spelling is set on all from
    // this index on and on none of the earlier ones.
    const std::size_t before = problems.size();
    // A name without an object ID, or with an ID that is no longer in the layout, is looked for in
    // the formulas instead.
    const CoObj* object = unknown.objectId ? FindObject(document.Layout(), *unknown.objectId) : nullptr;
    if (object)
        problems.push_back(UnknownInObject(document, unknown.name, *object));
    else
        NoteUnknownInFormulas(document, unknown.name, problems);
    const CString spelling = OtherSpelling(document, unknown.name);
    for (std::size_t index = before; index < problems.size(); ++index)
        problems[index].spelling = spelling;
}

} // namespace

bool IsUnwatchedRun(const CRpDoc& document) {
    return document.IsHostRun() && !document.GetModes().preview;
}

void NoteRunProblem(CRpDoc& document, const CsRunProblem& problem) {
    std::vector<CsRunProblem>& problems = document.Run().problems;
    // A fault that comes back on every record is compared with all those noted, and kept once.
    if (std::ranges::find(problems, problem) == problems.end())
        problems.push_back(problem);
}

// Only reads the sources, in a fixed order, so it can be called before and after the output is
// made. Problems are not compared across sources.
std::vector<CsRunProblem> ListRunProblems(CRpDoc& document) {
    std::vector<CsRunProblem> problems;
    // A formula may name another before that one has its item.
    const std::vector<CsItemResolver::UnknownName>& unknownNames = document.Resolver().GetUnknownNames();
    // Tells whether the same name was also recorded with an object. The entry without one is then
    // dropped, since the other names the place.
    const auto isPlaced = [&](const CString& name) {
        return std::ranges::any_of(unknownNames, [&](const auto& unknown) {
            return unknown.name == name && unknown.objectId.has_value();
        });
    };
    for (const CsItemResolver::UnknownName& unknown : unknownNames)
        // A name is told once where it stands, rather than once more alone.
        if (document.GetItems().FindKey(unknown.name) < 0 && (unknown.objectId || !isPlaced(unknown.name)))
            NoteUnknownName(document, unknown, problems);
    for (const auto& formula : document.Formulas()) {
        // Several errors of one formula are joined by semicolons, because a message gives each
        // problem one line.
        CString errors = formula->GetCompileErrors().Trimmed();
        errors.Replace("\n", "; ");
        if (!errors.IsEmpty())
            problems.push_back({.kind = RunProblemKind::FormulaNotCompiled,
                                .name = formula->GetName(),
                                .detail = errors,
                                .uses = ListUses(document, *formula)});
    }
    for (const auto& formula : document.Formulas())
        if (const char32_t unkept = formula->FindUnkeptConstant()) {
            // Only what is printed: the addresses of recipients are checked as they are made.
            if (std::vector<CsRunPlace> uses = ListUsesThrough(document, *formula); !uses.empty())
                problems.push_back({.kind = RunProblemKind::CharacterNotKept,
                                    .name = formula->GetName(),
                                    .detail = CharacterCode(unkept),
                                    .uses = std::move(uses)});
        }
    // Goes through the children too, so that a component or a text nested in another object is not
    // missed.
    const std::function<void(CoObj&)> visit = [&](CoObj& object) {
        if (const auto* component = dynamic_cast<const CoKomp*>(&object))
            if (component->GetLoadFailure())
                problems.push_back(*component->GetLoadFailure());
        if (object.GetUnkept())
            problems.push_back({.kind = RunProblemKind::CharacterNotKept,
                                .place = PlaceOf(object),
                                .detail = CharacterCode(object.GetUnkept())});
        object.ForEachChild(visit);
    };
    for (CoObj* object : document.Layout().GetObjects())
        visit(*object);
    // What was met while reading data, and then what was noted during the run, follow the faults
    // of the layout.
    const std::vector<CsRunProblem>& ofData = document.Data().GetProblems();
    problems.insert(problems.end(), ofData.begin(), ofData.end());
    const std::vector<CsRunProblem>& noted = document.Run().problems;
    problems.insert(problems.end(), noted.begin(), noted.end());
    return problems;
}

// The base is initialised before the member, so the message is made while the list is still whole;
// only then is it moved.
CsRunFailure::CsRunFailure(std::vector<CsRunProblem> problems)
    : CsException(DescribeFailure(problems)), m_problems(std::move(problems)) {}

void FailUnwatchedRun(CRpDoc& document) {
    if (!IsUnwatchedRun(document))
        return;
    // Throws the full list at once, so that whoever sent the job learns of all the problems and
    // not just the first.
    if (std::vector<CsRunProblem> problems = ListRunProblems(document); !problems.empty())
        throw CsRunFailure(std::move(problems));
}

CsRunResult CatchRunFailure(const std::function<void()>& work, RunProblemKind stopped) {
    // CsRunFailure derives from CsException, so it has to be caught before it, or its list would
    // shrink to a single message. An exception of a type not named here passes through.
    try {
        work();
        return {.done = true};
    } catch (const CsRunFailure& failure) {
        return {.failure = failure.GetProblems()};
    } catch (const CsUserException&) {
        // Neither done nor with a failure: the caller can tell a cancellation by this, and
        // TellRunFailure shows nothing for it.
        return {};
    } catch (const CsDaoException& error) {
        // The error's number is kept beside its text, because TellRunFailure makes the exception
        // anew from the two.
        return {.failure = {{.kind = RunProblemKind::DataFailed,
                             .detail = error.GetDescription(),
                             .code = error.GetNumber()}}};
    } catch (const CsException& error) {
        return {.failure = {{.kind = stopped, .detail = error.GetErrorMessage()}}};
    }
}

void TellRunFailure(const std::vector<CsRunProblem>& failure, MessageIcon outputIcon) {
    IErrorProcessor& errors = *GetErrorProcessor();
    ForEachMessage(failure, [&](const std::vector<CsRunProblem>& ofOutput, const CsRunProblem* other) {
        if (!other)
            errors.MessageByText(JoinProblems(ofOutput), outputIcon);
        else if (other->kind == RunProblemKind::DataFailed || other->kind == RunProblemKind::DatabaseFailed) {
            // The exception itself is gone by now, so an equal one is built from the stored number
            // and description for the database message.
            const CsDaoException error(static_cast<DaoError>(other->code), other->detail);
            errors.DatabaseErrorByText(DescribeRunProblem(*other), &error);
        } else
            errors.MessageByText(DescribeRunProblem(*other), IconOf(other->kind));
    });
}

} // namespace kavina
