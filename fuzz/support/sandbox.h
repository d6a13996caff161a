#pragma once

#include <filesystem>

namespace kavina::fuzz {

/// The private folder that every fuzz program gets before its first input: home, settings and temporary files
/// live below it, so no input can reach the user's own files. It is removed when the program ends.
const std::filesystem::path& SandboxFolder();

} // namespace kavina::fuzz
