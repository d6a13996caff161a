#include "platform/data/recordset.h"

#include "platform/data/session.h"
#include "platform/data/snapshot.h"
#include "platform/data/sql/filtered_query.h"
#include "platform/values/number_text.h"

namespace kavina {

namespace {

[[noreturn]] void ThrowNoCurrentRecord() {
    throw CsDaoException(DaoError::NoCurrentRecord, u8"Žádný záznam není aktuální.");
}

[[noreturn]] void ThrowNotOpen() {
    throw CsDaoException(DaoError::NotOpen, u8"Sada záznamů není otevřena.");
}

[[noreturn]] void ThrowUnknownColumn(const CString& name) {
    throw CsDaoException(DaoError::UnknownColumn, "Sloupec '" + name + "' neexistuje.");
}

} // namespace

CsDaoRecordset::CsDaoRecordset(CsDaoDatabase& database) : m_database(&database) {}

CsDaoRecordset::~CsDaoRecordset() = default;
CsDaoRecordset::CsDaoRecordset(CsDaoRecordset&& other) noexcept = default;
CsDaoRecordset& CsDaoRecordset::operator=(CsDaoRecordset&& other) noexcept = default;

void CsDaoRecordset::Open(const CString& statement) {
    m_statement = statement;
    m_query = std::make_unique<CsFilteredQuery>(statement);
    Run(true);
}

void CsDaoRecordset::Requery() {
    if (!m_query)
        ThrowNotOpen();
    Run(false);
}

void CsDaoRecordset::Run(bool prepareAgain) {
    // The old snapshot lends its memory to the new one.
    auto snapshot = m_snapshot ? std::move(m_snapshot) : std::make_unique<CsSnapshot>();
    Close();
    CsDataSession& session = m_database->GetSession();
    m_query->Update(m_filter, m_sort, session.GetDialect());
    session.Run(m_query->GetText(), m_query->GetParameter(), prepareAgain, *snapshot);
    m_count = snapshot->GetRowCount();
    m_snapshot = std::move(snapshot);
}

SqlDialect CsDaoRecordset::GetDialect() const {
    return m_database->GetSession().GetDialect();
}

void CsDaoRecordset::Close() {
    m_snapshot.reset();
    m_count = 0;
    m_position = 0;
}

void CsDaoRecordset::MoveTo(int position, bool allowed) {
    if (!allowed)
        ThrowNoCurrentRecord();
    m_position = position;
}

void CsDaoRecordset::MoveFirst() {
    MoveTo(0, m_count > 0);
}

void CsDaoRecordset::MoveLast() {
    MoveTo(m_count - 1, m_count > 0);
}

void CsDaoRecordset::MoveNext() {
    MoveTo(m_position + 1, !IsEOF());
}

void CsDaoRecordset::MovePrev() {
    MoveTo(m_position - 1, !IsBOF());
}

int CsDaoRecordset::GetFieldCount() const {
    return m_snapshot ? m_snapshot->GetColumnCount() : 0;
}

int CsDaoRecordset::FindField(const CString& name) const {
    return m_snapshot ? m_snapshot->GetColumns().Find(name) : -1;
}

int CsDaoRecordset::RequireField(const CString& name) const {
    if (!m_snapshot)
        ThrowNotOpen();
    const int index = FindField(name);
    if (index < 0)
        ThrowUnknownColumn(name);
    return index;
}

const CsSnapshot& CsDaoRecordset::RequireField(int index) const {
    if (!m_snapshot)
        ThrowNotOpen();
    if (index < 0 || index >= m_snapshot->GetColumnCount())
        ThrowUnknownColumn(IntToText(index));
    return *m_snapshot;
}

CsDaoFieldInfo CsDaoRecordset::GetFieldInfo(int index) const {
    return RequireField(index).GetFieldInfo(index);
}

CsDaoFieldInfo CsDaoRecordset::GetFieldInfo(const CString& name) const {
    return GetFieldInfo(RequireField(name));
}

COleVariant CsDaoRecordset::GetFieldValue(int index) const {
    const CsSnapshot& snapshot = RequireField(index);
    if (!HasCurrentRecord())
        ThrowNoCurrentRecord();
    return snapshot.GetValue(m_position, index);
}

COleVariant CsDaoRecordset::GetFieldValue(const CString& name) const {
    return GetFieldValue(RequireField(name));
}

} // namespace kavina
