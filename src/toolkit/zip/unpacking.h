#pragma once

#include "toolkit/zip/unzip.h"

#include <optional>
#include <vector>

/// Extracting and listing whole archives. Nothing here throws. An entry that fails leaves the file at its
/// target as it was; the entries extracted before it stay. Entry names are found with either slash and
/// regardless of ASCII case.
namespace kavina {

enum class UnzipTarget {
    Folder, ///< The entry goes below it under its own name. No symbolic link there is followed.
    File,
};

/// False also when the destination exists and may not be overwritten.
bool UnzipItemToFolder(tsZipHandle& handle, int index, const CString& target, bool overwrite,
                       UnzipTarget kind = UnzipTarget::Folder);

/// Overwrites, and tries every entry even after a failure.
bool UnzipAllToFolder(const CString& archivePath, const CString& folder);

enum class UnzipOutcome { Success = 0, WrongPassword = 1, BadArchive = 2, Failed = 3 };
/// Overwrites, and stops at the first failure.
UnzipOutcome UnzipAllToFolderEx(const CString& archivePath, const CString& folder, const CString& password);

bool UnzipEntryToFolder(const CString& archivePath, const CString& name, const CString& folder,
                        bool overwrite = false);
bool UnzipIndexToFolder(const CString& archivePath, int index, const CString& folder, bool overwrite = false);
bool UnzipEntryToFile(const CString& archivePath, const CString& name, const CString& path,
                      bool overwrite = false);
bool UnzipIndexToFile(const CString& archivePath, int index, const CString& path, bool overwrite = false);
bool UnzipMemoryItemToFile(std::string_view archive, const CString& password, int index, const CString& path,
                           bool overwrite);

std::optional<std::string> UnzipItemToNewBuffer(tsZipHandle& handle, int index);
std::optional<std::string> UnzipEntryToMemory(const CString& archivePath, const CString& name);
std::optional<std::string> UnzipIndexToMemory(const CString& archivePath, int index);

struct UnzippedEntry {
    CString name;
    std::string data;
};
std::optional<UnzippedEntry> UnzipFirstFromMemory(std::string_view archive, const CString& password = {});

/// A number is -1 and a name empty where there is no answer.
int UnzipGetItemCount(tsZipHandle& handle);
int UnzipFindItemIndex(tsZipHandle& handle, const CString& name);
CString UnzipGetItemName(tsZipHandle& handle, int index);
std::int64_t UnzipGetItemSize(tsZipHandle& handle, int index);

bool ZipContainsEntry(const CString& archivePath, const CString& name);
int CountZipEntries(const CString& archivePath, bool includeFolders);
CString GetZipEntryName(const CString& archivePath, int index = 0);
CString GetZipEntryNameInMemory(std::string_view archive, const CString& password, int index);
std::vector<CString> ListZipEntries(const CString& archivePath);
/// The greatest number of folders above any entry.
int GetZipMaxDepth(const CString& archivePath);
/// The sum of the sizes that the entries claim.
std::int64_t GetZipTotalSize(const CString& archivePath);

} // namespace kavina
