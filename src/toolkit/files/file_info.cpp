#include "toolkit/files/file_info.h"

#include "platform/system/file_error.h"
#include "platform/system/native_path.h"
#include "platform/values/scope.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"

#include <QMimeDatabase>

#include <charconv>

namespace fs = std::filesystem;

namespace kavina {

namespace {

struct NumberedName {
    CString stem;
    std::uint64_t number = 2;
};

/// Takes "(7)" off the end of a name.
NumberedName SplitNumber(const CString& base) {
    const int open = base.ReverseFind('(');
    if (open < 0 || !base.EndsWith(")"))
        return {base};
    const char* close = base.CStr() + base.GetLength() - 1;
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(base.CStr() + open + 1, close, number);
    if (error != std::errc() || end != close)
        return {base};
    return number > 0 ? NumberedName{base.Left(open), number} : NumberedName{base.Left(open)};
}

/// The path itself, then "name(2).ext", "name(3).ext" and so on; a name that ends in "(7)" goes on from 8.
class CsNumberedNames {
public:
    explicit CsNumberedNames(const CString& path)
        : m_current(path), m_extension(GetFileExtension(path)),
          m_name(SplitNumber(RemoveFileExtension(path))) {}

    const CString& Current() const { return m_current; }

    void Next() {
        m_current = m_name.stem + '(' + std::to_string(m_name.number++) + ')';
        if (!m_extension.IsEmpty())
            m_current = AppendExtension(m_current, m_extension);
    }

private:
    CString m_current;
    CString m_extension;
    NumberedName m_name;
};

} // namespace

bool FileExists(const CString& path) {
    return GetFileStatus(path).has_value();
}

bool FileExistsByStatus(const CString& path) {
    return FileExists(path);
}

bool IsFolder(const CString& path) {
    return GetFileStatus(path).value_or(CFileStatus()).isFolder;
}

bool IsSymbolicLink(const CString& path) {
    std::error_code error;
    return fs::is_symlink(ToNativePath(path).value_or(fs::path()), error);
}

bool IsReadOnlyFile(const CString& path) {
    return GetFileStatus(path).value_or(CFileStatus()).isReadOnly;
}

std::uint64_t GetFileLength(const CString& path) {
    const CFileStatus status = GetFileStatus(path).value_or(CFileStatus());
    return status.isPlainFile ? status.size : 0;
}

bool IsSameFile(const CString& first, const CString& second) {
    std::error_code error;
    const bool same = fs::equivalent(ToNativePath(first).value_or(fs::path()),
                                     ToNativePath(second).value_or(fs::path()), error);
    if (error)
        throw CsFileException(static_cast<std::errc>(error.value()), first);
    return same;
}

CString GetFolderName(const CString& path) {
    const CString last = GetFileNameOfPath(path);
    if (!last.IsEmpty() && last != "." && !IsDriveRoot(path) && IsFolder(path))
        return FromNativePath(ToNativePath(path).value_or(fs::path()).filename());
    if (last == path)
        return path;

    const CString folder = path.Left(path.GetLength() - last.GetLength() - 1);
    CString name = GetFileNameOfPath(folder);
    if (name != folder)
        return name;
    const int colon = folder.ReverseFind(':');
    return colon < 0 ? path : folder.Mid(colon + 1);
}

CString MakeUniqueFileName(const CString& path) {
    for (CsNumberedNames names(path);; names.Next())
        if (!FileExists(names.Current()))
            return names.Current();
}

CString CommitUnderFreeName(CsFileWriter& writer, const CString& path, const CString& companion) {
    for (CsNumberedNames names(path);; names.Next()) {
        const CString& name = names.Current();
        const CString other = companion.IsEmpty() ? CString() : ChangeFileExtension(name, companion);
        if (!other.IsEmpty() && !CreateFileIfFree(other))
            continue;
        // The companion goes again unless the name is taken with it.
        CsScopeExit release([&] {
            if (!other.IsEmpty())
                std::ignore = RemoveFile(other);
        });
        if (writer.CommitIfFree(name)) {
            release.Dismiss();
            return name;
        }
    }
}

CString GetFileTypeName(const CString& path) {
    if (!FileExists(path))
        return {};
    return CString::FromQString(QMimeDatabase().mimeTypeForFile(PathToQString(path)).comment());
}

} // namespace kavina
