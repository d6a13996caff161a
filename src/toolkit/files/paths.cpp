/*
 * Works on path text alone, in two styles chosen by the first character: text that starts with "/"
 * is split at both slashes and joined with "/", while other text normally uses the backslash for
 * both. The small helpers at the top hold that choice, so a change there reaches joining, trimming
 * and splitting alike. NormalizePath does the cleaning, and the drive, root and combining
 * functions run their input through it before they look at its parts. No state is kept between
 * calls.
 */
#include "toolkit/files/paths.h"

#include "platform/system/native_path.h"
#include "platform/values/cp1250.h"
#include "toolkit/text/text.h"

#include <QByteArray>

#include <cstdlib>

namespace kavina {

namespace {

constexpr std::string_view kBothSlashes = "\\/";

bool HasSlashRoot(const CString& path) {
    return path[0] == '/';
}

// Looks only at the second character, so "C:dir" and "1:x" both count. It is also asked about
// empty and one-character text, and so relies on CString accepting an index past the end.
bool HasDrive(const CString& path) {
    return path[1] == ':';
}

std::string_view SeparatorsOf(const CString& path, bool slashes = false) {
    return slashes || HasSlashRoot(path) ? kBothSlashes : "\\";
}

int FindLastSeparator(const CString& path, bool slashes) {
    const std::size_t found = path.View().find_last_of(SeparatorsOf(path, slashes));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// Both slashes count here whatever the path's style, so the dot in "a.b/c" (dot at 1, separator at
// 3) starts no extension.
int FindExtensionDot(const CString& path) {
    const int dot = path.ReverseFind('.');
    return dot > FindLastSeparator(path, true) ? dot : -1;
}

// Each component is cleaned only after the split, since MakeValidFileName would turn the
// separators themselves into "_". It would do the same to a drive's colon, so the caller must take
// the drive off first.
CString CleanComponents(const CString& path, std::string_view separators, char separator) {
    CString cleaned;
    for (const CString& part : CsText::SplitEx(path, CString(separators), {.dropEmpty = true})) {
        if (!cleaned.IsEmpty())
            cleaned += separator;
        cleaned += MakeValidFileName(part);
    }
    return cleaned;
}

CString WithSeparator(CString path, char from, char to) {
    path.Replace(from, to);
    return path;
}

// Escapes stand for bytes, not characters, so the text is decoded in its native encoding and
// converted back only when all the bytes are there.
CString PercentDecode(const CString& text) {
    const QByteArray encoded = QByteArray::fromStdString(ToNativeText(text));
    return FromNativeText(QByteArray::fromPercentEncoding(encoded).toStdString());
}

} // namespace

CString RemoveBackslash(const CString& path) {
    const CString trimmed = path.TrimmedRight(SeparatorsOf(path));
    return trimmed.IsEmpty() && HasSlashRoot(path) ? "/" : trimmed;
}

CString AppendBackslash(const CString& path) {
    return path.TrimmedRight(SeparatorsOf(path)) + (HasSlashRoot(path) ? '/' : '\\');
}

CString JoinPath(const CString& folder, const CString& name) {
    return folder.IsEmpty() ? CString() : AppendBackslash(folder) + name;
}

CString CombinePath(const CString& folder, const CString& name) {
    const CString cleanFolder = NormalizePath(folder);
    // Below the root "/" the name is part of a path in which both slashes separate.
    const bool bothSeparate = HasSlashRoot(folder) && !HasSlashRoot(name);
    // With folder "/home" the name "a/b" becomes "a\b" here, is cleaned part by part and ends as
    // "/home/a/b"; with folder "C:\data" its slash is an invalid character and the result is
    // "C:\data\a_b". Trimming the backslashes makes a network name relative before the test for an
    // absolute one.
    CString cleanName = NormalizePath(bothSeparate ? WithSeparator(name, '/', '\\') : name).TrimmedLeft("\\");
    if (IsAbsolutePath(cleanName))
        cleanName.Clear();
    if (cleanFolder.IsEmpty() || cleanName.IsEmpty())
        return cleanFolder + cleanName;
    return JoinPath(cleanFolder, HasSlashRoot(folder) ? WithSeparator(cleanName, '\\', '/') : cleanName);
}

CString NormalizePath(const CString& path) {
    if (HasSlashRoot(path))
        return '/' + CleanComponents(path, kBothSlashes, '/');
    const CString rest = path.TrimmedLeft("\\");
    // A drive comes out as letter, colon and backslash, so "C:" gives "C:\" and "C:dir" gives
    // "C:\dir"; GetPathWithoutDrive counts on those three characters.
    const CString cleaned = HasDrive(rest) ? rest.Left(2) + '\\' + CleanComponents(rest.Mid(2), "\\", '\\')
                                           : CleanComponents(rest, "\\", '\\');
    // The test needs the original path, as rest has lost its leading backslashes. Two bare
    // backslashes clean to nothing and must not come back as a prefix without a server.
    return IsNetworkPath(path) && !cleaned.IsEmpty() ? "\\\\" + cleaned : cleaned;
}

CString AppendExtension(const CString& name, const CString& extension) {
    return name + '.' + extension;
}

CString GetFileExtension(const CString& path) {
    const int dot = FindExtensionDot(path);
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

bool HasFileExtension(const CString& path) {
    return !GetFileExtension(path).IsEmpty();
}

bool FileExtensionIs(const CString& path, const CString& extension) {
    return GetFileExtension(path).EqualsNoCase(extension);
}

CString RemoveFileExtension(const CString& path) {
    const int dot = FindExtensionDot(path);
    return dot < 0 ? path : path.Left(dot);
}

CString RemoveFileExtensionIf(const CString& path, const CString& extension) {
    return FileExtensionIs(path, extension) ? RemoveFileExtension(path) : path;
}

CString ChangeFileExtension(const CString& path, const CString& extension) {
    return AppendExtension(RemoveFileExtension(path), extension);
}

CString GetFolderOfPath(const CString& path, bool slashes) {
    const int separator = FindLastSeparator(path, slashes);
    if (separator < 0)
        return {};
    if (HasSlashRoot(path))
        return path.Left(std::max(separator, 1));
    if (separator == 0)
        return path;
    return slashes ? WithSeparator(path.Left(separator), '/', '\\') : path.Left(separator);
}

CString GetFileNameOfPath(const CString& path, bool slashes) {
    return path.Mid(FindLastSeparator(path, slashes) + 1);
}

CString GetDriveLetter(const CString& path) {
    const CString normal = NormalizePath(path);
    return HasDrive(normal) ? normal.Left(1) : CString();
}

CString GetPathWithoutDrive(const CString& path) {
    const CString normal = NormalizePath(path);
    if (HasSlashRoot(normal))
        return normal.Mid(1);
    return HasDrive(normal) ? normal.Mid(3) : normal.TrimmedLeft("\\");
}

std::vector<CString> SplitPath(const CString& path) {
    return CsText::Split(path, CString(kBothSlashes)).Items();
}

int GetPathDepth(const CString& path) {
    return static_cast<int>(SplitPath(path).size());
}

CString MakeValidFileName(const CString& text) {
    CString name = text;
    name.Replace('/', '_');
    for (const char reserved : kReservedInPathText)
        name.Replace(reserved, '_');
    return name;
}

CString MakeValidFileNameNoSpaces(const CString& text, const CString& replacement) {
    CString name = text;
    name.Replace(" ", replacement);
    return MakeValidFileName(name);
}

CString QuotePath(const CString& text) {
    return text.GetLength() >= 2 && text.StartsWith("\"") && text.EndsWith("\"") ? text : '"' + text + '"';
}

bool IsAbsolutePath(const CString& path) {
    return HasSlashRoot(path) || path[0] == '\\' || HasDrive(path);
}

bool IsPlainFileName(const CString& name) {
    return !name.IsEmpty() && name != "." && name != ".." && std::ranges::none_of(name, [](char c) {
        return c == '/' || c == '\\' || c == ':' || cp1250::IsControl(c);
    });
}

bool IsNetworkPath(const CString& path) {
    return path.StartsWith("\\\\") && path[2] != '\\';
}

// True for "/", for "C:" and for a lone "\", which normalizes to nothing; the test for an absolute
// path keeps empty text out.
bool IsDriveRoot(const CString& path) {
    return IsAbsolutePath(path) && GetPathWithoutDrive(path).IsEmpty();
}

bool PathStartsWith(const CString& path, const CString& prefix) {
    if (!IsAbsolutePath(path) || !IsAbsolutePath(prefix))
        return false;
    // The root "/" looks like any separator, so a second occurrence of such a prefix means nothing.
    if (HasSlashRoot(path))
        return WithSeparator(path, '\\', '/').Lower().StartsWith(WithSeparator(prefix, '\\', '/').Lower()) &&
               HasSlashRoot(prefix);
    // Characters are compared, not components, so "C:\data2" starts with "C:\data", while
    // "C:\a\C:\a" fails for the prefix "C:\a" because of the second occurrence.
    const CString text = path.Lower();
    const CString start = prefix.Lower();
    return text.StartsWith(start) && text.Find(start, start.GetLength()) < 0;
}

bool WildcardMatch(const CString& text, const CString& pattern) {
    // Only the latest "*" ever needs to take more text, which keeps a hostile pattern cheap.
    int textAt = 0;
    int patternAt = 0;
    // The pattern position after the latest "*", or -1 before one is met; starText is where that
    // star's share of the text ends for now. With "abcbd" and "a*bd" the first "b" matches, "d"
    // fails on "c", and the star grows from nothing to "b" and then "bc", after which "bd" fits.
    int afterStar = -1;
    int starText = 0;
    while (textAt < text.GetLength()) {
        if (pattern[patternAt] == '*') {
            afterStar = ++patternAt;
            starText = textAt;
        } else if (patternAt < pattern.GetLength() &&
                   (pattern[patternAt] == '?' || pattern[patternAt] == text[textAt])) {
            ++patternAt;
            ++textAt;
        } else if (afterStar >= 0) {
            patternAt = afterStar;
            textAt = ++starText;
        } else {
            return false;
        }
    }
    const CString rest = pattern.Mid(patternAt);
    return rest.IsEmpty() || rest == "*";
}

CString UrlToPath(const CString& url) {
    constexpr std::string_view kScheme = "file:";
    if (!url.Lower().View().starts_with(kScheme))
        return {};
    // Decoded before the host and drive are looked for, so an escaped colon or slash counts like a
    // plain one.
    CString path = PercentDecode(url.Mid(kScheme.size()));
    // The last slash of the prefix is kept: "///home/a" gives "/home/a", and "///C:/x" gives
    // "/C:/x", which the drive test below turns into "C:\x".
    for (const CString localHost : {"///", "//localhost/"}) {
        if (path.Lower().StartsWith(localHost))
            path = path.Mid(localHost.GetLength() - 1);
    }
    if (const CString rest = path.TrimmedLeft("/"); HasDrive(rest) && cp1250::IsLetter(rest[0]))
        return WithSeparator(rest, '/', '\\');
    return path.StartsWith("//") ? WithSeparator(path, '/', '\\') : path;
}

CString PathToUrl(const CString& path, bool unescape) {
    if (path.IsEmpty())
        return {};
    const CString slashed = WithSeparator(path, '\\', '/');
    // The network test must come first, as such a path is absolute too: "\\server\x" already
    // brings its two slashes and takes just "file:". "C:\x" needs three, and "/x" brings the third
    // itself.
    const char* start = IsNetworkPath(path) || !IsAbsolutePath(path) ? "file:"
                        : HasDrive(path)                             ? "file:///"
                                                                     : "file://";
    if (unescape)
        return start + slashed;
    return start + CString(QByteArray::fromStdString(ToNativeText(slashed))
                               .toPercentEncoding("/:!$'()*+,;=@")
                               .toStdString());
}

CString ExpandEnvironmentPath(const CString& path) {
    CString expanded;
    for (int position = 0; position < path.GetLength(); ++position) {
        // For an unknown name only the first "%" is copied and the scan goes on right behind it,
        // so its closing "%" can open the next name, as in "%X%HOME%" with X unset. Inserted
        // values are not scanned again.
        const int close = path[position] == '%' ? path.Find('%', position + 1) : -1;
        const char* value =
            close < 0 ? nullptr : std::getenv(path.Mid(position + 1, close - position - 1).ToUtf8().c_str());
        if (value) {
            expanded += FromNativeText(value);
            position = close;
        } else {
            expanded += path[position];
        }
    }
    return expanded;
}

CString GetShortPath(const CString& path) {
    return path;
}

} // namespace kavina
