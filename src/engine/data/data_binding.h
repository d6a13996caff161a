#pragma once

#include "engine/data/data_set_builder.h"
#include "engine/data/database_wrapper.h"

namespace kavina {

/// A column that a layout may print. The document makes one field item of each.
struct DataColumn {
    CString table;       ///< The table's name in the definition: the item's group.
    CString key;         ///< "Table.Column"
    CString caption;     ///< The column's name when none was found.
    bool hasCaption;     ///< A caption was found.
    CString sourceTable; ///< Where the database says it comes from, else `table`.
    CRpRecordset* dataSet;
    int index; ///< Within the data set.
    DataType type;
    int size;
};

/// The part of a document that binds its layout to the database: the connection, one data set for each
/// table, and the host's choice of records. Messages and questions go through the error processor and the
/// prompts.
class CsDataBinding {
public:
    // The host's settings. They take effect at the next opening or re-query.

    /// Lends the host's open connection; null means that the database of the settings is opened.
    void SetHostDatabase(CsDaoDatabase* database) { m_hostDatabase = database; }

    CsQueryMap& QueryMap() { return m_selection.queryMap; }
    const CsQueryMap& QueryMap() const { return m_selection.queryMap; }

    /// Mode 0 replaces the data set's own filter, any other adds to it. A table's first condition counts.
    void AddSqlWhere(const CString& table, const CString& condition, int mode);

    /// Also remembers the query in the settings, for the designer. When it asks for the group fields,
    /// `listGroups` must give the sort list of those of the named layout.
    void SetSavedQuery(const tsSavedQuery& query,
                       const std::function<CString(const CString& layout)>& listGroups);
    const tsSavedQuery& GetSavedQuery() const { return m_selection.savedQuery; }
    void SetAgendaQuery(const tsAgendaQuery& query);

    // Opening.

    /// Connects if need be, reads the layout's data definition and opens its data sets. It first destroys
    /// those of an earlier opening, so nothing may point at them any longer.
    ///
    /// False after a failure that has been reported, or when the user cancelled; then there are no data
    /// sets and no columns, and a document that runs in the background clears its validation result.
    bool OpenReportData(DataContext& context);

    /// Table by table, in the definition's order.
    const std::vector<DataColumn>& GetColumns() const { return m_columns; }
    /// The host's conditions that the last opening failed on, in the order given; empty when it failed
    /// otherwise or did not fail.
    const std::vector<SqlCondition>& GetFailedConditions() const { return m_failedConditions; }

    /// Selects the records anew by the rules of the opening, and reopens closed data sets. The data sets
    /// and their columns stay the same objects. Throws CsDaoException, also when the columns are no longer
    /// those of the opening, and then leaves the data sets as they were.
    void RequeryDataSets(DataContext& context);

    /// Moves the data sets to another database of the same engine. A failure is reported, and they stay on
    /// the old one. A lent connection is never closed.
    bool SwitchDatabase(const CString& name, DataContext& context);

    // The run.

    /// The main data set is the first. Empty before the opening.
    const std::vector<std::unique_ptr<CRpRecordset>>& GetDataSets() const { return m_data.dataSets; }
    /// Both are null before the opening, and a closed data set when the layout has no table. A run walks
    /// the records of the second.
    CRpRecordset* GetMainDataSet() const;
    CRpRecordset* GetRecordDataSet() const;

    /// Call it after every move of the record data set: the linked data sets follow its current record,
    /// and are empty when it has none. One whose link names a column that is not there is reported once
    /// and has no data from then on. Any other failure, such as a lost connection, throws CsDaoException:
    /// the records that the set would give are unknown, so the run cannot be complete.
    void RequeryDetailSets();

    /// Reads the rest of the data sets that read their records as needed, and gives each column the type
    /// of all its values. Returns the columns whose type that changed. Throws CsDaoException.
    std::vector<DataColumn> SettleColumnTypes();

    /// For the host's print-information callback. Moves no cursor and reads nothing, so a run that did not
    /// get to the end of its records counts them as -1.
    _tagPrnInfo GetPrintInfo() const;

    /// Frees the records. RequeryDataSets brings them back.
    void CloseDataSets();

    // The designer.

    const CDatabaseWrapper& GetDatabase() const { return m_database; }
    const tsDataDefinition& GetDefinition() const { return m_data.definition; }
    /// What went wrong while the data was last opened, though it did open.
    const std::vector<CsRunProblem>& GetProblems() const { return m_data.problems; }

    /// False for a supplied layout, and for a query layout to which the saved query does not apply.
    bool CanWriteSqlDefinitionXml(const DataContext& context) const;
    /// Writes the ".dat" file beside the layout; asks before it replaces one, and reports a failure.
    bool WriteSqlDefinitionXml(const DataContext& context) const;

private:
    bool Connect(const DataContext& context);
    void AddColumns(const ReportDataSets::Table& table, const DataContext& context);
    CString GetColumnName(const CsDaoFieldInfo& info) const;
    void RequeryOn(CsDaoDatabase& database, DataContext& context);
    bool HasSameColumns(const ReportDataSets& other) const;

    RecordSelection m_selection;
    std::vector<SqlCondition> m_failedConditions;
    CsDaoDatabase* m_hostDatabase = nullptr;
    CDatabaseWrapper m_database;
    ReportDataSets m_data;
    std::vector<DataColumn> m_columns;
};

} // namespace kavina
