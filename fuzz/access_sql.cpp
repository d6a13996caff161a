// A statement in Access's own SQL, as a host or a configuration writes it for an Access file: translated for
// the mirror, and run there on a small table. The translation must be one statement, or an error.

#include "platform/data/access/access_sql.h"

#include "kavina/dao_exception.h"
#include "platform/data/access/access_functions.h"
#include "platform/data/sqlite/sqlite_handle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

/// Enough for any statement on two rows; a product of many copies of the table is cut short.
constexpr int kMaxSteps = 100000;

int StopAfterMany(void* steps) {
    return ++*static_cast<int*>(steps) > 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavina;
    static const CsSqliteHandle mirror = [] {
        CsSqliteHandle handle({}, SQLITE_OPEN_READWRITE);
        AddAccessFunctions(handle.Get());
        handle.Execute("CREATE TABLE t (a VARCHAR(10), b INTEGER, d DATETIME);"
                       "INSERT INTO t VALUES ('abc', 1, '2025-01-31'), (NULL, -2, '1999-12-31 23:59:59')");
        return handle;
    }();
    CString translated;
    try {
        translated = TranslateAccessQuery(
            ScanSql(CString(std::string(reinterpret_cast<const char*>(data), size)), SqlDialect::Access));
    } catch (const CsDaoException&) {
        return 0;
    }
    const SqlTokens tokens = ScanSql(translated, SqlDialect::Sqlite);
    if (std::ranges::any_of(tokens, [](const SqlToken& token) { return token.IsSymbol(';'); }))
        std::abort();
    int steps = 0;
    sqlite3_progress_handler(mirror.Get(), kMaxSteps, StopAfterMany, &steps);
    try {
        const SqliteStatement statement = mirror.Prepare(translated);
        while (mirror.Step(statement)) {
        }
    } catch (const CsDaoException&) {
    }
    return 0;
}
