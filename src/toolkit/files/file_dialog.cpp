#include "toolkit/files/file_dialog.h"

#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace kavina {

namespace {

constexpr const char* kAllFiles = "*.*";

bool NamesExtension(const FileFilter& filter, const CString& extension) {
    CString patterns = ';' + filter.pattern.Lower() + ';';
    patterns.Remove(' ');
    return patterns.Contains(";*." + extension.Lower() + ';');
}

bool NeedsExtension(const FileRequest& request, const FileChoice& choice, const CString& extension) {
    if (extension.IsEmpty() || GetFileNameOfPath(choice.path).Contains('.' + extension))
        return false;
    if (request.purpose == FileRequest::Purpose::Open && FileExists(choice.path))
        return false;
    const bool hasFilter = choice.filterIndex >= 0 && choice.filterIndex < std::ssize(request.filters);
    return !hasFilter || !NamesExtension(request.filters[choice.filterIndex], GetFileExtension(choice.path));
}

bool MayReplace(const CString& path) {
    const CString question = FormatResMessage(StringId::ConfirmOverwriteOlder, GetFileNameOfPath(path));
    return GetPrompts().Ask(question, PromptButtons::YesNo, Answer::No, MessageIcon::Question) == Answer::Yes;
}

} // namespace

int FindFileFilter(const std::vector<FileFilter>& filters, const CString& name) {
    const CString extension = GetFileExtension(name);
    const CString sought = extension.IsEmpty() ? CString(kAllFiles) : "*." + extension;
    int found = -1;
    for (int index = 0; index < std::ssize(filters); ++index) {
        if (filters[index].pattern == sought)
            return index;
        if (filters[index].pattern == kAllFiles)
            found = index;
    }
    return found;
}

std::optional<FileChoice> ShowFileDialog(FileRequest request) {
    CString extension;
    if (request.name.StartsWith(":"))
        extension = std::exchange(request.name, {}).Mid(1).TrimmedLeft(".");
    if (request.name.IsEmpty() && !IsFolder(request.folder)) {
        request.name = GetFileNameOfPath(request.folder);
        request.folder = request.folder.Left(request.folder.GetLength() - request.name.GetLength());
    }
    if (HasFileExtension(request.name))
        extension = GetFileExtension(request.name);
    if (request.filterIndex < 0)
        request.filterIndex = FindFileFilter(request.filters, "name." + extension);

    std::optional<FileChoice> choice = GetPrompts().ChooseFile(request);
    if (!choice || !NeedsExtension(request, *choice, extension))
        return choice;
    choice->path += '.' + extension;
    if (request.purpose == FileRequest::Purpose::Save && FileExists(choice->path) &&
        !MayReplace(choice->path))
        return {};
    return choice;
}

} // namespace kavina
