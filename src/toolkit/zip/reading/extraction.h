#pragma once

#include "toolkit/zip/reading/reader.h"

/// From an entry to the file system. Only plain files and folders are made, whatever mode the entry claims,
/// and a file takes its place only once its data has proved good. Failures throw CsZipException.
namespace kavina::zip {

/// To a path that the caller trusts. Missing folders are made.
void ExtractToPath(CsZipReader& reader, int index, const CString& path);

/// To a relative name below the folder, following no symbolic link there.
void ExtractBelow(CsZipReader& reader, int index, const CString& folder, const CString& name);

/// Nothing happens for a folder entry.
void ExtractToDescriptor(CsZipReader& reader, int index, int descriptor);

} // namespace kavina::zip
