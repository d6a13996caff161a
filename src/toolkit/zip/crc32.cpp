#include "toolkit/zip/crc32.h"

#include <QtEndian>

#include <zlib.h>

namespace kavina {

std::uint32_t UpdateCrc32(std::uint32_t crc, std::string_view bytes) {
    // zlib takes a null pointer for a request to start anew.
    return bytes.empty() ? crc : crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

std::uint32_t Crc32OfString(const CString& text, bool hostOrder) {
    const std::uint32_t crc = UpdateCrc32(0, text.View());
    return hostOrder ? crc : qToBigEndian(crc);
}

} // namespace kavina
