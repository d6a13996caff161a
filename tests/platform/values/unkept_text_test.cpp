/*
 * Checks the search for the first character that code page 1250 would not give back, in UTF-8 and
 * in UTF-16 text.
 */
#include "platform/values/unkept_text.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

TEST(UnkeptText, NamesTheFirstCharacterThatTheCodePageChanges) {
    // A byte that is not sound UTF-8 is reported as kUnkeptByte plus its value, so FF cannot be
    // taken for the character U+00FF. For a malformed sequence it is the first byte.
    const std::pair<std::string, std::optional<char32_t>> cases[] = {
        {"Žluťoučký kůň, 10 €", std::nullopt},
        {"a\xC2\xAD"
         "b",
         std::nullopt}, // the soft hyphen is in the code page
        {"\xEF\xBB\xBF"
         "a",
         U'\uFEFF'},
        {"a\xE2\x80\x8B"
         "b\xE2\x80\xAE",
         U'\u200B'},
        {"\xD0\xB4", U'\u0434'},
        {"\xF0\x9F\x98\x80", U'\U0001F600'},
        {"a\xE2\x80\xA8", U'\u2028'},
        {"a\xFF"
         "b",
         kUnkeptByte + 0xFF},
        {"\xC3", kUnkeptByte + 0xC3},
        {"\xED\xA0\x80", kUnkeptByte + 0xED},
    };
    for (const auto& [text, unkept] : cases)
        EXPECT_EQ(FindUnkeptCharacter(text), unkept) << testing::PrintToString(text);

    EXPECT_EQ(FindUnkeptCharacter(u"Žába"), std::nullopt);
    EXPECT_EQ(FindUnkeptCharacter(u"a\U0001F600"), U'\U0001F600');
    // A high surrogate without its partner is reported as it stands.
    EXPECT_EQ(FindUnkeptCharacter(std::u16string_view(u"a\xD83D")), 0xD83D);
}

} // namespace
} // namespace kavina
