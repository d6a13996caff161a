#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <vector>

/// Whole text files, with no change of code page. Unless `binary` is set, CR LF becomes LF on reading and
/// LF becomes CR LF on writing. Nothing here throws.
namespace kavina {

/// Empty when the file cannot be read.
CString ReadFileToString(const CString& path, bool binary);

/// Lines come without their ends. False when the file cannot be read.
bool ReadFileLines(const CString& path, const std::function<void(const CString&)>& onLine);
bool ReadFileLinesToList(const CString& path, std::vector<CString>& lines);

/// On failure the old file stays whole.
[[nodiscard]] bool WriteTextFile(const CString& path, const CString& text, bool overwrite, bool binary);
/// Creates a missing file.
[[nodiscard]] bool AppendTextToFile(const CString& path, const CString& text, bool binary);

} // namespace kavina
