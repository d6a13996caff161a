#pragma once

#include "platform/system/file_status.h"
#include "platform/system/file_writer.h"

/// Questions to the file system. A failure is false, 0 or an empty text.
namespace kavina {

/// True for a folder too.
bool FileExists(const CString& path);
bool FileExistsByStatus(const CString& path);
bool IsFolder(const CString& path);
bool IsSymbolicLink(const CString& path);
bool IsReadOnlyFile(const CString& path);
std::uint64_t GetFileLength(const CString& path);

/// Whether both name one file on disk. Throws CsFileException when neither can be found.
bool IsSameFile(const CString& first, const CString& second);

/// The name of the folder that the path denotes, in its stored case, or else of the one it lies in.
CString GetFolderName(const CString& path);

/// The path itself when it is free, else the first free of "name(2).ext", "name(3).ext" and so on. Only a
/// suggestion: another may take the name before it is written. CommitUnderFreeName takes one.
CString MakeUniqueFileName(const CString& path);

/// Commits a writer that replaces nothing under the path itself when it is free, else under the first free of
/// "name(2).ext", "name(3).ext" and so on, and gives the name taken. A name is taken by a rename that never
/// replaces, so no two writers, of this process or another, take one. With a companion extension, a name is
/// taken only together with its companion, such as "name(2).isdoc": that is made empty, for the caller to
/// fill, and never replaces a file either. Throws CsFileException.
CString CommitUnderFreeName(CsFileWriter& writer, const CString& path, const CString& companion = {});

/// The desktop's description of the file's type, such as "PDF document".
CString GetFileTypeName(const CString& path);

} // namespace kavina
