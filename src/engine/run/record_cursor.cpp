/*
 * Walks the records of a run one step at a time and keeps the linked data sets and the formula
 * texts in step with the current one. The constructor stands on the first record, and MoveNext
 * goes through MoveTo, so both refresh the same things.
 */
#include "engine/run/record_cursor.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/model/run_state.h"
#include "toolkit/error_processor.h"

namespace kavina {

// HasRecord(0) is asked only of records that exist and do not report that they have no data.
CsRecordCursor::CsRecordCursor(CRpDoc& document)
    : m_data(document.Data()), m_run(document.Run()), m_records(m_data.GetRecordDataSet()),
      m_hasData(m_records && !m_records->HasNoData() && m_records->HasRecord(0)) {
    if (HasData())
        m_records->MoveFirst();
    m_run.ForgetTexts();
    // Also without records: a linked table would otherwise show its own first row.
    if (m_records && m_records->IsOpen())
        m_data.RequeryDetailSets();
}

bool CsRecordCursor::HasNext() const {
    return m_hasData && m_records->HasRecord(m_index + 1);
}

int CsRecordCursor::GetCount() const {
    return m_hasData ? m_records->GetRecordCount() : 0;
}

// The index must be that of an existing record, as the steps are not checked. Going from 2 to 5
// takes three MoveNext calls but one requery, after the last step. Staying on the same record
// keeps its texts.
void CsRecordCursor::MoveTo(int index) {
    if (index == m_index)
        return;
    for (; m_index < index; ++m_index)
        m_records->MoveNext();
    for (; m_index > index; --m_index)
        m_records->MovePrev();
    m_run.ForgetTexts();
    m_data.RequeryDetailSets();
}

bool CsRecordCursor::MoveNext() {
    if (!HasNext())
        return false;
    MoveTo(m_index + 1);
    return true;
}

// Looks at the linked sets as they are for the current record, so the answer can differ from one
// record to the next.
void CsRecordCursor::ReportEmptyTables() const {
    for (const auto& dataSet : m_data.GetDataSets())
        if (dataSet.get() != m_data.GetMainDataSet() && dataSet->IsEmpty())
            GetErrorProcessor()->MessageByText(LoadResString(StringId::EmptyTable) + dataSet->GetSource());
}

} // namespace kavina
