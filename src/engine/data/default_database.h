#pragma once

#include "engine/data/database_wrapper.h"

#include <optional>

/// The database of a document to which no host lent one.
namespace kavina {

/// The sample company's file in the data folder.
CString GetSampleDatabasePath();

/// Opens the database that the settings name, or else the sample. Each failure is reported, and the user may
/// choose another file. False when they cancel, or nobody can be asked.
bool OpenDefaultDatabase(CDatabaseWrapper& database, const CString& rootFolder);

/// Asks for a database file, starting in the data folder. Nothing means cancelled.
std::optional<CString> ChooseDatabaseFile(const CString& rootFolder, const CString& offeredPath = {});

} // namespace kavina
