#pragma once

#include "platform/system/native_text.h"

#include <filesystem>
#include <optional>

/// The one gateway between path text and the file system.
///
/// Path text is a CString, as layouts and hosts give it, and is never rewritten. Its root is a drive
/// ("C:\"), a network share ("\\server\share"), "/" or none; both slashes separate. A byte of a native
/// name that path text cannot hold travels as `kPathEscape` and two hexadecimal digits, so any native
/// path survives the way there and back.
namespace kavina {

/// Each name is taken exactly when it exists, else as the one entry that matches it ignoring case, else
/// as written; so the result also serves for a file yet to be made.
/// Nothing for an empty text, a zero byte, or a drive or share that the drive table lacks.
std::optional<std::filesystem::path> ToNativePath(const CString& path);

/// The same, but throws CsFileException ("not found") in place of nothing.
std::filesystem::path RequireNativePath(const CString& path);

CString FromNativePath(const std::filesystem::path& path);

/// For Qt's file classes and dialogs. Empty where ToNativePath gives nothing.
QString PathToQString(const CString& path);
CString PathFromQString(const QString& nativePath);

/// The text for a person to read: escapes undone, nothing resolved.
QString PathForDisplay(const CString& path);

/// Enters a drive ("C:") or a share ("\\server\share") into the drive table of the user's settings.
bool MapDrive(const CString& prefix, const std::filesystem::path& folder);

} // namespace kavina
