#pragma once

#include "kavina/cstring.h"

#include <vector>

/// Path text: building, cleaning and splitting it. Nothing here touches the file system or throws.
///
/// The separator is "\". In a path that starts with "/" both slashes separate, and the one that is added
/// is "/". The extension is what follows the last "." of the last component, without the dot.
namespace kavina {

/// Without trailing separators; the root "/" stays.
CString RemoveBackslash(const CString& path);
/// With exactly one trailing separator; an empty path gives "\".
CString AppendBackslash(const CString& path);
/// The name is appended unchanged. Empty when the folder is empty.
CString JoinPath(const CString& folder, const CString& name);
/// Normalizes both and joins them. An absolute name is dropped; a network name counts as relative.
CString CombinePath(const CString& folder, const CString& name);
/// Single separators, none at the ends but the root's, and "_" for each invalid character.
CString NormalizePath(const CString& path);

CString AppendExtension(const CString& name, const CString& extension);
CString GetFileExtension(const CString& path);
bool HasFileExtension(const CString& path);
/// Ignores case.
bool FileExtensionIs(const CString& path, const CString& extension);
CString RemoveFileExtension(const CString& path);
CString RemoveFileExtensionIf(const CString& path, const CString& extension);
CString ChangeFileExtension(const CString& path, const CString& extension);

/// The text before the last separator, or empty. "\file" gives itself and "/file" gives "/".
/// With `slashes`, "/" separates in any path.
CString GetFolderOfPath(const CString& path, bool slashes = false);
CString GetFileNameOfPath(const CString& path, bool slashes = false);
CString GetDriveLetter(const CString& path);
CString GetPathWithoutDrive(const CString& path);
/// Splits at both slashes and keeps empty parts.
std::vector<CString> SplitPath(const CString& path);
int GetPathDepth(const CString& path);

/// Replaces each of \ / ? < > " | : * by "_".
CString MakeValidFileName(const CString& text);
CString MakeValidFileNameNoSpaces(const CString& text, const CString& replacement);
CString QuotePath(const CString& text);

bool IsAbsolutePath(const CString& path);
/// A name of a file in a given folder: no separator, drive or control character, and neither "." nor "..".
bool IsPlainFileName(const CString& name);
/// Begins with exactly two backslashes.
bool IsNetworkPath(const CString& path);
bool IsDriveRoot(const CString& path);
/// Both are absolute and the path starts with the prefix, ignoring case. Unless its root is "/", the
/// prefix must occur nowhere else in it.
bool PathStartsWith(const CString& path, const CString& prefix);

/// "*" and "?", with case. A "*" that is not the pattern's last character needs text left to match.
bool WildcardMatch(const CString& text, const CString& pattern);

/// Between path text and "file:" URLs. Empty on failure.
CString UrlToPath(const CString& url);
CString PathToUrl(const CString& path, bool unescape = false);

/// Replaces each %NAME% that the environment knows.
CString ExpandEnvironmentPath(const CString& path);
/// There are no 8.3 names here: gives its argument.
CString GetShortPath(const CString& path);

} // namespace kavina
