#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kavina::zip {

/// The traditional PKWARE stream cipher. One object serves one entry, in one direction.
class Cipher {
public:
    /// Random bytes and a check byte, which lead an entry's data.
    static constexpr std::size_t kHeaderSize = 12;

    explicit Cipher(std::string_view password);

    void Encrypt(std::span<char> bytes);
    void Decrypt(std::span<char> bytes);

private:
    char NextKeyByte() const;
    void Absorb(char plain);

    std::array<std::uint32_t, 3> m_keys{0x12345678, 0x23456789, 0x34567890};
};

} // namespace kavina::zip
