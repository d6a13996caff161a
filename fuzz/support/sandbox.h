#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kavina::fuzz {

/// The private folder that every fuzz program gets before its first input: home, settings and temporary files
/// live below it, so no input can reach the user's own files. It is removed when the program ends.
const std::filesystem::path& SandboxFolder();

/// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// Replaces the file with the bytes, and aborts when they cannot be written.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace kavina::fuzz
