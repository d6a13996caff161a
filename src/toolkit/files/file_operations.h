#pragma once

#include "platform/system/file.h"

#include <chrono>
#include <functional>

/// Creating, copying, moving and deleting. The first failure gives false, and what was done before it
/// stays done; only the functions named "OrThrow" throw, a CsFileException with its cause. A read-only file
/// is neither replaced nor deleted.
namespace kavina {

/// Creates the folder and its missing parents. True when the folder exists afterwards.
bool CreateDirectoryTree(const CString& path);
void CreateDirectoryTreeOrThrow(const CString& path);
/// The same for an absolute path only.
bool CreateFolderPath(const CString& path);

/// The copy gets the source's last-write time and read-only state.
bool CopyFileTo(const CString& source, const CString& target, bool overwrite);
void CopyFileToOrThrow(const CString& source, const CString& target, bool overwrite);
/// Copies what the source holds into the target, which is created if need be, and overwrites.
/// Refuses a target inside the source.
bool CopyFolder(const CString& source, const CString& target);
bool CopyFileOrFolder(const CString& source, const CString& target);
/// Works across file systems. The moved file has the mode that a new one would get.
bool MoveFileResetSecurity(const CString& source, const CString& target, bool replace);

bool RemoveFile(const CString& path);
/// Only an empty folder goes.
bool RemoveFolder(const CString& folder);
void ClearReadOnly(const CString& path);
/// Deletes the files that the mask at the end of the path finds. True also when it finds none.
bool DeleteFiles(const CString& wildcardPath, bool clearReadOnly);
/// Deletes as much of the tree as it can. Follows no symbolic link; refuses an empty path and a root.
void DeleteFolder(const CString& folder, bool clearReadOnly);
/// The same; true when the folder is gone.
bool DeleteFolderTree(const CString& folder, bool clearReadOnly);

bool IsFolderWritable(const CString& folder);

/// Waits between two attempts to open a file.
using RetryPause = std::function<void(std::chrono::milliseconds)>;
void SleepFor(std::chrono::milliseconds pause);

/// Five attempts, each followed by a pause of half a second when it fails, so a file that never opens
/// costs 2.5 s. On failure `errorText` tells why.
std::optional<CsFile> OpenFileWithRetry(const CString& path, CsFile::Mode mode, CString& errorText,
                                        const RetryPause& pause = SleepFor);

} // namespace kavina
