#pragma once

#include <functional>

namespace kavina {

/// What the user is told when memory runs out. The work stops where it is, so that no file is replaced by
/// one that it could not finish.
inline constexpr const char8_t* kOutOfMemoryText = u8"Na dokončení práce není dost paměti.";

/// Gives what `work` gives. A CsException that it throws, or running out of memory, becomes a message of the
/// error processor, unless the user has been told already, and false.
bool ReportingErrors(const std::function<bool()>& work);

} // namespace kavina
