/*
 * Asks for a file and shortens its path to the bare name when it lies in one of the folders that
 * will be searched.
 */
#include "designer/pages/file_chooser.h"

#include "engine/document.h"
#include "toolkit/files/file_dialog.h"
#include "toolkit/files/paths.h"

#include <algorithm>

namespace kavina {

std::optional<CString> ChooseLayoutFile(const CRpDoc& document, std::vector<FileFilter> filters,
                                        std::vector<CString> otherFolders) {
    const CString home = JoinPath(document.GetRootFolder(), "Tisk");
    const auto choice = ShowFileDialog({.folder = home, .filters = std::move(filters), .filterIndex = 0});
    if (!choice)
        return std::nullopt;
    otherFolders.push_back(home);
    // Folders may come with a closing backslash or in other letter case, so both differences are
    // ignored. A file in a subfolder does not match and keeps its full path.
    const bool searched = std::ranges::any_of(otherFolders, [&](const CString& folder) {
        return RemoveBackslash(folder).EqualsNoCase(GetFolderOfPath(choice->path));
    });
    return searched ? GetFileNameOfPath(choice->path) : choice->path;
}

} // namespace kavina
