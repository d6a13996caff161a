/*
 * Covers the settings functions that keep typed values under a key and a name, and the INI class
 * with its parsing, changing and saving. The settings tests go through the file at
 * SettingsFilePath(), so what one call writes the next one reads from disk. The INI tests mostly
 * work on parsed text in memory and turn to a temporary folder where loading, limits or encoding
 * matter.
 */
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "support/child_process.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace kavina::test {
namespace {

TEST(Settings, AnyTextReadsBackExactly) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    // Line breaks, outer spaces, quotes, a percent sign and a text that looks like a stored number
    // would each be misread if written raw.
    for (const CString& text : std::vector<CString>{u8"SELECT \"Částka\"; -- 'a\\b', 5%41\r\n[x]\n",
                                                    "  padded ", "\"quoted\"", "dword:5", "", allBytes}) {
        // The value's name consists partly of INI syntax, so the name has to survive as well as
        // the text.
        ASSERT_TRUE(WriteRegistryString(kQueryKey, "[Query]=;", text));
        EXPECT_EQ(ReadRegistryString(CString(kQueryKey).Upper(), "[query]=;", "default"), text);
    }
}

TEST(Settings, AMissingValueOrOneOfTheOtherKindGivesTheDefault) {
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", 250), 250);
    // A text that looks like a number is still a text: the next read gives 250, not 100.
    ASSERT_TRUE(WriteRegistryString(kSettingsKey, "Grid", "100"));
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", 250), 250);
    ASSERT_TRUE(WriteRegistryDword(kSettingsKey, "GRID", -7));
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", 250), -7);
    EXPECT_EQ(ReadRegistryDword(kQueryKey, "Grid", 250), 250);
    // The number written as "GRID" took the place of the text "Grid", so reading it as a text
    // falls back to the empty default.
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "Grid"), "");
}

TEST(Settings, WhatTwoProcessesWriteAllSurvivesInAPrivateFile) {
    static constexpr int kCount = 25;
    const auto writeAll = [](const std::string& prefix) {
        return std::ranges::all_of(std::views::iota(0, kCount), [&](int index) {
            return WriteRegistryDword(kSettingsKey, prefix + std::to_string(index), index);
        });
    };
    // Both processes change the same file at the same time. If one saved a copy it had loaded
    // before the other's save, some of the 50 values would be lost.
    ChildProcess other([&] { return writeAll("b"); });
    ASSERT_TRUE(writeAll("a"));
    ASSERT_TRUE(other.Succeeded());

    for (int index = 0; index < kCount; ++index) {
        for (const char* prefix : {"a", "b"})
            EXPECT_EQ(ReadRegistryDword(kSettingsKey, prefix + std::to_string(index), -1), index);
    }
    EXPECT_EQ(fs::status(SettingsFilePath()).permissions(), fs::perms(0600));
}

TEST(Settings, AWriteKeepsLinesEditedByHandAndAFailedOneKeepsAll) {
    const std::string edited = "; Иван\n[Drives]\nC:=/home/Иван\n";
    WriteBytes(SettingsFilePath(), edited);
    ASSERT_TRUE(WriteRegistryDword(kSettingsKey, "ID", 1));
    EXPECT_TRUE(ReadBytes(SettingsFilePath()).starts_with(edited));

    // The text already in the file is longer than this limit, so the next save cannot finish. The
    // earlier value 1 must still be readable, which rules out cutting the old file short before
    // the new one is complete.
    const FileSizeLimit limit(10);
    EXPECT_FALSE(WriteRegistryDword(kSettingsKey, "ID", 2));
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "ID", 0), 1);
}

TEST(IniFile, ReadsValuesAsTheyStand) {
    // Section and key names are trimmed and compared without case, and the first of two equal keys
    // wins, so Rep1 gives "a;b,c\\d=e" and not "second". A semicolon starts a comment only at the
    // start of a line, not within a value.
    const CsIniFile ini = CsIniFile::Parse("[ Reports ]\r\n;Off=1\r\n Rep1 = a;b,c\\d=e \r\nREP1=second\r\n"
                                           "Quoted=\" x \"\r\nEmpty=\r\nN=-999 rest\r\nHex=0x1F\r\nWord=abc");
    EXPECT_EQ(ini.GetString("reports", "rep1"), "a;b,c\\d=e");
    EXPECT_EQ(ini.GetString("Reports", "Quoted"), " x ");
    // An empty text value counts as present and beats the default, whereas the same key read as a
    // number below gives the default 7.
    EXPECT_EQ(ini.GetString("Reports", "Empty", "default"), "");
    EXPECT_EQ(ini.GetString("Other", "Rep1", "default"), "default");
    // A number is read from the start of the value: "-999 rest" gives -999 and "0x1F" gives 31. A
    // word gives 0, and a key in a comment is not found.
    for (const auto& [key, number] :
         {std::pair{"N", -999}, {"Hex", 31}, {"Word", 0}, {"Empty", 7}, {";Off", 7}})
        EXPECT_EQ(ini.GetInt("Reports", key, 7), number) << key;
}

TEST(IniFile, SettingKeepsOtherLinesAndCannotAddAny) {
    CsIniFile ini = CsIniFile::Parse("; top\n[A]\nKey = 1\n; note\n\n[B]\nx=1\n");
    ini.SetInt("a", "KEY", 2);
    // The new key joins the end of its section's lines, before the blank line, and is quoted
    // because its leading space would otherwise be trimmed on reading.
    ini.SetString("A", "New", " padded");
    // The line break turns into one space, so the text cannot open a second [B] section.
    ini.SetString("C", "Title", "one\r\n[B]");
    EXPECT_EQ(ini.ToText(), "; top\n[A]\nKey=2\n; note\nNew=\" padded\"\n\n[B]\nx=1\n[C]\nTitle=one [B]\n");

    const TempFolder temp;
    EXPECT_EQ(CsIniFile::LoadForUpdate(temp / "none").ToText(), "");
    // An absent file may start out empty, but a path that exists and cannot be read, here the
    // folder itself, has to throw, or a later save would replace unknown content.
    EXPECT_THROW(CsIniFile::LoadForUpdate(temp / ""), CsFileException);
    // A file beyond the limit would take many times its size: it reads as none, and is not saved over.
    WriteBytes(temp / "large.ini", "[A]\nKey=1\n" + std::string(kIniFileLimit, ';'));
    EXPECT_EQ(CsIniFile::Load(temp / "large.ini").GetInt("A", "Key"), 0);
    EXPECT_THROW(CsIniFile::LoadForUpdate(temp / "large.ini"), CsFileException);
}

TEST(IniFile, ReadsUtf8AsUtf8AndOtherBytesAsCodePage1250AndSavesThemAlike) {
    const std::string utf8 = "[Document]\nTitle=P\u0159ehled tr\u017Eeb\n";
    // The literals are split because a hexadecimal escape takes in each hex digit that follows,
    // and the "e" would become part of it.
    const std::string cp1250 = "[Document]\nTitle=P\xF8"
                               "ehled tr\x9E"
                               "eb\n";
    const TempFolder temp;
    for (const auto& [bytes, author] : {std::pair{utf8, "Author=\u00DA\u010Detn\u00ED\n"},
                                        {"\xEF\xBB\xBF" + utf8, "Author=\u00DA\u010Detn\u00ED\n"},
                                        {cp1250, "Author=\xDA\xE8"
                                                 "etn\xED\n"}}) {
        SCOPED_TRACE(bytes);
        WriteBytes(temp / "a.ini", bytes);
        CsIniFile ini = CsIniFile::LoadForUpdate(temp / "a.ini");
        EXPECT_EQ(ini.GetString("Document", "Title"), CString(u8"Přehled tržeb"));
        ini.SetString("Document", "Author", u8"Účetní");
        ASSERT_TRUE(ini.Save(temp / "a.ini"));
        // The old bytes stay as they were, including a byte order mark, and the added line takes
        // the encoding found on loading. In code page 1250 "Ú" is thus the single byte DA.
        EXPECT_EQ(ReadBytes(temp / "a.ini"), bytes + author);
    }
}

} // namespace
} // namespace kavina::test
