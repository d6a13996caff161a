#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace kavina {

/// Reads the little-endian numbers of a file's bytes, as metafiles and bitmaps hold them. The bytes are
/// borrowed. A number that lies wholly or partly past the end reads as 0, as the missing fields of a cut
/// record do; no offset, however large, reads outside.
class CsLittleEndianReader {
public:
    explicit CsLittleEndianReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }

    std::uint8_t Byte(std::size_t at) const {
        return Has(at, 1) ? static_cast<std::uint8_t>(m_bytes[at]) : 0;
    }
    std::uint16_t Word(std::size_t at) const { return static_cast<std::uint16_t>(Unsigned(at, 2)); }
    std::int16_t Short(std::size_t at) const { return static_cast<std::int16_t>(Word(at)); }
    std::uint32_t Dword(std::size_t at) const { return Unsigned(at, 4); }
    std::int32_t Long(std::size_t at) const { return static_cast<std::int32_t>(Dword(at)); }
    float Float(std::size_t at) const { return std::bit_cast<float>(Dword(at)); }

    /// `length` bytes from `at`, or nothing when they are not all there.
    std::string_view Part(std::uint64_t at, std::uint64_t length) const {
        return at <= m_bytes.size() && length <= m_bytes.size() - at ? m_bytes.substr(at, length)
                                                                     : std::string_view();
    }
    /// The bytes from `at` to the end, or nothing past it.
    std::string_view From(std::size_t at) const {
        return at < m_bytes.size() ? m_bytes.substr(at) : std::string_view();
    }

private:
    bool Has(std::size_t at, std::size_t length) const {
        return at <= m_bytes.size() && length <= m_bytes.size() - at;
    }

    std::uint32_t Unsigned(std::size_t at, std::size_t length) const {
        if (!Has(at, length))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t index = length; index-- > 0;)
            value = (value << 8) | static_cast<std::uint8_t>(m_bytes[at + index]);
        return value;
    }

    std::string_view m_bytes;
};

} // namespace kavina
