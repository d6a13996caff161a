#pragma once

#include "engine/data/data_context.h"
#include "engine/data/data_definition.h"
#include "engine/data/data_set.h"
#include "engine/data/record_selection.h"
#include "kavina/error.h"
#include "objects/run_problem.h"

#include <functional>
#include <optional>

namespace kavina {

class CsSqlDefinitionFile;
struct ViewDefinition;

/// The open data sets of one data definition.
struct ReportDataSets {
    /// A table of the definition and the position of its data set.
    struct Table {
        CString name;
        std::size_t dataSet;

        bool operator==(const Table&) const = default;
    };

    tsDataDefinition definition;
    std::vector<std::unique_ptr<CRpRecordset>> dataSets; ///< The main one is the first.
    std::vector<Table> tables;
    std::size_t recordDataSet = 0;
    bool statementFromFile = false;
    /// What went wrong while the data was opened and did not stop it, such as a view that was not made.
    std::vector<CsRunProblem> problems;
};

/// The host asked for a record that the main table does not have, or named a table that the layout does
/// not read, in a condition or in the query map.
class CsSelectionRefused : public CsException {
public:
    using CsException::CsException;
    /// Refused for what the host's condition itself is.
    CsSelectionRefused(const CString& message, SqlCondition condition)
        : CsException(message), m_condition(std::move(condition)) {}

    const std::optional<SqlCondition>& GetCondition() const { return m_condition; }

private:
    std::optional<SqlCondition> m_condition;
};

/// The rules by which a definition becomes data sets. The opening, the re-query and the database switch all
/// go through here, so they select the same records; and each gets new data sets, so a failure spoils none
/// that are in use.
class CsDataSetBuilder {
public:
    /// It may change the saved query, the query map and the context's data key.
    CsDataSetBuilder(CsDaoDatabase& database, RecordSelection& selection, DataContext& context)
        : m_database(database), m_selection(selection), m_context(context) {}

    /// The layout's SQL definition file may replace the definition. Throws CsDaoException, and, for a host's
    /// run, CsSelectionRefused.
    ReportDataSets Build(tsDataDefinition definition);

    /// After a failure, the table that was being opened, its own filter (without the host's conditions) and
    /// sort, and whether it is the main table, which has no link.
    const CString& GetLastTable() const { return m_lastTable; }
    CString GetLastFilter() const;
    CString GetLastSort() const;
    bool IsLastMain() const { return m_result.dataSets.size() <= 1; }
    /// Whether the main table is filtered by the host's record id, in its column "ID".
    bool IsRecordIdUsed() const { return m_recordIdUsed; }
    /// The column of the main record that a link was reading when it failed, empty when none was, and the
    /// main table as the definition names it.
    const CString& GetUnreadMainColumn() const { return m_unreadMainColumn; }
    const CString& GetMainTable() const { return m_result.definition.mainTable; }

    /// After the database has refused a statement, the host's conditions that fail, in the order given:
    /// each is tried alone, in place of all of its table's, in the statement that failed, or, for a table
    /// that was not reached, in its own; none reads a record. So a condition that fails only on the values
    /// of some record is not found.
    std::vector<SqlCondition> FindFailedConditions() const;
    /// Whether the statement that the database refused fails without the host's conditions too.
    bool FailsWithoutConditions() const;

private:
    /// How the data set being opened makes its statement of a filter that holds the host's conditions: the
    /// statement, and the filter that is left for the data set.
    struct Opening {
        using StatementOf = std::function<std::pair<CString, CString>(const CString& filter)>;

        CString ownFilter; ///< Before the host's conditions.
        StatementOf statement;
    };

    /// Makes the data set's statement of its filter as `statementOf` does, and remembers how.
    CString MakeStatement(CRpRecordset& dataSet, Opening::StatementOf statementOf);

    bool OpensWith(const SqlCondition& condition, const Opening& opening, SqlDialect dialect) const;
    /// Reads no record.
    bool Opens(const Opening& opening, const CString& filter) const;
    bool IsUnreached(const CString& source) const;

    void CreateViews(const std::vector<ViewDefinition>& views);
    CString NameMissingView(const CString& name);

    CRpRecordset& AddDataSet(const CString& table);
    void OpenMainDataSet(const CsSqlDefinitionFile& file);
    CString BuildReportQuery(CRpRecordset& main, const CsSqlDefinitionFile& file);
    void UseLastQuery(CRpRecordset& main);

    void OpenTables();
    bool IsRecordTable(const CString& table) const;
    CsDaoRecordset::Reading ChooseReading(const CString& table) const;
    void OpenOtherDataSet(const TableDefinition& table);
    bool SetLinkFilter(CRpRecordset& dataSet, const TableDefinition& table);
    bool AppendMainId(CRpRecordset& dataSet);
    bool AppendMainValue(const CString& column, CRpRecordset& dataSet);
    void RefuseEmptyConditions() const;
    void RefuseIdOfAllRecords(bool fromDefinitionFile) const;
    void RefuseUnreadTables() const;
    void RefuseUnusedRecordId() const;
    [[noreturn]] void RefuseMissingRecord(const CString& source) const;

    CsDaoDatabase& m_database;
    RecordSelection& m_selection;
    DataContext& m_context;
    ReportDataSets m_result;
    CString m_lastTable;
    Opening m_lastOpening;
    bool m_recordIdUsed = false; ///< A data set is filtered by the host's record id.
    CString m_unreadMainColumn;
};

} // namespace kavina
