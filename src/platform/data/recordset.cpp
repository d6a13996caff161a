/*
 * Moves a cursor over rows held in a CsSnapshot, which is filled whole by Run or in portions as
 * the cursor advances. In the second case the session fills it through a CsRunningQuery that the
 * recordset holds by a weak pointer, and ReadUpTo asks for more when a position lies past the rows
 * read. The query writes into the snapshot, so StopReading must come before the snapshot is
 * dropped, replaced or reused. Moves and value reads check positions through HasRecord, so even
 * const methods can read further and throw.
 */
#include "platform/data/recordset.h"

#include "platform/data/session.h"
#include "platform/data/snapshot.h"
#include "platform/data/sql/filtered_query.h"
#include "platform/values/number_text.h"
#include "platform/values/scope.h"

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

/// Enough for the first pages of a report; a column that declares no type takes its first type from them.
constexpr int kFirstRows = 256;
constexpr int kRowsPerRead = 4096;

} // namespace

CsDaoRecordset::CsDaoRecordset(CsDaoDatabase& database) : m_database(&database) {}

CsDaoRecordset::~CsDaoRecordset() {
    StopReading();
}

// The snapshot stays where it is, so a running query still fills the right one.
CsDaoRecordset::CsDaoRecordset(CsDaoRecordset&& other) noexcept = default;

CsDaoRecordset& CsDaoRecordset::operator=(CsDaoRecordset&& other) noexcept {
    if (this != &other) {
        StopReading();
        m_database = other.m_database;
        m_statement = std::move(other.m_statement);
        m_filter = std::move(other.m_filter);
        m_sort = std::move(other.m_sort);
        m_query = std::move(other.m_query);
        m_snapshot = std::move(other.m_snapshot);
        m_reading = other.m_reading;
        m_running = std::move(other.m_running);
        m_position = other.m_position;
    }
    return *this;
}

void CsDaoRecordset::Open(const CString& statement, Reading reading) {
    m_statement = statement;
    m_query = std::make_unique<CsFilteredQuery>(statement);
    m_reading = reading;
    Run(true);
}

void CsDaoRecordset::Requery() {
    if (!m_query)
        ThrowNotOpen();
    Run(false);
}

void CsDaoRecordset::Run(bool prepareAgain) {
    StopReading();
    // The old snapshot lends its memory to the new one.
    auto snapshot = m_snapshot ? std::move(m_snapshot) : std::make_unique<CsSnapshot>();
    // m_snapshot is already empty here; this resets the position and leaves the recordset closed
    // if anything below throws.
    Close();
    CsDataSession& session = m_database->GetSession();
    m_query->Update(m_filter, m_sort, session.GetDialect());
    if (m_reading == Reading::Whole) {
        // The snapshot stays local until the query succeeds, so a failure destroys it and IsOpen
        // stays false.
        session.Run(m_query->GetText(), m_query->GetParameter(), prepareAgain, *snapshot);
        m_snapshot = std::move(snapshot);
        return;
    }
    m_running = session.Start(m_query->GetText(), m_query->GetParameter(), prepareAgain, *snapshot);
    m_snapshot = std::move(snapshot);
    if (m_snapshot->IsComplete())
        return;
    // The recordset already counts as open here, so a failure in the first rows must close it
    // again.
    CsScopeExit close([this] { Close(); });
    ReadRows(kFirstRows);
    close.Dismiss();
}

// Goes on until the row exists or the result is complete. With 256 rows read, position 256 asks
// for 4096 rows and position 10000 for 9745. ReadAll passes one less than the largest int, so that
// position + 1 does not overflow.
void CsDaoRecordset::ReadUpTo(int position) const {
    while (m_snapshot && !m_snapshot->IsComplete() && m_snapshot->GetRowCount() <= position)
        ReadRows(std::max(position + 1 - m_snapshot->GetRowCount(), kRowsPerRead));
}

void CsDaoRecordset::ReadRows(int rows) const {
    // The lock keeps the query alive through the fetch, even if its other owners let go meanwhile.
    const std::shared_ptr<CsRunningQuery> running = m_running.lock();
    if (!running)
        throw CsDaoException(DaoError::NotOpen, u8"Další záznamy dotazu nelze přečíst, protože databáze byla "
                                                u8"zavřena nebo se jejich čtení nezdařilo.");
    // Also after a failure, for the rows that came before it.
    const CsScopeExit settle([this] { m_snapshot->UpdateTypes(); });
    running->session.Fetch(*running, rows);
}

// An expired pointer means that nothing is left to stop, so a repeated call does no harm; Run
// makes one by way of Close.
void CsDaoRecordset::StopReading() {
    if (const std::shared_ptr<CsRunningQuery> running = m_running.lock())
        running->session.Stop(*running);
    m_running.reset();
}

int CsDaoRecordset::GetRowsRead() const {
    return m_snapshot ? m_snapshot->GetRowCount() : 0;
}

bool CsDaoRecordset::HasRecord(int position) const {
    if (position < 0)
        return false;
    ReadUpTo(position);
    return position < GetRowsRead();
}

int CsDaoRecordset::GetRecordCount() const {
    ReadAll();
    return GetRowsRead();
}

bool CsDaoRecordset::HasReadAll() const {
    return !m_snapshot || m_snapshot->IsComplete();
}

bool CsDaoRecordset::TypesChanged() const {
    return m_snapshot && m_snapshot->TypesChanged();
}

SqlDialect CsDaoRecordset::GetDialect() const {
    return m_database->GetSession().GetDialect();
}

void CsDaoRecordset::Close() {
    StopReading();
    m_snapshot.reset();
    m_position = 0;
}

// The caller works out `allowed` beforehand, so a refused move, or an error while reading, leaves
// the position as it was.
void CsDaoRecordset::MoveTo(int position, bool allowed) {
    if (!allowed)
        ThrowNoCurrentRecord();
    m_position = position;
}

void CsDaoRecordset::MoveFirst() {
    MoveTo(0, HasRecord(0));
}

void CsDaoRecordset::MoveLast() {
    const int count = GetRecordCount();
    MoveTo(count - 1, count > 0);
}

// With three records, a move from position 2 ends on 3, which is EOF, and the next one throws. At
// -1 IsEOF is false, so the move leads to the first record.
void CsDaoRecordset::MoveNext() {
    MoveTo(m_position + 1, !IsEOF());
}

// From 0 this ends on -1, which is BOF, and from the position after the last record it returns to
// the last.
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
    // The reference stays valid while HasCurrentRecord reads on, since further rows go into the
    // same snapshot.
    const CsSnapshot& snapshot = RequireField(index);
    if (!HasCurrentRecord())
        ThrowNoCurrentRecord();
    return snapshot.GetValue(m_position, index);
}

COleVariant CsDaoRecordset::GetFieldValue(const CString& name) const {
    return GetFieldValue(RequireField(name));
}

} // namespace kavina
