/*
 * Exercises the translation between stored paths, which use drive letters, shares and backslashes,
 * and native ones. The first two tests fill the drive table and then look paths up in it, while
 * the others need no mapping. Results are judged by the translated path or by the bytes read
 * through it.
 */
#include "platform/system/file.h"
#include "platform/system/native_path.h"
#include "platform/system/settings.h"
#include "support/doc_blocks.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

TEST(NativePath, OpensAStoredPathThroughTheDriveTableUnderACyrillicHome) {
    const TempFolder temp;
    const ScopedVariable config("XDG_CONFIG_HOME", temp / "Иван/.config");
    WriteBytes(temp / "Иван/disk/data/sestavy/faktura.rkv", "layout");
    WriteBytes(temp / "Иван/secret", "outside");
    ASSERT_TRUE(MapDrive("c:", temp / "Иван/disk"));
    // The share points into the drive's own folder, so the same file answers to both stored paths.
    // Letter case and the trailing backslash differ from the lookups below.
    ASSERT_TRUE(MapDrive(R"(\\Server\Share\)", temp / "Иван/disk/data"));

    EXPECT_EQ(ReadWholeFile(R"(C:\Data\Sestavy\FAKTURA.rkv)"), "layout");
    EXPECT_EQ(ReadWholeFile(R"(\\server\share\sestavy/faktura.rkv)"), "layout");
    // The file does exist one level above the mapped folder, so the refusal comes from the climb
    // and not from a missing file.
    EXPECT_FALSE(TryReadWholeFile(R"(C:\..\secret)"));
    for (const CString path : {R"(D:\Data)", R"(\\other\share\x)", R"(\\server)", ""})
        EXPECT_FALSE(ToNativePath(path)) << path;
    // The explicit length 7 keeps the zero byte inside the text; without it the string would end
    // at "/tmp".
    EXPECT_FALSE(ToNativePath(std::string("/tmp\0/x", 7)));
}

TEST(NativePath, TheDriveTableOfTheArchitectureMapsADriveAndAShare) {
    WriteBytes(SettingsFilePath(), DocBlockText("docs/architecture.md", "ini"));
    EXPECT_EQ(ToNativePath(R"(c:\Tisk\Faktura.rkv)"), "/srv/accounting/Tisk/Faktura.rkv");
    EXPECT_EQ(ToNativePath(R"(\\Server\Share\Data)"), "/mnt/share/Data");
    EXPECT_FALSE(ToNativePath(R"(D:\Tisk)"));
}

TEST(NativePath, TakesTheExactNameThenTheOnlyOneThatDiffersInCase) {
    const TempFolder temp;
    for (const char* name : {"ab", "AB", "Účty/x"})
        WriteBytes(temp / name, name);

    EXPECT_EQ(ReadWholeFile(temp / "AB"), "AB");
    // "Ab" matches neither name exactly and both without regard to case, so no choice is made.
    EXPECT_FALSE(TryReadWholeFile(temp / "Ab"));
    // The existing folder is found despite its case, while the last part names nothing on disk and
    // keeps its spelling.
    EXPECT_EQ(ToNativePath(temp / "" + CString(u8"úČTY\\Nový")), temp.Path() / "Účty/Nový");
}

TEST(NativePath, AnyNativeNameSurvivesTheRoundTrip) {
    for (const std::string name :
         {"/none/Žluťoučký €", "/none/日本😀é̃", "/none/\xFF\xC5", "/none/a\\b:*?", "/none/\u0081D0", "c:"})
        EXPECT_EQ(ToNativePath(FromNativePath(name)), name);
    EXPECT_EQ(FromNativePath("/Žluť"), CString(u8"/Žluť"));
}

TEST(NativePath, AnEscapeCannotSpellADotOrASlash) {
    const CString dot = kPathEscape + CString("2E");
    // Decoded, the text would be "../x"; neither character may appear.
    const std::string native = *ToNativePath(dot + dot + kPathEscape + "2Fx");
    EXPECT_EQ(native.find_first_of("./"), std::string::npos) << native;
}

} // namespace
} // namespace kavina::test
