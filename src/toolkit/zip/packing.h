#pragma once

#include "toolkit/zip/zip.h"

#include <functional>
#include <optional>
#include <vector>

/// Packing whole files, folders and blocks. Nothing here throws. When a function fails, the file at the
/// archive's path stays as it was.
namespace kavina {

struct ZipEntryPair {
    CString path; ///< The source on disk.
    CString name; ///< The entry's name.
};

/// Named by the path below the base folder, or by the file name when it does not start with that folder.
ZipEntryPair MakeZipEntryPair(const CString& path, const CString& baseFolder = {});

/// An empty handle when the file exists and may not be overwritten.
tsZipHandle ZipCreateFileEx(const CString& archivePath, bool overwrite, const CString& password = {});
bool ZipAddEntry(tsZipHandle& handle, const ZipEntryPair& pair);

/// Always makes the archive anew.
bool CreateZipFromPairs(const std::vector<ZipEntryPair>& pairs, const CString& archivePath,
                        const CString& password = {});
/// To an archive that must exist. Its entries are copied unchanged.
bool AppendFileToZip(const CString& archivePath, const ZipEntryPair& pair);

/// These append when the archive exists and may not be overwritten, and else make it anew.
bool AddPairsToZip(const std::vector<ZipEntryPair>& pairs, const CString& archivePath,
                   bool overwrite = false);
bool AddFilesToZip(const std::vector<CString>& paths, const CString& archivePath, bool overwrite = false);
bool AddFileToZip(const ZipEntryPair& pair, const CString& archivePath, bool overwrite = false);
bool AddFileToZip(const CString& path, const CString& archivePath, bool overwrite = false);

struct ZipProgress {
    /// Called before each file with its number, from 1, and the total. True stops the packing.
    using Callback = std::function<bool(int current, int total)>;

    Callback callback;
    int current = 0;
    int total = 0;
};

enum class ZipTreeOutcome { Complete, Stopped, Failed };

/// Adds what the folder holds, named relative to the base folder. The archive never takes in itself, and a
/// linked folder is added but not entered.
ZipTreeOutcome ZipAddFolderTree(tsZipHandle& handle, const CString& folder, const CString& baseFolder,
                                ZipProgress& progress);
/// A packing that the callback stops gives false, but leaves an archive of the entries added so far.
bool ZipFolderToFile(const CString& folder, const CString& archivePath, const CString& password = {},
                     const ZipProgress::Callback& callback = {});

/// Archives of one entry. An empty name stands for "file.dat".
std::optional<std::string> ZipFileToBuffer(const CString& path, const CString& name,
                                           const CString& password = {});
std::optional<std::string> ZipMemoryToBuffer(std::string_view data, const CString& name,
                                             const CString& password = {});
bool ZipMemoryToFile(std::string_view data, const CString& name, const CString& archivePath, bool overwrite,
                     const CString& password = {});

} // namespace kavina
