#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// The folders and names that the host sets once for the whole process. Every document shares them, and
/// they are kept in memory only.
struct HostEnvironment {
    CString rootDir;             ///< Root of the report files (`RpSetDir`).
    bool rootDirSet = false;     ///< Set by `RpSetDir`, cleared by `RpNewReportView`.
    CString dataDir;             ///< Folder of the default database.
    CString backTiskDir;         ///< Default folder of print backups.
    CString editTiskDir;         ///< The users' own copies of layouts.
    CString exportTiskDir;       ///< Default folder of exports.
    CString copyTiskDir;         ///< Document property "CopyTiskDir".
    CString filenameExportExcel; ///< Document property "FilenameExportExcel".
    CString reportName;          ///< Document property "ReportName".
};

/// Belongs to the user-interface thread. A test restores it with CsScopedValue.
HostEnvironment& GetHostEnvironment();

} // namespace kavina
