#pragma once

namespace kavina {

class CRpDoc;
class CRpRecordset;
class CsDataBinding;
struct CsRunState;

/// The current record of a run, which the linked data sets follow. It never leaves the records, so that
/// footers and page ends always have one to show. It is the one thing that moves the records of a run, and
/// each record that it stands on starts with no text made by formulas (`CsRunState::ForgetTexts`).
class CsRecordCursor {
public:
    /// Stands on the first record of the document's data.
    explicit CsRecordCursor(CRpDoc& document);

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
    CsRunState& m_run;
    CRpRecordset* m_records;
    bool m_hasData;
    int m_index = 0;
};

} // namespace kavina
