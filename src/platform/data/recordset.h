#pragma once

#include "kavina/database.h"
#include "kavina/variant.h"
#include "platform/data/field_info.h"
#include "platform/data/sql/tokens.h"

#include <memory>

namespace kavina {

class CsSnapshot;
class CsFilteredQuery;

/// A read-only cursor over the result of a query.
///
/// Open and Requery read the whole result, so every error of the data surfaces there, the count is exact
/// at once, and later changes of the database are not seen. Only those two use the database, which the
/// recordset does not own. Every failure throws CsDaoException.
class CsDaoRecordset {
public:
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
    void Open(const CString& statement);
    /// Runs the statement of the last Open again. It is not prepared again when only the value of a
    /// filter "column = value" has changed.
    void Requery();
    void Close();
    bool IsOpen() const { return m_snapshot != nullptr; }
    const CString& GetSQL() const { return m_statement; }
    /// That of the database's statements. Throws while the database is closed.
    SqlDialect GetDialect() const;

    /// Both hold for an empty result and while closed.
    bool IsBOF() const { return m_position < 0 || m_count == 0; }
    bool IsEOF() const { return m_position >= m_count; }
    bool HasCurrentRecord() const { return m_position >= 0 && m_position < m_count; }
    int GetRecordCount() const { return m_count; }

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
    void MoveTo(int position, bool allowed);
    int RequireField(const CString& name) const;
    const CsSnapshot& RequireField(int index) const;

    CsDaoDatabase* m_database;
    CString m_statement;
    CString m_filter;
    CString m_sort;
    std::unique_ptr<CsFilteredQuery> m_query;
    std::unique_ptr<CsSnapshot> m_snapshot;
    int m_count = 0;
    int m_position = 0;
};

} // namespace kavina
