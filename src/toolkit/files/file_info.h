#pragma once

#include "platform/system/file_status.h"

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

/// The path itself when it is free, else the first free of "name(2).ext", "name(3).ext" and so on.
CString MakeUniqueFileName(const CString& path);

/// The desktop's description of the file's type, such as "PDF document".
CString GetFileTypeName(const CString& path);

} // namespace kavina
