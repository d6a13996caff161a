#pragma once

#include <string_view>

namespace kavina {

/// The bytes of a file below `src/resources/files/`, all of which are built into the library:
/// `LoadResFile("icons/print.svg")`. Empty when there is no such file. They stay valid for good.
std::string_view LoadResFile(std::string_view name);

} // namespace kavina
