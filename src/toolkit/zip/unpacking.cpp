/*
 * Wraps the handle functions of unzip.h into single calls that extract, find or list entries.
 * Functions that take an archive open a local handle and pass it on even when opening failed; the
 * handle checks further down turn that into false, -1 or an empty value. Extraction goes through
 * UnzipItemToFolder or ExtractIntoFolder, and whole listings through DescribeAll.
 */
#include "toolkit/zip/unpacking.h"

#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/zip/reading/reader.h"

namespace kavina {

namespace {

/// Goes by way of the base folder, because that is where links are not followed.
ZipResult ExtractIntoFolder(tsZipHandle& handle, int index, const CString& folder) {
    tsZipEntry entry;
    // Returning here is harmless to the handle, as its base folder has not been changed yet.
    if (const ZipResult result = UnzipGetItem(handle, index, entry); result != ZipResult::Ok)
        return result;
    CsZipReader& reader = handle.Reader();
    const CString base = reader.GetBaseFolder();
    // With base "/data", the folder "out" becomes "/data/out", while an absolute or empty folder
    // is taken as it stands.
    reader.SetBaseFolder(IsAbsolutePath(folder) || folder.IsEmpty() ? folder : JoinPath(base, folder));
    const ZipResult result = UnzipItemToFile(handle, index, entry.name);
    // The handle is the caller's and may be used again, so the old base returns after success and
    // failure alike. Otherwise later relative targets would land below this folder.
    reader.SetBaseFolder(base);
    return result;
}

/// An entry that cannot be described has an empty record. Nothing when the archive cannot be opened.
std::optional<std::vector<tsZipEntry>> DescribeAll(const CString& archivePath) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    if (!IsZipHandleValid(handle))
        return std::nullopt;
    std::vector<tsZipEntry> entries(UnzipGetItemCount(handle));
    // The result is passed over on purpose of the listing: one bad entry must not hide the rest,
    // and each record's position stays equal to its index.
    for (int index = 0; index < std::ssize(entries); ++index)
        UnzipGetItem(handle, index, entries[index]);
    return entries;
}

} // namespace

bool UnzipItemToFolder(tsZipHandle& handle, int index, const CString& target, bool overwrite,
                       UnzipTarget kind) {
    // Must come before the first use of handle.Reader() below.
    if (!IsUnzipHandle(handle))
        return false;
    const bool toFile = kind == UnzipTarget::File;
    if (!overwrite) {
        const CString path = toFile ? target : JoinPath(target, UnzipGetItemName(handle, index));
        // A relative path is looked up below the base folder, where extraction would put it, and
        // not below the process's current folder, which can differ.
        if (FileExists(IsAbsolutePath(path) ? path : JoinPath(handle.Reader().GetBaseFolder(), path)))
            return false;
    }
    return (toFile ? UnzipItemToFile(handle, index, target) : ExtractIntoFolder(handle, index, target)) ==
           ZipResult::Ok;
}

bool UnzipAllToFolder(const CString& archivePath, const CString& folder) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    const int count = UnzipGetItemCount(handle);
    // An archive that could not be opened has count -1, so the loop is skipped and the answer is
    // false. An archive with no entries gives true.
    bool complete = count >= 0;
    for (int index = 0; index < count; ++index)
        complete &= UnzipItemToFolder(handle, index, folder, true);
    return complete;
}

UnzipOutcome UnzipAllToFolderEx(const CString& archivePath, const CString& folder, const CString& password) {
    tsZipHandle handle = UnzipOpenFile(archivePath, password);
    const int count = UnzipGetItemCount(handle);
    for (int index = 0; index < count; ++index) {
        // Only these two failures keep their meaning; others, such as a full disk, become Failed.
        // Entries without encryption extract even with a wrong password, so WrongPassword can come
        // after some files were written.
        switch (ExtractIntoFolder(handle, index, folder)) {
        case ZipResult::Ok: break;
        case ZipResult::WrongPassword: return UnzipOutcome::WrongPassword;
        case ZipResult::Corrupt: return UnzipOutcome::BadArchive;
        default: return UnzipOutcome::Failed;
        }
    }
    // A negative count means that the archive did not open, whatever the cause, and the loop above
    // did not run.
    return count < 0 ? UnzipOutcome::BadArchive : UnzipOutcome::Success;
}

bool UnzipEntryToFolder(const CString& archivePath, const CString& name, const CString& folder,
                        bool overwrite) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    // A name that is not found arrives as index -1, which Locate refuses, so it ends as false like
    // other failures.
    return UnzipItemToFolder(handle, UnzipFindItemIndex(handle, name), folder, overwrite);
}

bool UnzipIndexToFolder(const CString& archivePath, int index, const CString& folder, bool overwrite) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    return UnzipItemToFolder(handle, index, folder, overwrite);
}

bool UnzipEntryToFile(const CString& archivePath, const CString& name, const CString& path, bool overwrite) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    // The path names the file itself, so the entry's own name plays no part in the target.
    return UnzipItemToFolder(handle, UnzipFindItemIndex(handle, name), path, overwrite, UnzipTarget::File);
}

bool UnzipIndexToFile(const CString& archivePath, int index, const CString& path, bool overwrite) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    return UnzipItemToFolder(handle, index, path, overwrite, UnzipTarget::File);
}

bool UnzipMemoryItemToFile(std::string_view archive, const CString& password, int index, const CString& path,
                           bool overwrite) {
    tsZipHandle handle = UnzipOpenMemory(archive, password);
    return UnzipItemToFolder(handle, index, path, overwrite, UnzipTarget::File);
}

std::optional<std::string> UnzipItemToNewBuffer(tsZipHandle& handle, int index) {
    std::string data;
    // On failure the string is dropped, so a caller never gets part of an entry.
    if (UnzipItemToString(handle, index, data) != ZipResult::Ok)
        return std::nullopt;
    return data;
}

std::optional<std::string> UnzipEntryToMemory(const CString& archivePath, const CString& name) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    return UnzipItemToNewBuffer(handle, UnzipFindItemIndex(handle, name));
}

std::optional<std::string> UnzipIndexToMemory(const CString& archivePath, int index) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    return UnzipItemToNewBuffer(handle, index);
}

std::optional<UnzippedEntry> UnzipFirstFromMemory(std::string_view archive, const CString& password) {
    tsZipHandle handle = UnzipOpenMemory(archive, password);
    tsZipEntry entry;
    std::string data;
    // The order matters little for the data but spares the unpacking when the first entry cannot
    // even be described.
    if (UnzipGetItem(handle, 0, entry) != ZipResult::Ok ||
        UnzipItemToString(handle, 0, data) != ZipResult::Ok)
        return std::nullopt;
    return UnzippedEntry{entry.name, std::move(data)};
}

int UnzipGetItemCount(tsZipHandle& handle) {
    // -1 keeps a handle that is not for unzipping apart from an archive with 0 entries.
    return IsUnzipHandle(handle) ? handle.Reader().GetCount() : -1;
}

int UnzipFindItemIndex(tsZipHandle& handle, const CString& name) {
    CString stored = name;
    // Names are looked up with forward slashes, so "docs\a.txt" is sought as "docs/a.txt".
    stored.Replace('\\', '/');
    // Stays -1 if the search sets no index, which is why its result need not be looked at.
    int index = -1;
    UnzipFindItem(handle, stored, true, index);
    return index;
}

CString UnzipGetItemName(tsZipHandle& handle, int index) {
    tsZipEntry entry;
    // After a failure the record keeps its empty name, and that is the answer.
    UnzipGetItem(handle, index, entry);
    return entry.name;
}

std::int64_t UnzipGetItemSize(tsZipHandle& handle, int index) {
    tsZipEntry entry;
    // An empty entry gives 0, so only -1 tells of a failure.
    return index >= 0 && UnzipGetItem(handle, index, entry) == ZipResult::Ok ? std::int64_t{entry.size} : -1;
}

bool ZipContainsEntry(const CString& archivePath, const CString& name) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    // False can also mean that the archive could not be opened.
    return UnzipFindItemIndex(handle, name) >= 0;
}

int CountZipEntries(const CString& archivePath, bool includeFolders) {
    const auto entries = DescribeAll(archivePath);
    const auto counts = [=](const tsZipEntry& entry) { return includeFolders || !entry.attributes.folder; };
    return entries ? static_cast<int>(std::ranges::count_if(*entries, counts)) : -1;
}

CString GetZipEntryName(const CString& archivePath, int index) {
    tsZipHandle handle = UnzipOpenFile(archivePath);
    return UnzipGetItemName(handle, index);
}

CString GetZipEntryNameInMemory(std::string_view archive, const CString& password, int index) {
    tsZipHandle handle = UnzipOpenMemory(archive, password);
    return UnzipGetItemName(handle, index);
}

std::vector<CString> ListZipEntries(const CString& archivePath) {
    std::vector<CString> names;
    // Names stand in index order, with an empty one for an entry that could not be described. An
    // archive that does not open gives an empty list, just like one without entries.
    if (const auto entries = DescribeAll(archivePath))
        std::ranges::transform(*entries, std::back_inserter(names), &tsZipEntry::name);
    return names;
}

int GetZipMaxDepth(const CString& archivePath) {
    int depth = 0;
    // The closing slash of a folder entry is trimmed, as it leads to nothing below: "a/b/" counts
    // 1, "a/b/c.txt" counts 2. An archive that does not open gives 0 here, not -1.
    for (const CString& name : ListZipEntries(archivePath))
        depth = std::max(depth, static_cast<int>(std::ranges::count(name.TrimmedRight("/"), '/')));
    return depth;
}

std::int64_t GetZipTotalSize(const CString& archivePath) {
    const auto entries = DescribeAll(archivePath);
    if (!entries)
        return -1;
    // Summed in 64 bits, because two entries of 3 GiB already exceed 32.
    std::int64_t total = 0;
    for (const tsZipEntry& entry : *entries)
        total += entry.size;
    return total;
}

} // namespace kavina
