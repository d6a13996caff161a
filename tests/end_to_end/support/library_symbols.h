#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kavina::test {

/// What the library offers a host, demangled: the symbols of default visibility that it defines. The rest
/// that it exports are protected, for the window module.
std::vector<std::string> HostSymbols(const std::filesystem::path& library);

} // namespace kavina::test
