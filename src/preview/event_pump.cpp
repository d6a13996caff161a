/*
 * Lets waiting events in between slices of long work; a call that comes before the slice is over
 * returns at once.
 */
#include "preview/event_pump.h"

#include <QCoreApplication>

namespace kavina {

void CsEventPump::Pump() {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kWorkSlice{25};

    if (Clock::now() < m_due)
        return;
    QCoreApplication::processEvents(m_input == Input::Hold ? QEventLoop::ExcludeUserInputEvents
                                                           : QEventLoop::AllEvents);
    // Counting from the end of the handling gives the work its full 25 ms even after slow events.
    m_due = Clock::now() + kWorkSlice;
}

} // namespace kavina
