/*
 * Builds a WMF in memory: the records come first, since the header states the size of the whole.
 */
#include "support/metafiles.h"

#include <cstdint>
#include <initializer_list>
#include <random>

namespace kavina::test {

std::string WmfOfLines(int lines, unsigned seed) {
    std::string records;
    const auto record = [&](std::uint16_t function, std::initializer_list<std::int16_t> parameters) {
        const auto put = [&](std::uint32_t value, int bytes) {
            for (int at = 0; at < bytes; ++at)
                records += static_cast<char>((value >> (8 * at)) & 0xFF);
        };
        // A record states its size in 16-bit words, lowest byte first: two for the size, one for
        // the function, then the parameters. A line with two parameters takes 5.
        put(3 + static_cast<std::uint32_t>(parameters.size()), 4);
        put(function, 2);
        for (const std::int16_t parameter : parameters)
            put(static_cast<std::uint16_t>(parameter), 2);
    };
    constexpr std::uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kMoveTo = 0x0214,
                            kLineTo = 0x0213;
    record(kSetWindowOrg, {0, 0});
    record(kSetWindowExt, {1000, 1000});
    record(kMoveTo, {0, 0});
    std::minstd_rand random(seed);
    // A braced list is evaluated from left to right, so the same seed gives the same lines.
    for (int line = 0; line < lines; ++line)
        record(kLineTo,
               {static_cast<std::int16_t>(random() % 1000), static_cast<std::int16_t>(random() % 1000)});
    record(0, {});
    // The header takes 18 bytes. With no lines the records take 36, so this is 27 words.
    const auto words = static_cast<std::uint32_t>((18 + records.size()) / 2);
    std::string header("\1\0\x09\0\0\x03", 6);
    for (int at = 0; at < 4; ++at)
        header += static_cast<char>((words >> (8 * at)) & 0xFF);
    header += std::string("\0\0\x10\0\0\0\0\0", 8);
    return header + records;
}

} // namespace kavina::test
