/*
 * Encrypts and decrypts bytes in place with three running 32-bit keys. The constructor absorbs the
 * password, and after that each byte is XORed with a key byte and its plain form absorbed, so data
 * must pass through in stream order.
 */
#include "toolkit/zip/format/cipher.h"

#include <zlib.h>

namespace kavina::zip {

namespace {

constexpr std::uint32_t kMultiplier = 134775813;

std::uint32_t CrcStep(std::uint32_t crc, std::uint32_t byte) {
    static const z_crc_t* const table = get_crc_table();
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

} // namespace

Cipher::Cipher(std::string_view password) {
    for (const char byte : password)
        Absorb(byte);
}

void Cipher::Encrypt(std::span<char> bytes) {
    for (char& byte : bytes) {
        // The keys advance on the plain byte, so it is kept before the XOR overwrites it.
        const char plain = byte;
        byte ^= NextKeyByte();
        Absorb(plain);
    }
}

void Cipher::Decrypt(std::span<char> bytes) {
    for (char& byte : bytes) {
        byte ^= NextKeyByte();
        Absorb(byte);
    }
}

char Cipher::NextKeyByte() const {
    const std::uint32_t seed = (m_keys[2] & 0xFFFF) | 2;
    return static_cast<char>((seed * (seed ^ 1)) >> 8);
}

void Cipher::Absorb(char plain) {
    m_keys[0] = CrcStep(m_keys[0], static_cast<unsigned char>(plain));
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * kMultiplier + 1;
    m_keys[2] = CrcStep(m_keys[2], m_keys[1] >> 24);
}

} // namespace kavina::zip
