#pragma once

/// A request that the process stop what it is doing, as a signal makes it. It cannot be taken back.
namespace kavina {

/// Safe in a signal handler and on any thread.
void RequestInterruption() noexcept;
bool IsInterruptionRequested() noexcept;

} // namespace kavina
