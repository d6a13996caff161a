#pragma once

#include <functional>

namespace kavina {

/// Gives what `work` gives. A CsException that it throws becomes a message of the error processor, unless the
/// user has been told already, and false.
bool ReportingErrors(const std::function<bool()>& work);

} // namespace kavina
