#pragma once

struct sqlite3;

/// Access's functions that SQLite lacks, or has with other rules, as the translated statements call them:
/// kavina_like, kavina_upper, kavina_lower, kavina_instr, kavina_dateserial, kavina_dateadd, kavina_format,
/// kavina_round and kavina_text. A translation never lets a statement name them itself.
namespace kavina {

void AddAccessFunctions(sqlite3* database);

} // namespace kavina
