#pragma once

#include "kavina/database.h"
#include "kavina/variant.h"
#include "platform/data/field_info.h"
#include "platform/data/sql/tokens.h"

#include <limits>
#include <memory>

namespace kavina {

class CsSnapshot;
class CsFilteredQuery;

struct CsRunningQuery;

/// A read-only cursor over the result of a query. Later changes of the database are not seen.
///
/// It reads the whole result when it opens, so every error of the data surfaces there and the count is
/// exact at once; or, when so opened, as far as it is asked to go. Then any operation may read further and
/// throw what the data holds, the count is known once the last row has been read, and until then the
/// database may stay locked for writing. A column that declares no type may then change its type as more
/// values come (`TypesChanged`). The database, which the recordset does not own, must stay open while it
/// reads. Every failure throws CsDaoException.
class CsDaoRecordset {
public:
    enum class Reading { Whole, AsNeeded };

    explicit CsDaoRecordset(CsDaoDatabase& database);
    ~CsDaoRecordset();
    CsDaoRecordset(CsDaoRecordset&& other) noexcept;
    CsDaoRecordset& operator=(CsDaoRecordset&& other) noexcept;

    /// These apply from the next Open or Requery. The filter (no WHERE) joins the statement's own
    /// condition with AND; the sort items (no ORDER BY) follow the statement's own.
    void SetFilter(CString filter) { m_filter = std::move(filter); }
    void SetSort(CString sort) { m_sort = std::move(sort); }
    const CString& GetFilter() const { return m_filter; }
    const CString& GetSort() const { return m_sort; }

    /// Takes exactly one query and stands on its first record. A failure leaves the recordset closed.
    void Open(const CString& statement, Reading reading = Reading::Whole);
    /// Runs the statement of the last Open again, read as that was. It is not prepared again when only the
    /// value of a filter "column = value" has changed.
    void Requery();
    void Close();
    bool IsOpen() const { return m_snapshot != nullptr; }
    /// Reads the rest, for a recordset opened to read as needed.
    void ReadAll() const { ReadUpTo(std::numeric_limits<int>::max() - 1); }
    /// Also while closed, so that the count is known without reading.
    bool HasReadAll() const;
    /// A column's type has changed since the first rows were read.
    bool TypesChanged() const;
    const CString& GetSQL() const { return m_statement; }
    /// That of the database's statements. Throws while the database is closed.
    SqlDialect GetDialect() const;

    /// Both hold for an empty result and while closed.
    bool IsBOF() const { return m_position < 0 || !HasRecord(0); }
    bool IsEOF() const { return !HasRecord(m_position) && m_position >= 0; }
    bool HasCurrentRecord() const { return HasRecord(m_position); }
    /// From 0; -1 before the first record, and the count after the last.
    int GetPosition() const { return m_position; }
    /// The result has a record at this position, from 0.
    bool HasRecord(int position) const;
    /// Reads the rest.
    int GetRecordCount() const;

    /// A move may end on BOF or EOF, and the opposite move comes back from there. To move further, or
    /// at all in an empty result, throws.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();

    /// Names are compared without case. Columns that share a name are called "Table.Column", and the
    /// bare name finds the first of them.
    int GetFieldCount() const;
    /// -1 when there is none.
    int FindField(const CString& name) const;
    CsDaoFieldInfo GetFieldInfo(int index) const;
    CsDaoFieldInfo GetFieldInfo(const CString& name) const;

    /// Null, or a value of the column's type. Throws when there is no current record.
    COleVariant GetFieldValue(int index) const;
    COleVariant GetFieldValue(const CString& name) const;

private:
    void Run(bool prepareAgain);
    void ReadUpTo(int position) const;
    void ReadRows(int rows) const;
    void StopReading();
    int GetRowsRead() const;
    void MoveTo(int position, bool allowed);
    int RequireField(const CString& name) const;
    const CsSnapshot& RequireField(int index) const;

    CsDaoDatabase* m_database;
    CString m_statement;
    CString m_filter;
    CString m_sort;
    std::unique_ptr<CsFilteredQuery> m_query;
    std::unique_ptr<CsSnapshot> m_snapshot;
    Reading m_reading = Reading::Whole;
    std::weak_ptr<CsRunningQuery> m_running;
    int m_position = 0;
};

} // namespace kavina
