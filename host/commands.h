#pragma once

#include "command_line.h"

/// The subcommands. Each gives false after the library has shown why, or throws what is to be shown.
///
/// Those that open windows run in the program `kWindowProgram`, which is this one with QtWidgets linked in,
/// so that exporting and printing never load it: `kavina-report` hands them over to it (handover.cpp).

namespace kavina::host {

inline constexpr const char* kWindowProgram = "kavina-report-windows";

bool RunDesign(CsCommandLine& arguments);
bool RunExport(CsCommandLine& arguments);
bool RunPreview(CsCommandLine& arguments);
bool RunPrint(CsCommandLine& arguments);

} // namespace kavina::host
