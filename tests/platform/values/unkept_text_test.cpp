#include "kavina/cstring.h"
#include "platform/values/unkept_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>

namespace kavina {
namespace {

TEST(UnkeptText, NamesTheFirstCharacterThatTheCodePageChanges) {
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
    EXPECT_EQ(FindUnkeptCharacter(std::u16string_view(u"a\xD83D")), 0xD83D);
}

// Whatever the text, a character is named exactly when reading it into the code page and back changes it.
TEST(UnkeptText, AgreesWithTheConversion) {
    std::mt19937 random(39);
    std::uniform_int_distribution<char32_t> anyCharacter(1, 0x10FFFF);
    std::uniform_int_distribution<char32_t> nearTheCodePage(0x80, 0x2200);
    for (int count = 0; count < 2000; ++count) {
        std::u32string characters;
        for (int index = 0; index < 4; ++index) {
            const char32_t character = index % 2 ? anyCharacter(random) : nearTheCodePage(random);
            characters += character >= 0xD800 && character < 0xE000 ? U'?' : character;
        }
        std::string text = QString::fromStdU32String(characters).toStdString();
        if (count % 2)
            text.erase(random() % text.size(), 1);
        EXPECT_EQ(!FindUnkeptCharacter(text), CString::FromUtf8(text).ToUtf8() == text)
            << testing::PrintToString(text);
    }
}

} // namespace
} // namespace kavina
