#pragma once

#include "support/files.h"

#include <optional>
#include <string>

namespace kavina::test {

/// Gives the test process a home, settings and temporary folder of its own, and no display unless
/// `kDesktopVariable` names one. Settings and user data are emptied before each test, so tests may share a
/// process.
class Sandbox {
public:
    /// An X display, such as ":5", on which the windows of the test process appear.
    static constexpr const char* kDesktopVariable = "KAVINA_TEST_DESKTOP";

    Sandbox();

private:
    TempFolder m_root;
};

/// Sets an environment variable, or unsets it, until the object goes.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace kavina::test
