/*
 * Assembles archive records byte by byte, independently of the archive class. All numbers pass
 * through one little-endian helper, and the larger pieces are joined from the smaller ones.
 */
#include "objects/support/records.h"

namespace kavina::test {

namespace {

// Puts the lowest byte first and drops what does not fit: 0x1234 in two bytes gives 34 12, and -1
// gives FF FF.
std::string LittleEndian(std::int64_t value, int size) {
    std::string bytes;
    for (int byte = 0; byte < size; ++byte)
        bytes += static_cast<char>(value >> 8 * byte);
    return bytes;
}

} // namespace

std::string Words(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += LittleEndian(value, 2);
    return bytes;
}

std::string Dwords(std::initializer_list<std::int64_t> values) {
    std::string bytes;
    for (const std::int64_t value : values)
        bytes += LittleEndian(value, 4);
    return bytes;
}

std::string Text(std::string_view bytes) {
    return static_cast<char>(bytes.size()) + std::string(bytes);
}

std::string NewClass(std::string_view name, int schema) {
    return Words({0xFFFF, schema, static_cast<int>(name.size())}) + std::string(name);
}

std::string ListOf(int count) {
    return Words({0}) + Dwords({count});
}

std::string FontRecord(std::string_view face, int height, int weight) {
    // Seven numbers take 28 bytes, which leaves 32 for the face name; resize fills the rest with
    // zeros or cuts a longer name.
    std::string bytes = Dwords({height, 0, 0, 0, weight, 0xEE000000, 0x12000000}) + std::string(face);
    bytes.resize(60);
    return bytes;
}

std::string CommonPart(int id, const CRect& pos, int shape) {
    return Words({4}) + Dwords({0}) + Text("") + Words({0}) + Dwords({id}) + Words({shape}) +
           Dwords({10, 10, pos.left, pos.top, pos.right, pos.bottom, 25, 25}) + Words({0}) + Dwords({0}) +
           Words({0}) + Dwords({0, 0x808080, 0});
}

} // namespace kavina::test
