/*
 * Finds an embedded file by name in a table built on the first call; an unknown name gives an
 * empty view.
 */
#include "resources/files.h"

#include <unordered_map>

namespace kavina {

std::string_view LoadResFile(std::string_view name) {
    using namespace std::string_view_literals;
    static const std::unordered_map<std::string_view, std::string_view> kFiles{
#include <embedded_files.inc>
    };
    const auto found = kFiles.find(name);
    return found == kFiles.end() ? ""sv : found->second;
}

} // namespace kavina
