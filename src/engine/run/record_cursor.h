#pragma once

namespace kavina {

class CRpRecordset;
class CsDataBinding;

/// The current record of a run, which the linked data sets follow. It never leaves the records, so that
/// footers and page ends always have one to show.
class CsRecordCursor {
public:
    /// Stands on the first record.
    explicit CsRecordCursor(CsDataBinding& data);

    bool HasData() const { return m_hasData; }
    /// It may read the next record.
    bool HasNext() const;
    /// Reads all records.
    int GetCount() const;
    /// From 0.
    int GetIndex() const { return m_index; }

    void MoveTo(int index);
    /// False on the last record, where it then stays.
    bool MoveNext();

    /// One message for each data set, other than the main one, that has no record now.
    void ReportEmptyTables() const;

private:
    CsDataBinding& m_data;
    CRpRecordset* m_records;
    bool m_hasData;
    int m_index = 0;
};

} // namespace kavina
