#pragma once

#include "kavina/cstring.h"

#include <optional>
#include <vector>

/// Listing folders. Entries come sorted by name, ignoring case. A search never enters a folder through a
/// symbolic link, and nothing here throws.
namespace kavina {

struct FolderEntry {
    CString name;
    CString path;          ///< The folder as given, joined with the name.
    bool isFolder = false; ///< Also for a link to a folder.
    bool isLink = false;
};

/// The entries that the mask finds; nothing when the folder cannot be read. The mask has "*" and "?" and
/// ignores case, and "*.*" also finds names without a dot.
std::optional<std::vector<FolderEntry>> ListFolder(const CString& folder, const CString& mask = "*");

struct FindOptions {
    bool fullPaths = false;
    bool recurse = false;
    bool includeFolders = false; ///< Folders are not tested against the masks.
};

/// The files whose names match, by WildcardMatch, one of the masks that ";" or "," separate.
std::vector<CString> FindFiles(const CString& folder, const CString& masks, const FindOptions& options = {});

/// Full paths, mask by mask as in ListFolder. Only a folder that a mask finds is entered.
std::vector<CString> FindFilesByMaskList(const CString& folder, const std::vector<CString>& masks,
                                         bool recurse);

/// 0 when any part of the tree cannot be read.
int CountFilesInTree(const CString& folder);

} // namespace kavina
