#pragma once

#include "platform/data/recordset.h"

#include <optional>

namespace kavina {

/// How a data set follows the current record of the record data set.
struct DataSetLink {
    CString mainField; ///< The column of the record data set that gives the value.
    CString ownField;  ///< The column of this data set that must equal it.
};

/// One table of a report.
class CRpRecordset : public CsDaoRecordset {
public:
    CRpRecordset(CsDaoDatabase& database, const CString& source);

    /// The table or stored query that it reads, after the query map.
    const CString& GetSource() const { return m_source; }
    void SetSource(const CString& source) { m_source = source; }
    /// The source is a name, whatever it holds.
    CString GetWholeSourceStatement() const;

    /// There is no record to link to, or the link is faulty. It stays so for the whole run.
    bool HasNoData() const { return m_noData; }
    void SetNoData(bool noData) { m_noData = noData; }

    /// It has no records for the current linking value.
    bool IsEmpty() const { return m_empty; }
    void SetEmpty(bool empty) { m_empty = empty; }

    /// Whether its columns have values now; otherwise fields take them for null.
    bool HasValues() const { return !m_noData && !m_empty && HasCurrentRecord(); }

    const std::optional<DataSetLink>& GetLink() const { return m_link; }
    void SetLink(std::optional<DataSetLink> link) { m_link = std::move(link); }

    /// Opens it with its source's columns and none of its records, and leaves the filter empty.
    void OpenWithoutRecords();

private:
    CString m_source;
    bool m_noData;
    bool m_empty;
    std::optional<DataSetLink> m_link;
};

/// Completes the target's filter, such as "ID = ", with the source's current value of a field: a text, or
/// a whole number of any numeric type. Without a value (no record, or null) the filter is emptied, the
/// target is marked empty (or without data, when the source is) and the result is false. An unknown field,
/// or a value that cannot link (a fraction, a date), throws CsDaoException.
bool AppendLinkValueToFilter(const CRpRecordset& source, const CString& field, CRpRecordset& target);

} // namespace kavina
