#pragma once

#include "engine/files/file_state.h"

/// The host supplies its layouts read-only in the folder "Tisk" of the report root. A user who changes one
/// saves a copy of the same name in the edit folder, and the host's runs then prefer that copy.

namespace kavina {

class CRpDoc;

ReportFileKind GetReportFileKind(const CString& path);

bool IsSuppliedLayout(const CRpDoc& document, const CString& path);
/// The file is the user's copy in the edit folder.
bool IsUserCopy(const CRpDoc& document, const CString& path);

/// The one that the host has set, else "Tisk\Edit" under the report root.
CString GetEditFolder(const CRpDoc& document);
CString GetUserCopyPath(const CRpDoc& document, const CString& path);

/// Which file a host's run opens when asked for `path`. If that is newer than the user's copy and of another
/// revision, the user decides; nothing means cancelled.
std::optional<CString> ChooseReportFile(const CRpDoc& document, const CString& path);

} // namespace kavina
