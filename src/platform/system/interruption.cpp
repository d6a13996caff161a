/*
 * Keeps one process-wide flag, which is only ever raised, for long work to poll.
 */
#include "platform/system/interruption.h"

#include <atomic>

namespace kavina {
namespace {

std::atomic<bool> g_requested = false;
// A lock taken in a signal handler could deadlock.
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void RequestInterruption() noexcept {
    g_requested = true;
}

bool IsInterruptionRequested() noexcept {
    return g_requested;
}

} // namespace kavina
