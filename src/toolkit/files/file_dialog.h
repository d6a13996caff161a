#pragma once

#include "kavina/prompts.h"

namespace kavina {

/// Lets the person choose a file, through the installed prompts. Nothing means cancelled.
///
/// The name ":pdf" is no name but the default extension. Without a name, `folder` may be a whole path.
/// A chosen name that lacks the extension of the offered one gets it, unless it is an existing file to open
/// or suits the chosen filter; the person is asked before that longer name replaces a file.
std::optional<FileChoice> ShowFileDialog(FileRequest request);

/// The first filter whose pattern is exactly "*." and the name's extension, as the case is, else the last
/// one for "*.*", else -1. A filter that holds the pattern in a list is not chosen.
int FindFileFilter(const std::vector<FileFilter>& filters, const CString& name);

} // namespace kavina
