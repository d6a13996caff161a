/*
 * Binds a report to its database: it gathers the selection from the host, connects, opens the data
 * sets and describes their fields as columns. OpenReportData comes first and fills m_data and
 * m_columns; the columns point into the data sets, so later requeries refill the same objects
 * instead of replacing them. RequeryDetailSets makes the linked sets follow the current main
 * record. A requery or a change of database is built completely on the side and taken over only if
 * its columns still fit.
 */
#include "engine/data/data_binding.h"

#include "engine/data/data_opening.h"
#include "engine/data/default_database.h"
#include "engine/data/placeholders.h"
#include "engine/data/saved_query.h"
#include "engine/data/sql_definition_file.h"
#include "platform/data/sql/tokens.h"
#include "platform/system/file_error.h"
#include "platform/system/settings.h"
#include "platform/values/number_text.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr int kDefaultTextSize = 15;

/// What a host's preview left in the settings for the designer. The query map serves only once.
void TakeHandOver(CsQueryMap& queryMap, DataContext& context) {
    // A query map that the host has set itself wins, and the stored text then stays where it is.
    // Once used, the text is erased, so the next report does not inherit it.
    if (const CString text = ReadRegistryString(kSettingsKey, "QueryMap");
        queryMap.IsEmpty() && !text.IsEmpty()) {
        queryMap.LoadFromText(text);
        WriteRegistryString(kSettingsKey, "QueryMap", {});
    }
    // A run by the host, or a record already chosen, must not be overridden by a stored number.
    if (context.hostRun || !context.recordId.IsEmpty())
        return;
    // A preview of all records hands over 0.
    if (const int id = ReadRegistryDword(kSettingsKey, "ID", 0); id != 0)
        context.recordId = IntToText(id);
}

/// The host's conditions narrow the linked records as they did when the data set was opened.
void FollowRecord(CRpRecordset& dataSet, const CRpRecordset& records, const RecordSelection& selection) {
    // Expects a data set with a link. For a linked value of 7 the filter becomes the quoted own
    // field, then " = ", then 7; the host's conditions are added to that before the query runs.
    dataSet.SetEmpty(false);
    dataSet.SetFilter(QuoteSqlReference(dataSet.GetLink()->ownField, dataSet.GetDialect()) + " = ");
    if (AppendLinkValueToFilter(records, dataSet.GetLink()->mainField, dataSet)) {
        dataSet.SetFilter(
            selection.ApplySqlWhere(dataSet.GetSource(), dataSet.GetFilter(), dataSet.GetDialect()));
        dataSet.Requery();
        // Set from the result, so that a record without linked rows leaves the data set marked as
        // empty.
        dataSet.SetEmpty(!dataSet.HasCurrentRecord());
    }
}

/// A link that is defined wrongly is the layout's fault, and the rest of the report can still be printed.
void GiveUp(CRpRecordset& dataSet) {
    // A message box may let the host repaint, which must find the data set in its final state.
    const CString filter = dataSet.GetFilter();
    dataSet.SetEmpty(true);
    // RequeryDetailSets skips sets with this mark, so the message appears once and not again for
    // each further record.
    dataSet.SetNoData(true);
    try {
        dataSet.OpenWithoutRecords();
    } catch (const CsDaoException&) {
        // Closed, it has no records either.
    }
    GetErrorProcessor()->MessageByText(
        FormatResMessage(StringId::BadLinkToItemTable, dataSet.GetSource(), filter));
}

void TakeType(DataColumn& column, const CsDaoFieldInfo& info) {
    column.type = info.type;
    // Only text of unknown length gets the default: text of size 0 becomes 15, text of size 40
    // stays 40, and a number of size 0 stays 0.
    column.size = info.type == DataType::Text && info.size == 0 ? kDefaultTextSize : info.size;
}

bool IsSuppliedLayout(const DataContext& context) {
    const CString supplied = JoinPath(context.rootFolder, "Tisk");
    // Holds only for a layout directly in this folder, not in one below it.
    return IsFolder(supplied) && IsSameFile(supplied, GetFolderOfPath(context.layoutPath));
}

} // namespace

void CsDataBinding::AddSqlWhere(const CString& table, const CString& condition, int mode) {
    m_selection.conditions.push_back({table, condition, mode != 0});
}

void CsDataBinding::SetSavedQuery(const tsSavedQuery& query,
                                  const std::function<CString(const CString& layout)>& listGroups) {
    m_selection.savedQuery = query;
    // The query is stored as the host gave it. The sort order of the groups is read from the
    // layout afterwards and goes only into the copy kept here.
    SaveSavedQuery(query);
    if (query.rpGetGroupy)
        m_selection.savedQuery.groupSort = listGroups(query.groupLayout);
}

void CsDataBinding::SetAgendaQuery(const tsAgendaQuery& query) {
    m_selection.agendaQuery = {TrimSqlText(query.filter), TrimSqlText(query.sort)};
}

bool CsDataBinding::OpenReportData(DataContext& context) {
    // The columns go first because they point into the data sets that the next line destroys. If
    // opening fails later, the binding is left empty rather than half filled.
    m_columns.clear();
    m_data = {};
    m_failedConditions.clear();
    if (context.rootFolder.IsEmpty())
        context.rootFolder = GetHostEnvironment().rootDir;
    // Has to come before the data sets are opened, since it may supply the query map and the
    // record that they are selected by.
    TakeHandOver(m_selection.queryMap, context);
    if (!Connect(context))
        return false;
    std::optional<ReportDataSets> data = OpenDataSets(m_database, m_selection, context, m_failedConditions);
    if (!data)
        return false;
    m_data = std::move(*data);
    for (const ReportDataSets::Table& table : m_data.tables)
        AddColumns(table, context);
    return true;
}

// A connection that is already open is kept, so reopening a report stays on its database. Next
// comes the host's database, and last the default one found from the root folder.
bool CsDataBinding::Connect(const DataContext& context) {
    if (!m_database.GetDatabase() && m_hostDatabase)
        m_database.Attach(*m_hostDatabase);
    return m_database.GetDatabase() || OpenDefaultDatabase(m_database, context.rootFolder);
}

CString CsDataBinding::GetColumnName(const CsDaoFieldInfo& info) const {
    return m_selection.queryMap.ReplaceNames(info.name, CsQueryMap::Direction::ToTableNames);
}

void CsDataBinding::AddColumns(const ReportDataSets::Table& table, const DataContext& context) {
    CRpRecordset& dataSet = *m_data.dataSets[table.dataSet];
    for (int index = 0; index < dataSet.GetFieldCount(); ++index) {
        const CsDaoFieldInfo info = dataSet.GetFieldInfo(index);
        const CString name = GetColumnName(info);
        std::optional<CString> caption;
        // The caption is sought first under the field's true origin, then under the report's own
        // table with the part of the name after the last dot, so that "Orders.Price" is looked up
        // as "Price". If both fail, the name itself serves and hasCaption stays false.
        if (context.findCaption && !info.sourceTable.IsEmpty())
            caption = context.findCaption(info.sourceTable, info.sourceField);
        if (context.findCaption && !caption)
            caption = context.findCaption(table.name, name.Mid(name.ReverseFind('.') + 1));
        TakeType(m_columns.emplace_back(
                     DataColumn{.table = table.name,
                                .key = table.name + '.' + name,
                                .caption = caption.value_or(name),
                                .hasCaption = caption.has_value(),
                                .sourceTable = info.sourceTable.IsEmpty() ? table.name : info.sourceTable,
                                .dataSet = &dataSet,
                                .index = index}),
                 info);
    }
}

std::vector<DataColumn> CsDataBinding::SettleColumnTypes() {
    // Some types are known for certain only after the records have been read, so all sets are read
    // before any column is compared.
    for (const std::unique_ptr<CRpRecordset>& dataSet : m_data.dataSets)
        dataSet->ReadAll();
    std::vector<DataColumn> changed;
    for (DataColumn& column : m_columns) {
        if (!column.dataSet->TypesChanged())
            continue;
        DataColumn settled = column;
        TakeType(settled, column.dataSet->GetFieldInfo(column.index));
        // The assignment updates the stored column and puts a copy into the result, so the caller
        // receives just the columns that changed.
        if (settled.type != column.type || settled.size != column.size)
            changed.push_back(column = settled);
    }
    return changed;
}

void CsDataBinding::RequeryDataSets(DataContext& context) {
    if (m_database.GetDatabase())
        RequeryOn(*m_database.GetDatabase(), context);
}

void CsDataBinding::RequeryOn(CsDaoDatabase& database, DataContext& context) {
    if (m_data.dataSets.empty())
        return;
    ReportConfigEntry entry = ReadDataDefinition(context);
    // The work is done on copies. If building fails or the columns differ, the exception leaves
    // both m_data and the caller's context as they were.
    DataContext trial = context;
    // If the definition cannot be read properly now, the one in use is kept.
    ReportDataSets data = CsDataSetBuilder(database, m_selection, trial)
                              .Build(entry.fault.IsEmpty() ? std::move(entry.definition) : m_data.definition);
    // The document's items would show the values of other columns.
    if (!HasSameColumns(data))
        throw CsDaoException(
            DaoError::UnknownColumn,
            u8"Tabulky sestavy mají jiné sloupce než při jejím otevření. Otevřete sestavu znovu.");
    // The new contents are moved into the existing objects, so that the pointers held by the
    // columns stay valid.
    for (std::size_t index = 0; index < data.dataSets.size(); ++index)
        *m_data.dataSets[index] = std::move(*data.dataSets[index]);
    // Puts the old objects, now refilled, into the new data before it is taken over. Without this
    // step the next line would destroy them.
    data.dataSets = std::move(m_data.dataSets);
    m_data = std::move(data);
    context = std::move(trial);
}

bool CsDataBinding::HasSameColumns(const ReportDataSets& other) const {
    if (other.tables != m_data.tables)
        return false;
    // A column's data set is found by its address, and its position is then used in the other
    // list. A column at index 2 of the second set must thus match field 2 of the other second set,
    // by name and regardless of case. Additional fields at the end do no harm.
    return std::ranges::all_of(m_columns, [&](const DataColumn& column) {
        const auto own =
            std::ranges::find(m_data.dataSets, column.dataSet, &std::unique_ptr<CRpRecordset>::get);
        const CRpRecordset& dataSet = *other.dataSets[own - m_data.dataSets.begin()];
        return column.index < dataSet.GetFieldCount() &&
               column.key.EqualsNoCase(column.table + '.' +
                                       GetColumnName(dataSet.GetFieldInfo(column.index)));
    });
}

bool CsDataBinding::SwitchDatabase(const CString& name, DataContext& context) {
    try {
        // Another connection to the same database would not see this one's temporary views.
        if (m_database.GetDatabase() && name == m_database.GetName()) {
            RequeryDataSets(context);
            return true;
        }
        CDatabaseWrapper other;
        // The new database is opened with the engine in use, or as a file if nothing is connected.
        other.Open(m_database.GetDatabase() ? m_database.GetEngine() : DatabaseEngine::File, name);
        RequeryOn(*other.GetDatabase(), context);
        // The old connection is given up only after the requery has succeeded, when the data sets
        // already belong to the new one. After an exception the report goes on with the old
        // database.
        m_database = std::move(other);
        return true;
    } catch (const CsDaoException& error) {
        GetErrorProcessor()->DatabaseErrorById(StringId::CannotOpenDatabase, &error);
        return false;
    } catch (const CsSelectionRefused& error) {
        GetErrorProcessor()->MessageByText(error.GetErrorMessage(), MessageIcon::Stop);
        return false;
    }
}

CRpRecordset* CsDataBinding::GetMainDataSet() const {
    return m_data.dataSets.empty() ? nullptr : m_data.dataSets.front().get();
}

CRpRecordset* CsDataBinding::GetRecordDataSet() const {
    // The index means something only once data sets are open, hence the check for an empty list.
    return m_data.dataSets.empty() ? nullptr : m_data.dataSets[m_data.recordDataSet].get();
}

void CsDataBinding::RequeryDetailSets() {
    const CRpRecordset* records = GetRecordDataSet();
    for (const std::unique_ptr<CRpRecordset>& dataSet : m_data.dataSets) {
        // Leaves out sets without a link, those given up earlier, and the record set itself, which
        // cannot follow its own record.
        if (!dataSet->GetLink() || dataSet->HasNoData() || dataSet.get() == records)
            continue;
        try {
            FollowRecord(*dataSet, *records, m_selection);
        } catch (const CsDaoException& error) {
            // An unknown column points to a wrong link, which costs the report only this data set.
            // Other database errors go on to the caller.
            if (error.GetError() != DaoError::UnknownColumn)
                throw;
            GiveUp(*dataSet);
        }
    }
}

_tagPrnInfo CsDataBinding::GetPrintInfo() const {
    _tagPrnInfo info{.option = m_data.statementFromFile};
    for (const std::unique_ptr<CRpRecordset>& dataSet : m_data.dataSets) {
        // Empty sets are left out. A count of -1 says that the records have not all been read, so
        // their number is not known.
        if (!dataSet->IsEmpty())
            info.records.push_back({dataSet->GetSQL(), dataSet->GetFilter(),
                                    dataSet->HasReadAll() ? dataSet->GetRecordCount() : -1});
    }
    return info;
}

void CsDataBinding::CloseDataSets() {
    // Only closes the sets; the objects and the columns that point to them remain.
    for (const std::unique_ptr<CRpRecordset>& dataSet : m_data.dataSets)
        dataSet->Close();
}

bool CsDataBinding::CanWriteSqlDefinitionXml(const DataContext& context) const {
    // A supplied layout never gets a definition file, and one that runs on a query gets one only
    // if a saved query applies.
    return !IsSuppliedLayout(context) && (!context.query || m_selection.savedQuery.applies);
}

bool CsDataBinding::WriteSqlDefinitionXml(const DataContext& context) const {
    const std::optional<CString> path = LayoutNameToSqlDefinitionName(context.layoutPath);
    if (!path || !CanWriteSqlDefinitionXml(context))
        return false;
    IErrorProcessor& errors = *GetErrorProcessor();
    // No is the default answer, and anything but Yes leaves the existing file alone.
    if (FileExists(*path) && errors.PromptByText(FormatResMessage(StringId::ConfirmOverwriteOlder, *path),
                                                 Answer::No, PromptButtons::YesNo) != Answer::Yes)
        return false;
    // Prepared beforehand because both kinds of failure use it: a plain false from saving, and an
    // exception that adds the system's reason.
    const CString notWritten = FormatResMessage(StringId::CannotWriteFile, *path);
    try {
        const bool saved = SaveSqlDefinition(
            *path, context.query ? FormatSqlDefinition(m_selection.savedQuery, m_selection.queryMap)
                                 : FormatSqlDefinition(m_data.definition));
        if (!saved)
            errors.MessageByText(notWritten, MessageIcon::Stop);
        return saved;
    } catch (const CsFileException& error) {
        errors.MessageByText(notWritten + '\n' + SystemErrorText(error.GetCause()), MessageIcon::Stop);
        return false;
    }
}

} // namespace kavina
