#pragma once

#include "support/sandbox.h"

namespace kavina::test {

/// While it lives, the process's C locale writes a decimal comma, as it does in a Czech host.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();

private:
    TempFolder m_folder;
    ScopedVariable m_searchPath{"LOCPATH", m_folder.Path()};
    std::string m_previous;
};

} // namespace kavina::test
