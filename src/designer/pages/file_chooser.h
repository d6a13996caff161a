#pragma once

#include "kavina/prompts.h"

namespace kavina {

class CRpDoc;

/// Asks for a file that a layout is to refer to, starting in the folder "Tisk". A file in that folder, or in
/// another where it will be looked for, is given by its bare name, so that the layout can move.
std::optional<CString> ChooseLayoutFile(const CRpDoc& document, std::vector<FileFilter> filters,
                                        std::vector<CString> otherFolders = {});

} // namespace kavina
