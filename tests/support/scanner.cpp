/*
 * Gives tests expected values that come from outside programs: zbarimg reads pictures, Python
 * computes CRCs, and basenc with xz unpacks payloads. No state is kept between calls.
 */
#include "support/scanner.h"

#include "support/files.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kavina::test {

std::vector<std::string> ScanCodes(const std::string& picture) {
    std::istringstream lines(
        RunProgram({"zbarimg", "--quiet", "--nodbus", "-Sean2.enable", "-Sean5.enable", picture}).output);
    std::vector<std::string> codes;
    for (std::string line; std::getline(lines, line);)
        codes.push_back(line);
    // Sorting frees callers from the order in which zbarimg happens to find the codes.
    std::ranges::sort(codes);
    return codes;
}

std::string WithQrCrc(const std::string& text) {
    const char* crc = "import sys, zlib; print('CRC32:%08X*' % zlib.crc32(sys.stdin.buffer.read()), end='')";
    return text + OutputOf({"python3", "-c", crc}, {.input = text});
}

std::string DecodePayBySquare(std::string payload) {
    // Base32 text must fill groups of eight: 13 characters get three '=', while 16 get none,
    // thanks to the outer remainder.
    payload.append((8 - payload.size() % 8) % 8, '=');
    const std::string bytes = OutputOf({"basenc", "--base32hex", "-d"}, {.input = payload});
    EXPECT_EQ(bytes.substr(0, 2), FromHex("0000"));

    // The stream has no end marker, so `xz` needs a header that tells its length.
    const std::string header = FromHex("5D 00000200") + bytes.substr(2, 2) + std::string(6, '\0');
    // Two length bytes and six zeros form the header's eight-byte little-endian size; the
    // compressed data starts at offset 4.
    const std::string checked = OutputOf({"xz", "--format=lzma", "-d"}, {.input = header + bytes.substr(4)});
    const std::string record = checked.substr(4);
    const char* crc =
        "import sys, zlib; sys.stdout.buffer.write(zlib.crc32(sys.stdin.buffer.read()).to_bytes(4, 'little'))";
    EXPECT_EQ(checked.substr(0, 4), OutputOf({"python3", "-c", crc}, {.input = record}));
    return record;
}

} // namespace kavina::test
