/*
 * Finds the user's standard folders, the folders of a loaded module and of the running program,
 * and places for temporary files, and gives them as path text. The standard folders are stripped
 * of trailing separators, while the shared, module, application and temporary ones end with one,
 * so that a name can be appended directly. A folder that cannot be created or resolved gives empty
 * text, which callers must test before they append a name.
 */
#include "toolkit/files/special_folders.h"

#include "platform/system/file_error.h"
#include "platform/system/native_path.h"
#include "platform/system/shared_object.h"
#include "platform/system/temporary.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"

#include <QStandardPaths>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr const char* kRunningProgram = "/proc/self/exe";

// Without create the path is given even if no such folder exists; with it, empty text means that
// the folder could not be made.
CString GetStandardFolder(QStandardPaths::StandardLocation location, bool create) {
    const CString folder = RemoveBackslash(PathFromQString(QStandardPaths::writableLocation(location)));
    return !create || CreateFolderPath(folder) ? folder : CString();
}

CString GetFolderOfFile(const fs::path& file) {
    std::error_code error;
    // Links are resolved first: the parent of "/proc/self/exe" as it stands would be "/proc/self",
    // not the program's folder.
    const fs::path real = fs::canonical(file, error);
    return error ? CString() : AppendBackslash(FromNativePath(real.parent_path()));
}

template <typename Make>
CString OrEmpty(Make make) {
    // Only file errors become empty text; other exceptions pass through to the caller.
    try {
        return make();
    } catch (const CsFileException&) {
        return {};
    }
}

} // namespace

CString GetAppDataFolder(bool create) {
    return GetStandardFolder(QStandardPaths::GenericConfigLocation, create);
}

CString GetDocumentsFolder(bool create) {
    return GetStandardFolder(QStandardPaths::DocumentsLocation, create);
}

CString GetDesktopFolder(bool create) {
    return GetStandardFolder(QStandardPaths::DesktopLocation, create);
}

CString GetHomeFolder() {
    return GetStandardFolder(QStandardPaths::HomeLocation, false);
}

CString GetCommonFilesFolder(bool create) {
    return GetStandardFolder(QStandardPaths::GenericDataLocation, create);
}

CString GetCurrentFolder() {
    std::error_code error;
    return FromNativePath(fs::current_path(error));
}

CString GetSharedDataFolder(bool create) {
    const CString folder = JoinPath(GetCommonFilesFolder(create), "BRELANDIX Shared");
    // Unlike the standard folders, this one is given only when it exists or has just been made.
    return IsFolder(folder) || (create && CreateFolderPath(folder)) ? AppendBackslash(folder) : CString();
}

CString GetModuleFolder(const void* address) {
    const std::optional<fs::path> file = FileHolding(address);
    return file ? GetFolderOfFile(*file) : CString();
}

CString GetApplicationFolder() {
    return GetFolderOfFile(kRunningProgram);
}

CString GetTempFolder() {
    return OrEmpty([] { return AppendBackslash(FromNativePath(PrivateTempFolder())); });
}

CString CreateTempFile() {
    return OrEmpty([] { return CsTempPath::NewFile().Release(); });
}

bool CreateTempFolder(CString& folder, const CString& prefix) {
    // The caller's text is overwritten in either case, and is left empty on a file error.
    folder = OrEmpty([&] { return AppendBackslash(CsTempPath::NewFolder(prefix).Release()); });
    return !folder.IsEmpty();
}

} // namespace kavina
