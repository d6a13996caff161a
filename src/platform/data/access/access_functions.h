#pragma once

struct sqlite3;

/// Access's functions and operators that SQLite lacks, or has with other rules, as the translated statements
/// call them: kavina_like, kavina_upper, kavina_lower, kavina_instr, kavina_dateserial, kavina_dateadd,
/// kavina_format, kavina_round, kavina_text, kavina_val, kavina_number, kavina_concat and kavina_arithmetic.
/// A translation never lets a statement name them itself.
namespace kavina {

void AddAccessFunctions(sqlite3* database);

} // namespace kavina
