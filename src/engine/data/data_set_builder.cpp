#include "engine/data/data_set_builder.h"

#include "engine/data/placeholders.h"
#include "engine/data/report_config.h"
#include "engine/data/saved_query.h"
#include "engine/data/sql_definition_file.h"
#include "platform/data/session.h"
#include "platform/data/sql/tokens.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr const char* kIdField = "ID";

} // namespace

ReportDataSets CsDataSetBuilder::Build(tsDataDefinition definition) {
    m_result = {std::move(definition)};
    m_recordIdUsed = false;
    m_unreadMainColumn.Clear();
    m_selection.queryMap.ForgetUse();
    if (m_context.hostRun)
        RefuseEmptyConditions();
    const CsSqlDefinitionFile file(m_context.layoutPath, m_database.GetEngine());
    if (file.HasDataDefinition()) {
        CreateViews(file.GetDefinitionViews());
        m_result.definition = file.ReadViewDefinitionXml();
    }
    if (m_context.hostRun)
        RefuseIdOfAllRecords(file.HasDataDefinition());
    if (m_result.definition.mainTable.IsEmpty()) {
        AddDataSet({});
    } else {
        OpenMainDataSet(file);
        OpenTables();
    }
    if (m_context.hostRun) {
        RefuseUnreadTables();
        RefuseUnusedRecordId();
    }
    return std::move(m_result);
}

/// The main table of a view or a stored query is not filtered by the record id; when no linked table is
/// either, the document would be that of every record, or of the first, as if it were the one named.
void CsDataSetBuilder::RefuseUnusedRecordId() const {
    if (!m_context.query || m_context.recordId.IsEmpty() || m_recordIdUsed ||
        m_result.definition.mainTable.IsEmpty())
        return;
    throw CsSelectionRefused(FormatText(u8"Sestava nemá hlavní tabulku s polem ID, podle něhož by vybrala "
                                        u8"záznam s ID %s. Záznamy vyberte podmínkou (--where, RpSQLWhere).",
                                        m_context.recordId));
}

/// A condition of nothing but blanks and comments would select every record, where the host meant to
/// narrow them; most likely a value that it meant to put in went missing.
void CsDataSetBuilder::RefuseEmptyConditions() const {
    for (const SqlCondition& condition : m_selection.conditions) {
        try {
            if (!ScanSql(condition.condition, m_database.GetSession().GetDialect()).empty())
                continue;
        } catch (const CsDaoException&) {
            continue; // the opening names what is wrong with it
        }
        throw CsSelectionRefused(FormatText(u8"Podmínka '%s' pro tabulku %s je prázdná: vybrala by všechny "
                                            u8"záznamy.",
                                            condition.condition, condition.table),
                                 condition);
    }
}

/// A main table that is read whole, or in a sort order, is not filtered by the record id: the document would
/// be that of its first record, whichever the host named.
void CsDataSetBuilder::RefuseIdOfAllRecords(bool fromDefinitionFile) const {
    const tsDataDefinition& definition = m_result.definition;
    if (m_context.query || m_context.recordId.IsEmpty() || !definition.allMainRecords ||
        definition.mainTable.IsEmpty())
        return;
    const CString sort = definition.mainSort.IsEmpty() ? CString(kNoId) : definition.mainSort;
    const CString entry =
        fromDefinitionFile
            ? FormatText("%s: <main sort=\"%s\">%s</main>",
                         LayoutNameToSqlDefinitionName(m_context.layoutPath).value_or(CString()), sort,
                         definition.mainTable)
            : FormatText("%s [%s] MAIN=%s;%s", kReportConfigName, m_context.dataKey, definition.mainTable,
                         sort);
    throw CsSelectionRefused(FormatText(u8"%s: hlavní tabulka se nevybírá podle ID, takže záznam s ID %s "
                                        u8"vybrat nelze. Záznamy vyberte podmínkou (--where, RpSQLWhere).",
                                        entry, m_context.recordId));
}

/// A host's condition or query for a table that the layout does not read is a mistake that would
/// otherwise print other records than the host meant.
void CsDataSetBuilder::RefuseUnreadTables() const {
    for (const SqlCondition& condition : m_selection.conditions) {
        const bool read = std::ranges::any_of(
            m_result.dataSets, [&](const auto& dataSet) { return dataSet->GetSource() == condition.table; });
        if (!read)
            throw CsSelectionRefused(
                FormatResMessage(StringId::ConditionOnUnreadTable, condition.table, condition.condition),
                condition);
    }
    for (const auto& [table, query] : m_selection.queryMap.ListUnusedPairs())
        throw CsSelectionRefused(FormatResMessage(StringId::QueryForUnreadTable, table, query));
}

CString CsDataSetBuilder::GetLastFilter() const {
    if (m_result.dataSets.empty())
        return {};
    return m_lastOpening.statement ? m_lastOpening.ownFilter : m_result.dataSets.back()->GetFilter();
}

CString CsDataSetBuilder::GetLastSort() const {
    return m_result.dataSets.empty() ? CString() : m_result.dataSets.back()->GetSort();
}

/// The name under which the view is to be created, or an empty text when it is not.
CString CsDataSetBuilder::NameMissingView(const CString& name) {
    CsQueryMap& map = m_selection.queryMap;
    if (!map.HasUniqueQueryName(name))
        return m_context.hostRun ? map.AddUniqueQueryName(name) : CString();

    // It was made earlier, but perhaps in another database, or as a temporary view of another connection.
    const CString unique = map.GetQueryName(name);
    const bool exists = std::ranges::any_of(m_database.GetQueryDefs(),
                                            [&](const CString& view) { return IsSameSqlName(unique, view); });
    return exists ? CString() : unique;
}

void CsDataSetBuilder::CreateViews(const std::vector<ViewDefinition>& views) {
    for (const ViewDefinition& view : views) {
        const CString name =
            view.name.IsEmpty() || view.select.IsEmpty() ? CString() : NameMissingView(view.name);
        if (name.IsEmpty())
            continue;
        const CString select =
            m_selection.queryMap.ReplaceNames(view.select, CsQueryMap::Direction::ToQueryNames);
        try {
            const tsAgendaQuery agenda =
                ConfineAgendaQuery(m_selection.agendaQuery, m_database.GetSession().GetDialect());
            m_database.CreateQueryDef(
                name,
                ReplaceAgFilterPlaceholders(ReplaceAgSortPlaceholder(select, agenda.sort), agenda.filter));
        } catch (const CsDaoException& error) {
            // Named as the database would have it. A run that nobody watches fails on it rather than seem
            // done.
            const CString message = FormatResMessage(StringId::QueryNotSaved, name);
            GetErrorProcessor()->DatabaseErrorByText(message, &error);
            m_result.problems.push_back(
                {.kind = RunProblemKind::QueryNotSaved, .name = name, .detail = error.GetDescription()});
            return;
        }
    }
}

CRpRecordset& CsDataSetBuilder::AddDataSet(const CString& table) {
    m_lastTable = table;
    m_lastOpening = {};
    return *m_result.dataSets.emplace_back(
        std::make_unique<CRpRecordset>(m_database, m_selection.queryMap.GetQueryName(table)));
}

void CsDataSetBuilder::OpenMainDataSet(const CsSqlDefinitionFile& file) {
    const tsDataDefinition& definition = m_result.definition;
    const std::vector<ViewDefinition> views = file.GetStatementViews();
    CRpRecordset& main = AddDataSet(definition.mainTable);
    // The statement's views come after the main table has got its name; also when they exist already.
    if (m_selection.queryMap.HasUniqueQueryName(definition.mainTable) &&
        std::ranges::any_of(views,
                            [&](const auto& view) { return view.name.EqualsNoCase(definition.mainTable); }))
        main.SetSource(definition.mainTable);

    const bool oneRecord = !m_context.query && !definition.allMainRecords && !m_context.recordId.IsEmpty();
    m_lastOpening.ownFilter =
        oneRecord ? QuoteSqlName(kIdField, main.GetDialect()) + " = " + m_context.recordId : CString();
    main.SetFilter(m_selection.ApplySqlWhere(main.GetSource(), m_lastOpening.ownFilter, main.GetDialect()));
    main.SetSort(definition.mainSort);
    m_recordIdUsed = oneRecord;

    if (!m_context.hostRun || m_context.reopen)
        LoadSavedQuery(m_selection.savedQuery);
    const CString statement = BuildReportQuery(main, file);
    main.Open(statement, ChooseReading(definition.mainTable));
    main.SetNoData(!main.HasCurrentRecord());
    main.SetEmpty(!main.HasCurrentRecord());
    // A host that names a record wants that one, not a document of empty fields.
    if (oneRecord && m_context.hostRun && !main.HasCurrentRecord())
        RefuseMissingRecord(main.GetSource());
}

/// The record may well be there, and the host's condition exclude it.
void CsDataSetBuilder::RefuseMissingRecord(const CString& source) const {
    const std::vector<CString> conditions = m_selection.ListConditions(source);
    const CString& table = m_result.definition.mainTable;
    if (conditions.empty())
        throw CsSelectionRefused(FormatResMessage(StringId::NoRecordWithId, table, m_context.recordId));
    throw CsSelectionRefused(FormatResMessage(StringId::NoRecordWithIdMeetingCondition, table,
                                              m_context.recordId, CsText::Join(conditions, " AND ")));
}

/// Clears the data set's filter when it moves into the statement.
CString CsDataSetBuilder::BuildReportQuery(CRpRecordset& main, const CsSqlDefinitionFile& file) {
    static const bool storeQuery = ReadReportSwitch(m_context.rootFolder, "dbQuery");
    tsSavedQuery& saved = m_selection.savedQuery;
    const CString queryName = m_selection.queryMap.GetQueryName(saved.queryName);

    CreateViews(file.GetStatementViews());
    file.ReadSqlDefinitionXml(saved, m_selection.queryMap);
    m_result.statementFromFile = file.HasStatement();
    if (!file.HasStatement() && file.HasDataDefinition())
        return MakeStatement(main, [whole = main.GetWholeSourceStatement()](const CString& filter) {
            return std::pair(filter.IsEmpty() ? whole : whole + " WHERE (" + filter + ')', CString());
        });

    if (m_context.query && !m_context.hostRun && ReadReportSwitch(m_context.rootFolder, "UseLastQuery"))
        UseLastQuery(main);
    saved.applies = file.HasStatement() || main.GetSource().EqualsNoCase(queryName);
    const CString whole = main.GetWholeSourceStatement();

    // Parts without a SELECT of their own apply to the main table.
    tsSavedQuery parts = saved;
    if (parts.querySelect.IsEmpty())
        parts.querySelect = whole;
    const auto build = [parts, agenda = m_selection.agendaQuery, engine = m_database.GetEngine(),
                        dialect = main.GetDialect()](const CString& filter) {
        return std::pair(BuildQueryStatement(parts, agenda, filter, engine, dialect), CString());
    };
    const bool store = storeQuery && !saved.queryName.IsEmpty() && !saved.querySelect.IsEmpty();
    const CString built = saved.applies || store ? build(main.GetFilter()).first : CString();
    if (m_context.hostRun)
        StoreReportQuery(m_database, built, store ? queryName : CString());
    if (!saved.applies)
        return MakeStatement(main, [whole](const CString& filter) { return std::pair(whole, filter); });
    return MakeStatement(main, build);
}

CString CsDataSetBuilder::MakeStatement(CRpRecordset& dataSet, Opening::StatementOf statementOf) {
    m_lastOpening.statement = std::move(statementOf);
    auto [statement, filter] = m_lastOpening.statement(dataSet.GetFilter());
    dataSet.SetFilter(std::move(filter));
    return statement;
}

void CsDataSetBuilder::UseLastQuery(CRpRecordset& main) {
    tsDataDefinition& definition = m_result.definition;
    const CString& name = m_selection.savedQuery.queryName;
    // Without a last query the layout would lose its data key.
    if (name.IsEmpty())
        return;
    if (!definition.mainTable.EqualsNoCase(name))
        GetErrorProcessor()->MessageByText(
            FormatResMessage(StringId::UseLastQueryNotice, definition.mainTable, name));
    m_context.dataKey = definition.mainTable = definition.detailTable = name;
    main.SetSource(m_selection.queryMap.GetQueryName(name));
}

void CsDataSetBuilder::OpenTables() {
    const tsDataDefinition& definition = m_result.definition;
    if (m_context.query) {
        m_result.tables = {{definition.mainTable, 0}};
        return;
    }
    for (const TableDefinition& table : definition.tables) {
        const bool isMain = table.name == definition.mainTable;
        if (!isMain)
            OpenOtherDataSet(table);
        m_result.tables.push_back({table.name, isMain ? 0 : m_result.dataSets.size() - 1});
        if (IsRecordTable(table.name))
            m_result.recordDataSet = m_result.tables.back().dataSet;
    }
}

/// The detail table, or else the first.
bool CsDataSetBuilder::IsRecordTable(const CString& table) const {
    const tsDataDefinition& definition = m_result.definition;
    if (m_context.query || definition.tables.empty())
        return table == definition.mainTable;
    const bool hasDetail = std::ranges::any_of(definition.tables, [&](const TableDefinition& other) {
        return other.name == definition.detailTable;
    });
    return table == (hasDetail ? definition.detailTable : definition.tables.front().name);
}

/// A host's run shows its first pages while it reads the rest of its records, and closes its data sets in
/// the end. The linked tables are read whole: they are re-queried record by record, and are small.
CsDaoRecordset::Reading CsDataSetBuilder::ChooseReading(const CString& table) const {
    return m_context.hostRun && IsRecordTable(table) ? CsDaoRecordset::Reading::AsNeeded
                                                     : CsDaoRecordset::Reading::Whole;
}

void CsDataSetBuilder::OpenOtherDataSet(const TableDefinition& table) {
    CRpRecordset& dataSet = AddDataSet(table.name);
    if (table.name.IsEmpty())
        return;
    if (!SetLinkFilter(dataSet, table))
        return dataSet.OpenWithoutRecords();
    m_lastOpening.ownFilter = dataSet.GetFilter();
    dataSet.SetFilter(
        m_selection.ApplySqlWhere(dataSet.GetSource(), dataSet.GetFilter(), dataSet.GetDialect()));
    const CString statement =
        MakeStatement(dataSet, [whole = dataSet.GetWholeSourceStatement()](const CString& filter) {
            return std::pair(whole, filter);
        });
    dataSet.Open(statement, ChooseReading(table.name));
}

std::vector<SqlCondition> CsDataSetBuilder::FindFailedConditions() const {
    std::vector<SqlCondition> failed;
    if (m_result.dataSets.empty())
        return failed;
    const CString& failedSource = m_result.dataSets.back()->GetSource();
    const SqlDialect dialect = m_database.GetSession().GetDialect();
    for (const SqlCondition& condition : m_selection.conditions) {
        const bool inFailed = condition.table == failedSource;
        if (!inFailed && !IsUnreached(condition.table))
            continue;
        const Opening own{
            .statement = [whole = CRpRecordset(m_database, condition.table).GetWholeSourceStatement()](
                             const CString& filter) { return std::pair(whole, filter); }};
        if (!OpensWith(condition, inFailed ? m_lastOpening : own, dialect))
            failed.push_back(condition);
    }
    return failed;
}

bool CsDataSetBuilder::FailsWithoutConditions() const {
    return m_lastOpening.statement && !Opens(m_lastOpening, m_lastOpening.ownFilter);
}

bool CsDataSetBuilder::OpensWith(const SqlCondition& condition, const Opening& opening,
                                 SqlDialect dialect) const {
    try {
        const CString filter = RecordSelection::ApplySqlWhere(condition, opening.ownFilter, dialect);
        // What failed came before the statement, and not from the database.
        return !opening.statement || Opens(opening, filter);
    } catch (const CsDaoException&) {
        return false;
    }
}

bool CsDataSetBuilder::Opens(const Opening& opening, const CString& filter) const {
    try {
        const auto [statement, rest] =
            opening.statement(filter.IsEmpty() ? CString("1 = 0") : '(' + filter + ") AND 1 = 0");
        CsDaoRecordset trial(m_database);
        trial.SetFilter(rest);
        trial.Open(statement);
        return true;
    } catch (const CsDaoException&) {
        return false;
    }
}

/// A table of the definition that the failure came before.
bool CsDataSetBuilder::IsUnreached(const CString& source) const {
    const bool read = std::ranges::any_of(m_result.definition.tables, [&](const TableDefinition& table) {
        return m_selection.queryMap.GetQueryName(table.name) == source;
    });
    return read && std::ranges::none_of(m_result.dataSets,
                                        [&](const auto& dataSet) { return dataSet->GetSource() == source; });
}

/// False when the main record has no value to link by.
bool CsDataSetBuilder::SetLinkFilter(CRpRecordset& dataSet, const TableDefinition& table) {
    const tsDataDefinition& definition = m_result.definition;
    if (table.name == definition.detailTable) {
        dataSet.SetSort(definition.detailSort);
        dataSet.SetFilter(QuoteSqlReference(definition.detailReference, dataSet.GetDialect()) + " = ");
        return AppendMainId(dataSet);
    }

    const CString ownField = table.ownLinkField.IsEmpty() ? kIdField : table.ownLinkField;
    if (table.detailLinkField.IsEmpty()) {
        if (table.mainLinkField.IsEmpty())
            return true;
        dataSet.SetFilter(QuoteSqlReference(ownField, dataSet.GetDialect()) + " = ");
        return AppendMainValue(table.mainLinkField, dataSet);
    }

    dataSet.SetLink(DataSetLink{table.detailLinkField, ownField});
    if (definition.detailTable.IsEmpty() || definition.detailReference.IsEmpty())
        return true;
    const auto quoted = [&](const CString& name) { return QuoteSqlReference(name, dataSet.GetDialect()); };
    dataSet.SetFilter(FormatText("%s IN (SELECT %s FROM %s WHERE %s = ", quoted(ownField),
                                 quoted(table.detailLinkField),
                                 quoted(m_selection.queryMap.GetQueryName(definition.detailTable)),
                                 quoted(definition.detailReference)));
    if (!AppendMainId(dataSet))
        return false;
    dataSet.SetFilter(dataSet.GetFilter() + ')');
    return true;
}

bool CsDataSetBuilder::AppendMainId(CRpRecordset& dataSet) {
    if (m_context.recordId.IsEmpty())
        return AppendMainValue(kIdField, dataSet);
    dataSet.SetFilter(dataSet.GetFilter() + m_context.recordId);
    m_recordIdUsed = true;
    return true;
}

bool CsDataSetBuilder::AppendMainValue(const CString& column, CRpRecordset& dataSet) {
    m_unreadMainColumn = column;
    const bool linked = AppendLinkValueToFilter(*m_result.dataSets.front(), column, dataSet);
    m_unreadMainColumn.Clear();
    return linked;
}

} // namespace kavina
