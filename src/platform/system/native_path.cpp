/*
 * Turns path text into native paths and back. SplitRoot parts the root from the names, looking up
 * drives and shares in the table that MapDrive fills; ToNativePath then walks the names from that
 * root and checks each against the disc, so the result depends on what exists at that moment. The
 * way back asks the disc nothing and only converts the text.
 */
#include "platform/system/native_path.h"

#include "platform/system/file_error.h"
#include "platform/system/settings.h"
#include "platform/values/cp1250.h"

#include <QString>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr const char* kDriveTableKey = "Drives";

using Names = std::vector<CString>;

Names SplitNames(const CString& path) {
    Names names;
    for (int start = 0; start < path.GetLength();) {
        const int found = path.FindOneOf("\\/", start);
        const int end = found < 0 ? path.GetLength() : found;
        if (end > start)
            names.push_back(path.Mid(start, end - start));
        start = end + 1;
    }
    return names;
}

/// ".." never leads out of a drive, although the folder that stands for it has a parent.
Names WithoutDots(std::span<const CString> names) {
    // "a\..\..\b" leaves just "b", since the second ".." finds nothing to remove.
    Names result;
    for (const CString& name : names) {
        if (name == "..") {
            if (!result.empty())
                result.pop_back();
        } else if (name != ".") {
            result.push_back(name);
        }
    }
    return result;
}

struct RootedPath {
    fs::path root;
    Names names;
};

std::optional<RootedPath> OnDrive(const CString& prefix, std::span<const CString> names) {
    const CString folder = ReadRegistryString(kDriveTableKey, prefix);
    if (!folder.StartsWith("/"))
        return std::nullopt;
    return RootedPath{ToNativeText(folder), WithoutDots(names)};
}

std::optional<RootedPath> SplitRoot(const CString& path) {
    // "C:x" and "C:\x" mean the same, as a drive has no current folder here.
    if (path[1] == ':' && cp1250::IsLetter(path[0]))
        return OnDrive(path.Left(2), SplitNames(path.Mid(2)));

    Names names = SplitNames(path);
    // Backslashes only: "//server/share" is a path from "/". "\\server\share\a" looks up
    // "\\server\share" and leaves "a".
    if (path.StartsWith("\\\\")) {
        if (names.size() < 2)
            return std::nullopt;
        return OnDrive("\\\\" + names[0] + '\\' + names[1], std::span(names).subspan(2));
    }
    // Here ".." stays, for the file system to resolve through any links.
    return RootedPath{path[0] == '/' || path[0] == '\\' ? "/" : "", std::move(names)};
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // The link itself is asked about, so a dangling one still exists; a failed query counts as
    // absent.
    return fs::exists(fs::symlink_status(path, error));
}

std::optional<fs::path> FindOnlyMatch(const fs::path& folder, const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    if (wanted.contains(QChar::ReplacementCharacter))
        return std::nullopt; // Not UTF-8: unequal names would compare equal.

    std::optional<fs::path> match;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        fs::path candidate = entry->path().filename();
        if (wanted.compare(QString::fromStdString(candidate.native()), Qt::CaseInsensitive) != 0)
            continue;
        // With both "Readme" and "README" there, "readme" matches neither, and the caller keeps it
        // as written.
        if (match)
            return std::nullopt;
        match = std::move(candidate);
    }
    return match;
}

} // namespace

std::optional<fs::path> ToNativePath(const CString& path) {
    // System calls would end the path at a zero byte and reach another file.
    if (path.IsEmpty() || path.Contains('\0'))
        return std::nullopt;
    const std::optional<RootedPath> rooted = SplitRoot(path);
    if (!rooted)
        return std::nullopt;

    fs::path native = rooted->root;
    for (const CString& name : rooted->names) {
        const std::string exact = ToNativeText(name);
        // Each name is sought in the folder already resolved: with "/data/a.txt" on disc,
        // "/Data/A.TXT" becomes that path. Below a missing folder, names stay as written. No name
        // can hold "/", or "/=" might drop the path built so far.
        native /= Exists(native / exact) ? fs::path(exact) : FindOnlyMatch(native, exact).value_or(exact);
    }
    return native;
}

fs::path RequireNativePath(const CString& path) {
    std::optional<fs::path> native = ToNativePath(path);
    if (!native)
        throw CsFileException(std::errc::no_such_file_or_directory, path);
    return std::move(*native);
}

CString FromNativePath(const fs::path& path) {
    return FromNativeText(path.native(), EscapeReserved::Yes);
}

QString PathToQString(const CString& path) {
    return QString::fromStdString(ToNativePath(path).value_or(fs::path()).native());
}

CString PathFromQString(const QString& nativePath) {
    return FromNativePath(nativePath.toStdString());
}

QString PathForDisplay(const CString& path) {
    return QString::fromStdString(ToNativeText(path));
}

bool MapDrive(const CString& prefix, const fs::path& folder) {
    // OnDrive accepts only folders that start with "/", and looks up "C:", so "C:\" is trimmed to
    // that.
    return folder.is_absolute() &&
           WriteRegistryString(kDriveTableKey, prefix.TrimmedRight("\\/"), FromNativePath(folder));
}

} // namespace kavina
