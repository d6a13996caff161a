/*
 * Resolves names in stages: an exact match among the document's items first, then a way that
 * depends on the document's use and on where the name comes from, and at last the unknown-item
 * marker. For a file or a paste, a column can be moved to another table and a formula fetched from
 * those set aside. Names that fail are collected, held per object between BeginObject and
 * EndObject because the ID arrives only with the latter. A Scope must last as long as the reading,
 * since its end drops the answers about tables.
 */
#include "engine/items/item_resolver.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/run_state.h"
#include "objects/items/item_array.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr int kUnresolved = -1;

void AddOnce(std::vector<CString>& names, const CString& name) {
    if (std::ranges::find(names, name) == names.end())
        names.push_back(name);
}

std::vector<CString> ListTables(const CaProm& items) {
    std::vector<CString> tables;
    for (const CiProm& item : items)
        if (item.kind == ItemKind::Field)
            AddOnce(tables, item.group);
    return tables;
}

/// What a no-data document makes of a name: a column of no data set.
CiProm NameOnlyItem(const CString& name) {
    return {.kind = ItemKind::Field, .label = name, .key = name};
}

} // namespace

CsItemResolver::Scope::Scope(CsItemResolver& resolver, NameSource source)
    : m_resolver(resolver), m_previous(std::exchange(resolver.m_source, source)) {
    // A paste keeps the names noted so far; only a file starts afresh. Clearing the object levels
    // also drops one that an earlier reading left open.
    if (source == NameSource::File) {
        resolver.m_unknownNames.clear();
        resolver.m_objectNames.clear();
    }
}

CsItemResolver::Scope::~Scope() {
    m_resolver.m_source = m_previous;
    // A nested scope shares its answers with the outer one, so they are forgotten only when the
    // source goes back to Document.
    if (m_previous == NameSource::Document) {
        m_resolver.m_conversions.Clear();
        m_resolver.m_columnAnswers.clear();
    }
}

int CsItemResolver::GetPromIndex(const CString& name) {
    CaProm& items = m_document.Items();
    if (const int index = items.FindKey(name); index != kUnresolved)
        return index;
    // The new item's key is the name itself, so the next request finds it above and adds no second
    // one.
    if (m_document.GetUse() == DocumentUse::NoData)
        return items.Add(NameOnlyItem(name));

    // The fields of a chart in a print backup name items, but have no data to read.
    if (m_document.File().kind == ReportFileKind::PrintBackup)
        return items.GetUnknownItem();

    if (m_source != NameSource::Document) {
        if (const int index = ResolveForeignName(name); index != kUnresolved)
            return index;
    } else if (m_document.Run().validating && !GetErrorProcessor()->IsInteractive()) {
        ReportUnknownName(name);
    }
    NoteUnknownName(name);
    return items.GetUnknownItem();
}

void CsItemResolver::NoteUnknownName(const CString& name) {
    // Objects that were saved with the marker hold no name of their own.
    if (name.IsEmpty() || name == CiProm::UnknownMarker().key)
        return;
    // Outside an object the name is recorded at once without an ID. Inside one it waits in the
    // innermost level for EndObject.
    if (m_objectNames.empty()) {
        const UnknownName unknown{name, std::nullopt};
        if (std::ranges::find(m_unknownNames, unknown) == m_unknownNames.end())
            m_unknownNames.push_back(unknown);
    } else {
        AddOnce(m_objectNames.back(), name);
    }
}

void CsItemResolver::EndObject(int objectId) {
    if (m_objectNames.empty())
        return;
    for (const CString& name : m_objectNames.back()) {
        // The ID is part of the comparison, so one name that fails in two objects gives two
        // entries.
        const UnknownName unknown{name, objectId};
        if (std::ranges::find(m_unknownNames, unknown) == m_unknownNames.end())
            m_unknownNames.push_back(unknown);
    }
    m_objectNames.pop_back();
}

int CsItemResolver::ResolveForeignName(const CString& name) {
    // Objects that were saved with the marker name no missing variable.
    if (name == CiProm::UnknownMarker().key)
        return kUnresolved;
    if (name[0] == '#') {
        NoteUnknownVariable(name);
        return kUnresolved;
    }
    // The name of a formula may hold a full stop too.
    if (const int stop = name.Find('.'); stop >= 0 && name[0] != '@')
        return ResolveColumn(name.Left(stop), name.Mid(stop + 1));
    return TakeInFormula(name.Mid(1));
}

int CsItemResolver::ResolveColumn(const CString& table, const CString& column) {
    // An answer given for the whole table comes before one for a single column. If the chosen
    // table lacks the column, the lookup fails and the caller notes the name as it was written.
    const std::optional<CString> converted = m_conversions.Lookup(table);
    return m_document.Items().FindKey((converted ? *converted : ChooseTable(table, column)) + '.' + column);
}

CString CsItemResolver::ChooseTable(const CString& table, const CString& column) {
    // With nobody to ask, the table is mapped to itself. Its later columns then skip this
    // function, so the table is reported once, with the first column that failed.
    if (!GetErrorProcessor()->IsInteractive()) {
        ReportUnknownName(table + '.' + column);
        m_conversions.Add(table, table);
        return table;
    }
    // A column that is read twice, as a text's fields are, is asked about once.
    const CString name = table + '.' + column;
    if (const auto answered = m_columnAnswers.find(name); answered != m_columnAnswers.end())
        return answered->second;
    const auto conversion = GetPrompts().ConvertField({table, column, ListTables(m_document.Items())});
    CString chosen = conversion ? conversion->table : table;
    if (conversion && conversion->allFields)
        m_conversions.Add(table, chosen);
    // Stored even when the prompt gave no conversion, so that a declined question is not repeated.
    m_columnAnswers.emplace(name, chosen);
    return chosen;
}

void CsItemResolver::NoteUnknownVariable(const CString& name) {
    if (m_document.IsHostRun())
        return;
    if (m_source == NameSource::File)
        AddOnce(m_unknownVariables, name);
    else
        GetErrorProcessor()->MessageById(StringId::CopyingUnknownVariable);
}

int CsItemResolver::TakeInFormula(const CString& name) {
    // Taking removes the formula from those set aside. Later requests find the item that is added
    // below.
    std::unique_ptr<CiVzorec> taken = m_formulasAside.Take(name);
    if (!taken)
        return kUnresolved;
    // The item comes first, since the formula may name itself.
    CiVzorec& formula = m_document.Formulas().Add(std::move(taken));
    const int index = m_document.Items().Add(CiProm::Formula(name, formula));
    formula.NormalizeFieldNames(m_document);
    formula.Bind(m_document);
    return index;
}

void CsItemResolver::ReportUnknownName(const CString& name) {
    m_document.Run().valid = false;
    GetErrorProcessor()->MessageByText(FormatResText(StringId::UnknownField, name));
}

int AddFormulaVariables(CRpDoc& document) {
    CaProm& items = document.Items();
    for (const auto& formula : document.Formulas()) {
        CiProm item = CiProm::Formula(formula->GetName(), *formula);
        // Without data, a formula that an earlier one names has a name-only item by now.
        if (const int index = items.FindKey(item.key); items.GetKind(index) == ItemKind::Field)
            items.Replace(index, std::move(item));
        else
            items.Add(std::move(item));
    }
    return items.GetUnknownItem();
}

// "l:Total:rest" gives "Total" and leaves "rest". "l::x" gives an empty name but still leaves only
// "x", so an empty result alone does not show that the text is unchanged.
CString ReadLocalVarToken(std::string_view& text) {
    constexpr std::string_view kPrefix = "l:";
    if (text.size() <= kPrefix.size() || !text.starts_with(kPrefix))
        return {};
    text.remove_prefix(kPrefix.size());
    const std::string_view name = text.substr(0, text.find(':'));
    // For "l:Total" there is no last colon: the name has 5 characters and 6 would be dropped, more
    // than the text holds, hence the limit.
    text.remove_prefix(std::min(text.size(), name.size() + 1));
    return CString(name);
}

} // namespace kavina
