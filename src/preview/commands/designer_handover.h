#pragma once

#include "platform/system/file_status.h"

/// Passing a host's layout to the designer, which runs as a program of its own.

namespace kavina {

class CRpDoc;

/// Leaves in the settings what the designer needs to show the same data, starts it and tells the host.
/// False after a failure that has been shown.
bool OpenLayoutInDesigner(const CRpDoc& document);

/// When the file that the designer would save was last written: the user's copy, once there is one.
std::optional<FileTime> GetLayoutFileTime(const CRpDoc& document);

} // namespace kavina
