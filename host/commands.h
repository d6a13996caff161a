#pragma once

#include "command_line.h"

/// The subcommands. Each gives false after the library has shown why, or throws what is to be shown.

namespace kavina::host {

bool RunDesign(CsCommandLine& arguments);
bool RunExport(CsCommandLine& arguments);
bool RunPreview(CsCommandLine& arguments);
bool RunPrint(CsCommandLine& arguments);

} // namespace kavina::host
