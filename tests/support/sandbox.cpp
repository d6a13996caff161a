/*
 * Points the environment of the test process, and so of the programs it starts, at private
 * folders. A listener clears the settings and data folders before each test, so that none sees
 * what another left there. ScopedVariable changes a single variable for a while.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace kavina::test {

namespace {

// No value removes the variable, which is not the same as setting it to an empty string.
void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

class FolderCleaner : public testing::EmptyTestEventListener {
public:
    explicit FolderCleaner(std::vector<fs::path> folders) : m_folders(std::move(folders)) {}

    void OnTestStart(const testing::TestInfo&) override {
        for (const fs::path& folder : m_folders)
            fs::remove_all(folder);
    }

private:
    std::vector<fs::path> m_folders;
};

} // namespace

// mkdtemp gives the root to its owner alone. Others get only the right to pass through, not to
// list it.
Sandbox::Sandbox() {
    // Servers that refuse to run as root must still reach their folders below this one.
    fs::permissions(m_root.Path(), fs::perms::others_exec, fs::perm_options::add);
    for (const char* name : {"home", "tmp", "run"})
        fs::create_directory(m_root / name);
    // XDG requires that only the owner has access to the runtime folder.
    fs::permissions(m_root / "run", fs::perms::owner_all);

    SetVariable("HOME", m_root / "home");
    // The root was made before this, so it lies in the outer temporary folder, while a later
    // TempFolder lands inside it.
    SetVariable("TMPDIR", m_root / "tmp");
    SetVariable("XDG_RUNTIME_DIR", m_root / "run");
    SetVariable("XDG_CONFIG_HOME", m_root / "home/.config");
    SetVariable("XDG_DATA_HOME", m_root / "home/.local/share");
    SetVariable("XDG_CACHE_HOME", m_root / "home/.cache");
    SetVariable("CUPS_SERVER", m_root / "run/cups.sock");
    // A test that lays out windows on a real desktop names its X display so, for a child test program.
    const char* desktop = std::getenv(kDesktopVariable);
    SetVariable("QT_QPA_PLATFORM", desktop ? "xcb" : "offscreen");
    SetVariable("LC_ALL", "C.UTF-8");
    SetVariable("DISPLAY", desktop ? std::optional<std::string>(desktop) : std::nullopt);
    SetVariable("WAYLAND_DISPLAY", std::nullopt);

    // GoogleTest takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(
        new FolderCleaner({m_root / "home/.config", m_root / "home/.local/share"}));
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name)) {
    // Copied before the change, as setenv may invalidate the pointer.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    SetVariable(m_name, value);
}

ScopedVariable::~ScopedVariable() {
    // A variable that was not set before is removed again.
    SetVariable(m_name, m_previous);
}

} // namespace kavina::test
