#pragma once

#include <type_traits>
#include <utility>

namespace kavina {

/// Gives a flag or counter a value until the scope ends, however it ends.
template <typename T>
class [[nodiscard]] CsScopedValue {
public:
    CsScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_previous(std::exchange(variable, std::move(value))) {}
    ~CsScopedValue() { m_variable = std::move(m_previous); }
    CsScopedValue(const CsScopedValue&) = delete;
    CsScopedValue& operator=(const CsScopedValue&) = delete;

private:
    T& m_variable;
    T m_previous;
};

/// Runs an action when the scope ends. The action must not throw.
template <typename Action>
class [[nodiscard]] CsScopeExit {
public:
    explicit CsScopeExit(Action action) : m_action(std::move(action)) {}
    ~CsScopeExit() {
        if (m_armed)
            m_action();
    }
    CsScopeExit(const CsScopeExit&) = delete;
    CsScopeExit& operator=(const CsScopeExit&) = delete;

    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

/// Deleter for an object of a C library: `std::unique_ptr<sqlite3, CsFreeWith<sqlite3_close>>`.
template <auto Free>
struct CsFreeWith {
    void operator()(auto* object) const { Free(object); }
};

} // namespace kavina
