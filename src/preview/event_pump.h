#pragma once

#include <chrono>

namespace kavina {

/// Keeps the windows alive during long work, without letting them take most of the time.
class CsEventPump {
public:
    enum class Input { Deliver, Hold };

    explicit CsEventPump(Input input = Input::Deliver) : m_input(input) {}

    /// Handles the waiting events, unless it has only just done so.
    void Pump();
    /// The next Pump will.
    void MakeDue() { m_due = {}; }

private:
    Input m_input;
    std::chrono::steady_clock::time_point m_due;
};

} // namespace kavina
