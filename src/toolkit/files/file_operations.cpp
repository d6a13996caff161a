#include "toolkit/files/file_operations.h"

#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_search.h"
#include "toolkit/files/paths.h"

#include <unistd.h>

#include <thread>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kOpenPause{500};

/// With links and dots resolved as far as the path exists. Empty on failure.
fs::path RealPath(const CString& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(ToNativePath(path).value_or(fs::path()), error);
    return error ? fs::path() : fs::weakly_canonical(absolute, error);
}

bool LiesWithin(const CString& path, const CString& folder) {
    return (RealPath(path) / "").native().starts_with((RealPath(folder) / "").native());
}

/// The root of the file system or of the path's drive or share, however it is spelt.
bool IsRoot(const CString& folder) {
    const std::vector<CString> parts = SplitPath(folder);
    CString root = "/";
    if (folder[1] == ':')
        root = folder.Left(2);
    else if (IsNetworkPath(folder) && parts.size() >= 4)
        root = "\\\\" + parts[2] + '\\' + parts[3];
    const fs::path real = RealPath(folder);
    return real.empty() || real == "/" || real == RealPath(root);
}

/// The target gets the source's last-write time. Throws CsFileException.
void CopyContents(const CString& source, const CString& target, bool overwrite, bool keepMode) {
    const std::optional<CFileStatus> status = GetFileStatus(source);
    if (!status)
        throw CsFileException(std::errc::no_such_file_or_directory, source);
    if (!status->isPlainFile)
        throw CsFileException(std::errc::not_supported, source);
    if (!overwrite && FileExists(target))
        throw CsFileException(std::errc::file_exists, target);
    CsFile input(source);
    CsFileWriter output(target, {.keepMode = keepMode, .replace = overwrite});
    std::string block(kCopyBlock, '\0');
    while (const std::size_t count = input.Read(block))
        output.Write({block.data(), count});
    output.Commit();
    SetFileLastWriteTime(target, status->times.lastWrite);
}

/// True when the step throws no CsFileException.
bool Succeeds(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const CsFileException&) {
        return false;
    }
}

/// A link to a folder is copied as a link, since following it might never end.
bool CopyLink(const CString& source, const CString& target) {
    std::error_code error;
    if (IsSymbolicLink(target) && !RemoveFile(target))
        return false;
    fs::copy_symlink(ToNativePath(source).value_or(fs::path()), ToNativePath(target).value_or(fs::path()),
                     error);
    return !error;
}

bool DeleteEntry(const FolderEntry& entry, bool clearReadOnly) {
    if (clearReadOnly && !entry.isLink)
        ClearReadOnly(entry.path);
    return RemoveFile(entry.path);
}

void DeleteTree(const CString& folder, bool clearReadOnly) {
    if (clearReadOnly)
        ClearReadOnly(folder);
    for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
        if (entry.isFolder && !entry.isLink)
            DeleteTree(entry.path, clearReadOnly);
        else
            DeleteEntry(entry, clearReadOnly);
    }
    RemoveFolder(folder);
}

} // namespace

bool CreateDirectoryTree(const CString& path) {
    return Succeeds([&] { CreateDirectoryTreeOrThrow(path); });
}

void CreateDirectoryTreeOrThrow(const CString& path) {
    const std::optional<fs::path> native = ToNativePath(path);
    if (!native)
        throw CsFileException(std::errc::no_such_file_or_directory, path);
    std::error_code error;
    fs::create_directories(*native, error);
    if (!IsFolder(path))
        throw CsFileException(error ? static_cast<std::errc>(error.value()) : std::errc::not_a_directory,
                              path);
}

bool CreateFolderPath(const CString& path) {
    return IsAbsolutePath(path) && CreateDirectoryTree(path);
}

bool CopyFileTo(const CString& source, const CString& target, bool overwrite) {
    return Succeeds([&] { CopyFileToOrThrow(source, target, overwrite); });
}

void CopyFileToOrThrow(const CString& source, const CString& target, bool overwrite) {
    if (RealPath(source) == RealPath(target))
        throw CsFileException(std::errc::file_exists, target);
    CopyContents(source, target, overwrite, true);
    if (IsReadOnlyFile(source))
        SetReadOnly(target, true);
}

bool CopyFolder(const CString& source, const CString& target) {
    const std::optional<std::vector<FolderEntry>> entries = ListFolder(source);
    if (!entries || LiesWithin(target, source))
        return false;
    // Nothing to copy makes no folder.
    if (entries->empty())
        return true;
    if (!CreateDirectoryTree(target))
        return false;
    return std::ranges::all_of(*entries, [&](const FolderEntry& entry) {
        const CString copy = JoinPath(target, entry.name);
        if (!entry.isFolder)
            return CopyFileTo(entry.path, copy, true);
        return entry.isLink ? CopyLink(entry.path, copy)
                            : CreateDirectoryTree(copy) && CopyFolder(entry.path, copy);
    });
}

bool CopyFileOrFolder(const CString& source, const CString& target) {
    if (!IsFolder(source))
        return CopyFileTo(source, target, true);
    return CopyFolder(source, target) && CreateDirectoryTree(target);
}

bool MoveFileResetSecurity(const CString& source, const CString& target, bool replace) {
    if (RealPath(source) == RealPath(target))
        return FileExists(source);
    // A copy, unlike a rename, crosses file systems and takes its rights from the new folder.
    if (!Succeeds([&] { CopyContents(source, target, replace, false); }))
        return false;
    return unlink(ToNativePath(source).value_or(fs::path()).c_str()) == 0;
}

bool RemoveFile(const CString& path) {
    const std::optional<fs::path> native = ToNativePath(path);
    return native && (IsSymbolicLink(path) || !IsReadOnlyFile(path)) && unlink(native->c_str()) == 0;
}

bool RemoveFolder(const CString& folder) {
    const std::optional<fs::path> native = ToNativePath(folder);
    return native && rmdir(native->c_str()) == 0;
}

void ClearReadOnly(const CString& path) {
    if (IsReadOnlyFile(path))
        SetReadOnly(path, false);
}

bool DeleteFiles(const CString& wildcardPath, bool clearReadOnly) {
    const CString mask = GetFileNameOfPath(wildcardPath, true);
    const CString folder = wildcardPath.Left(wildcardPath.GetLength() - mask.GetLength());
    const auto entries =
        ListFolder(folder.IsEmpty() ? "." : folder, mask).value_or(std::vector<FolderEntry>());
    return std::ranges::all_of(entries, [&](const FolderEntry& entry) {
        return entry.isFolder || DeleteEntry(entry, clearReadOnly);
    });
}

void DeleteFolder(const CString& folder, bool clearReadOnly) {
    if (!IsFolder(folder) || IsRoot(folder))
        return;
    if (IsSymbolicLink(folder))
        RemoveFile(folder);
    else
        DeleteTree(folder, clearReadOnly);
}

bool DeleteFolderTree(const CString& folder, bool clearReadOnly) {
    DeleteFolder(folder, clearReadOnly);
    return !folder.IsEmpty() && !FileExists(folder);
}

bool IsFolderWritable(const CString& folder) {
    // Never committed: only the writer's own sibling is made, and a file of this name is left alone.
    return Succeeds([&] { const CsFileWriter probe(JoinPath(folder, "__test__.tst")); });
}

void SleepFor(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

std::optional<CsFile> OpenFileWithRetry(const CString& path, CsFile::Mode mode, CString& errorText,
                                        const RetryPause& pause) {
    errorText.Clear();
    for (int attempt = 1;; ++attempt) {
        try {
            return CsFile(path, mode);
        } catch (const CsFileException& error) {
            pause(kOpenPause);
            if (attempt == kOpenAttempts) {
                errorText = SystemErrorText(error.GetCause());
                return std::nullopt;
            }
        }
    }
}

} // namespace kavina
