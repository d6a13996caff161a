#pragma once

#include "kavina/cstring.h"

#include <cstdint>

namespace kavina {

/// The CRC-32 of zip and zlib, continued over further bytes. It starts from 0.
std::uint32_t UpdateCrc32(std::uint32_t crc, std::string_view bytes);

/// Without `hostOrder` the result is in network byte order.
std::uint32_t Crc32OfString(const CString& text, bool hostOrder);

} // namespace kavina
