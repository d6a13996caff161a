#pragma once

#include "kavina/cstring.h"

/// The user's, the program's and the temporary folders, as path text. Empty on failure.
namespace kavina {

/// No trailing separator. Without `create` the folder may not exist yet.
CString GetAppDataFolder(bool create = false);
CString GetDocumentsFolder(bool create = false);
CString GetDesktopFolder(bool create = false);
/// The user's home folder.
CString GetHomeFolder();
CString GetCommonFilesFolder(bool create = false);
CString GetCurrentFolder();

/// With a trailing separator; empty unless the folder exists or is created.
CString GetSharedDataFolder(bool create = false);

/// The folder of the library or program that holds the address, and that of the running program.
/// With a trailing separator.
CString GetModuleFolder(const void* address);
CString GetApplicationFolder();

/// The private folder of this process, with a trailing separator. What is made there stays until exit;
/// CsTempPath removes it sooner.
CString GetTempFolder();
/// The path of a new empty file.
CString CreateTempFile();
/// A new empty folder, with a trailing separator.
bool CreateTempFolder(CString& folder, const CString& prefix);

} // namespace kavina
