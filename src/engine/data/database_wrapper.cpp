/*
 * Keeps at most one connection, owned or lent: taking a new one goes through Release first, and
 * the getters answer with neutral values while none is held.
 */
#include "engine/data/database_wrapper.h"

#include "kavina/secured_database.h"

namespace kavina {

void CDatabaseWrapper::Attach(CsDaoDatabase& database) {
    Release();
    m_lent = &database;
}

void CDatabaseWrapper::Open(DatabaseEngine engine, const CString& name) {
    auto database = std::make_unique<CDaoSecDatabase>(engine);
    database->Open(name, /*exclusive=*/false, /*readOnly=*/true);
    // The old connection is given up only once the new one is open, since a throw above must leave
    // it usable.
    Release();
    m_own = std::move(database);
}

void CDatabaseWrapper::Release() {
    m_own.reset();
    m_lent = nullptr;
}

DatabaseEngine CDatabaseWrapper::GetEngine() const {
    return GetDatabase() ? GetDatabase()->GetEngine() : DatabaseEngine::None;
}

CString CDatabaseWrapper::GetName() const {
    return GetDatabase() ? GetDatabase()->GetName() : CString();
}

std::vector<CString> CDatabaseWrapper::GetQueryDefs() const {
    return GetDatabase() && GetDatabase()->IsOpen() ? GetDatabase()->GetQueryDefs() : std::vector<CString>();
}

} // namespace kavina
