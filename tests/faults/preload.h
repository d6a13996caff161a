#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kavina::test {

/// The variables that preload `library` into a program started with them. A program built with sanitizers
/// tolerates a preloaded library only when told so, and is.
inline std::vector<std::pair<std::string, std::string>> PreloadVariables(const char* library) {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions =
        (given != nullptr && *given != '\0' ? std::string(given) + ":" : "") + "verify_asan_link_order=0";
    return {{"LD_PRELOAD", library}, {"ASAN_OPTIONS", sanitizerOptions}};
}

} // namespace kavina::test
