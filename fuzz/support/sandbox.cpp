/*
 * Gives the process a throwaway folder tree and points its environment there, through one static
 * object whose constructor builds the tree and whose destructor deletes it. The accessor hands out
 * the root of that tree. The two file helpers do not depend on it and work on whatever path they
 * get.
 */
#include "support/sandbox.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace kavina::fuzz {

namespace {

class Sandbox {
public:
    Sandbox() {
        // The system's temporary folder is looked up before TMPDIR changes below; mkdtemp then
        // overwrites the X's in this string.
        std::string pattern = (fs::temp_directory_path() / "kavina-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_root = pattern;
        for (const char* name : {"home", "tmp", "run"})
            fs::create_directory(m_root / name);
        fs::permissions(m_root / "run", fs::perms::owner_all);
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "home/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "home/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "home/.cache").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }

    ~Sandbox() {
        // With an error code, file errors are reported here instead of thrown out of a destructor.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
};

// Made before main, so that nothing the target initialises can see the real home.
const Sandbox sandbox;

} // namespace

const fs::path& SandboxFolder() {
    return sandbox.m_root;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here reveals write errors that the stream's destructor would swallow; a failed open
    // shows here too.
    if (!file.flush())
        std::abort();
}

} // namespace kavina::fuzz
