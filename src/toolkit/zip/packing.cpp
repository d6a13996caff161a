/*
 * Builds archives from files, folder trees and memory blocks. Each function that makes an archive
 * opens a writer handle, adds entries and closes the handle only if the additions went well; a
 * handle dropped earlier abandons the new archive, which is how the old file survives a failure.
 * Appending means writing a new archive that starts with copies of the old entries, under a file
 * lock. Folder trees are walked by ZipAddFolderTree and AddTreeEntry, which call each other and
 * share one ZipProgress.
 */
#include "toolkit/zip/packing.h"

#include "platform/system/file_lock.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_search.h"
#include "toolkit/files/paths.h"
#include "toolkit/zip/unpacking.h"
#include "toolkit/zip/writing/writer.h"

namespace kavina {

namespace {

CString NameOrDefault(const CString& name) {
    return name.IsEmpty() ? "file.dat" : name;
}

// The first failed entry ends all_of, and ZipClose is then skipped, so the caller's handle is
// dropped unclosed and the archive abandoned.
bool AddAllAndClose(tsZipHandle& handle, const std::vector<ZipEntryPair>& pairs) {
    return std::ranges::all_of(pairs, [&](const ZipEntryPair& pair) { return ZipAddEntry(handle, pair); }) &&
           ZipClose(handle) == ZipResult::Ok;
}

// Reads the old archive while its successor is written for the same path, which works because the
// old file stays until ZipClose. Callers must hold the file lock throughout, or an addition made
// by another process in between would be lost.
bool AppendPairs(const CString& archivePath, const std::vector<ZipEntryPair>& pairs) {
    tsZipHandle old = UnzipOpenFile(archivePath);
    if (!IsZipHandleValid(old))
        return false;
    tsZipHandle handle = ZipCreateFile(archivePath);
    const int count = UnzipGetItemCount(old);
    for (int index = 0; index < count; ++index) {
        if (ZipCopyItem(handle, old, index) != ZipResult::Ok)
            return false;
    }
    return AddAllAndClose(handle, pairs);
}

std::optional<std::string> TakeArchive(tsZipHandle& handle, ZipResult added) {
    std::string_view archive;
    if (added != ZipResult::Ok || ZipGetMemory(handle, archive) != ZipResult::Ok)
        return std::nullopt;
    // Copied, so that the result does not depend on the handle, which is a local of the callers.
    return std::string(archive);
}

ZipTreeOutcome AddTreeEntry(tsZipHandle& handle, const FolderEntry& entry, const CString& baseFolder,
                            ZipProgress& progress) {
    using enum ZipTreeOutcome;
    const ZipEntryPair pair = MakeZipEntryPair(entry.path, baseFolder);
    if (entry.isFolder) {
        if (ZipAddFolder(handle, pair.name) != ZipResult::Ok)
            return Failed;
        return entry.isLink ? Complete : ZipAddFolderTree(handle, entry.path, baseFolder, progress);
    }
    // A pipe or a device might never end.
    if (!GetFileStatus(entry.path).value_or(CFileStatus()).isPlainFile)
        return Failed;
    // This comes before the count, so the archive itself gets no number and no callback.
    if (handle.Writer().IsOwnFile(entry.path))
        return Complete;
    if (progress.callback && progress.callback(++progress.current, progress.total))
        return Stopped;
    return ZipAddEntry(handle, pair) ? Complete : Failed;
}

} // namespace

ZipEntryPair MakeZipEntryPair(const CString& path, const CString& baseFolder) {
    // The base gets its closing separator before the comparison, so that a path in "data2" does
    // not pass for one in "data". Cutting off the base's length then leaves a name without a
    // leading separator.
    const CString base = AppendBackslash(baseFolder);
    if (!baseFolder.IsEmpty() && path.StartsWith(base))
        return {path, path.Mid(base.GetLength())};
    return {path, GetFileNameOfPath(path, true)};
}

tsZipHandle ZipCreateFileEx(const CString& archivePath, bool overwrite, const CString& password) {
    return overwrite || !FileExists(archivePath) ? ZipCreateFile(archivePath, password) : tsZipHandle();
}

bool ZipAddEntry(tsZipHandle& handle, const ZipEntryPair& pair) {
    return ZipAddFile(handle, pair.name, pair.path) == ZipResult::Ok;
}

bool CreateZipFromPairs(const std::vector<ZipEntryPair>& pairs, const CString& archivePath,
                        const CString& password) {
    tsZipHandle handle = ZipCreateFile(archivePath, password);
    return AddAllAndClose(handle, pairs);
}

bool AppendFileToZip(const CString& archivePath, const ZipEntryPair& pair) {
    const std::unique_ptr<CsFileLock> held = CsFileLock::Hold(archivePath);
    return held && AppendPairs(archivePath, {pair});
}

bool AddPairsToZip(const std::vector<ZipEntryPair>& pairs, const CString& archivePath, bool overwrite) {
    if (overwrite)
        return CreateZipFromPairs(pairs, archivePath);
    // Held from the look on, so that the additions of other processes wait and none is lost.
    const std::unique_ptr<CsFileLock> held = CsFileLock::Hold(archivePath);
    return held && (FileExists(archivePath) ? AppendPairs(archivePath, pairs)
                                            : CreateZipFromPairs(pairs, archivePath));
}

bool AddFilesToZip(const std::vector<CString>& paths, const CString& archivePath, bool overwrite) {
    std::vector<ZipEntryPair> pairs;
    pairs.reserve(paths.size());
    for (const CString& path : paths)
        pairs.push_back(MakeZipEntryPair(path));
    return AddPairsToZip(pairs, archivePath, overwrite);
}

bool AddFileToZip(const ZipEntryPair& pair, const CString& archivePath, bool overwrite) {
    return AddPairsToZip({pair}, archivePath, overwrite);
}

bool AddFileToZip(const CString& path, const CString& archivePath, bool overwrite) {
    return AddFileToZip(MakeZipEntryPair(path), archivePath, overwrite);
}

ZipTreeOutcome ZipAddFolderTree(tsZipHandle& handle, const CString& folder, const CString& baseFolder,
                                ZipProgress& progress) {
    using enum ZipTreeOutcome;
    const std::optional<std::vector<FolderEntry>> entries = ListFolder(folder);
    // The handle is checked up front because AddTreeEntry calls Writer(), which throws for a
    // handle without a writer.
    if (!entries || !IsZipWriterHandle(handle))
        return Failed;
    ZipTreeOutcome outcome = Complete;
    for (const FolderEntry& entry : *entries) {
        const ZipTreeOutcome step = AddTreeEntry(handle, entry, baseFolder, progress);
        // The first outcome other than Complete is kept, so later successes don't hide it. A
        // failed file doesn't end the loop: if the first of three files fails, the other two are
        // still tried and the result is Failed. A failed subfolder does end it, even if just one
        // file inside failed.
        if (outcome == Complete)
            outcome = step;
        if (step == Stopped || (step == Failed && entry.isFolder))
            break;
    }
    return outcome;
}

bool ZipFolderToFile(const CString& folder, const CString& archivePath, const CString& password,
                     const ZipProgress::Callback& callback) {
    ZipProgress progress{.callback = callback, .total = CountFilesInTree(folder)};
    tsZipHandle handle = ZipCreateFile(archivePath, password);
    const ZipTreeOutcome outcome = ZipAddFolderTree(handle, folder, folder, progress);
    // The order matters: Failed skips ZipClose and so abandons the archive, while Stopped closes
    // it, keeping the entries so far, and only then gives false.
    return outcome != ZipTreeOutcome::Failed && ZipClose(handle) == ZipResult::Ok &&
           outcome == ZipTreeOutcome::Complete;
}

std::optional<std::string> ZipFileToBuffer(const CString& path, const CString& name,
                                           const CString& password) {
    tsZipHandle handle = ZipCreateInMemory(password);
    return TakeArchive(handle, ZipAddFile(handle, NameOrDefault(name), path));
}

std::optional<std::string> ZipMemoryToBuffer(std::string_view data, const CString& name,
                                             const CString& password) {
    tsZipHandle handle = ZipCreateInMemory(password);
    return TakeArchive(handle, ZipAddMemory(handle, NameOrDefault(name), data));
}

bool ZipMemoryToFile(std::string_view data, const CString& name, const CString& archivePath, bool overwrite,
                     const CString& password) {
    tsZipHandle handle = ZipCreateFileEx(archivePath, overwrite, password);
    return ZipAddMemory(handle, NameOrDefault(name), data) == ZipResult::Ok &&
           ZipClose(handle) == ZipResult::Ok;
}

} // namespace kavina
