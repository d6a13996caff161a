#include "toolkit/files/file_search.h"

#include "platform/system/native_path.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/text.h"

namespace fs = std::filesystem;

namespace kavina {

namespace {

bool MaskFinds(const CString& mask, const CString& name) {
    const CString pattern = mask.Lower();
    const CString text = name.Lower();
    return WildcardMatch(text, pattern) ||
           (pattern.EndsWith(".*") && !text.Contains('.') && WildcardMatch(text + '.', pattern));
}

std::vector<FolderEntry> EntriesOf(const CString& folder, const CString& mask = "*") {
    return ListFolder(folder, mask).value_or(std::vector<FolderEntry>());
}

void Collect(const CString& folder, const CsList<CString>& masks, const FindOptions& options,
             std::vector<CString>& found) {
    for (const FolderEntry& entry : EntriesOf(folder)) {
        const auto matches = [&](const CString& mask) { return WildcardMatch(entry.name, mask); };
        if (entry.isFolder ? options.includeFolders : std::ranges::any_of(masks, matches))
            found.push_back(options.fullPaths ? entry.path : entry.name);
        if (entry.isFolder && !entry.isLink && options.recurse)
            Collect(entry.path, masks, options, found);
    }
}

} // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const CString& folder, const CString& mask) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(ToNativePath(folder).value_or(fs::path()), error), end;
         !error && entry != end; entry.increment(error)) {
        const CString name = FromNativePath(entry->path().filename());
        std::error_code ignored;
        if (MaskFinds(mask, name))
            entries.push_back(
                {name, JoinPath(folder, name), entry->is_directory(ignored), entry->is_symlink(ignored)});
    }
    if (error)
        return std::nullopt;
    std::ranges::sort(entries, [](const FolderEntry& left, const FolderEntry& right) {
        const int order = left.name.CompareNoCase(right.name);
        return order == 0 ? left.name < right.name : order < 0;
    });
    return entries;
}

std::vector<CString> FindFiles(const CString& folder, const CString& masks, const FindOptions& options) {
    std::vector<CString> found;
    if (const CsList<CString> list = CsText::SplitEx(masks, ";,", {.dropEmpty = true}); !list.IsEmpty())
        Collect(folder, list, options, found);
    return found;
}

std::vector<CString> FindFilesByMaskList(const CString& folder, const std::vector<CString>& masks,
                                         bool recurse) {
    std::vector<CString> found;
    for (const CString& mask : masks) {
        for (const FolderEntry& entry : EntriesOf(folder, mask)) {
            if (!entry.isFolder)
                found.push_back(entry.path);
            else if (recurse && !entry.isLink)
                std::ranges::move(FindFilesByMaskList(entry.path, masks, true), std::back_inserter(found));
        }
    }
    return found;
}

int CountFilesInTree(const CString& folder) {
    int count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(ToNativePath(folder).value_or(fs::path()), error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        count += entry->is_regular_file(ignored) ? 1 : 0;
    }
    return error ? 0 : count;
}

} // namespace kavina
