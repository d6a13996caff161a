/*
 * Follows an export's file name from the settings to the disk, through overwrite modes, ISDOC
 * companions, default folders, prompts and the settings sheet. The tests run the fixture's
 * Export() and compare its status with the folder, the settings and the recorded prompts; the one
 * for default names calls ChoosePdfFile alone and exports nothing.
 */
#include "output/pdf/export_fixture.h"
#include "output/pdf/output_file.h"
#include "support/sandbox.h"
#include "toolkit/files/paths.h"

namespace kavina::test {
namespace {

using enum PdfExportStatus;
using enum PdfOverwriteMode;

using PdfOutputFile = PdfExportFixture;

// The free name is taken as the file is committed; a companion ISDOC name is taken with it, as an empty file.
TEST_F(PdfOutputFile, FollowsTheOverwriteMode) {
    struct Case {
        const char* name;
        PdfOverwriteMode mode;
        bool isdoc;
        const char* chosen;
        bool appends = false;
    };
    // The order matters, as each case meets the files of those before it. With an ISDOC companion
    // even Overwrite moves on to a free number: a.pdf and a(2).pdf exist by then, so a(3).pdf is
    // taken. For b.pdf the old b.isdoc alone is enough to give b(2).pdf. Append to a missing file
    // starts a new one.
    const Case cases[] = {
        {"a", Overwrite, false, "a.pdf"},       {"new.PDF", Append, false, "new.PDF"},
        {"a.pdf", Append, true, "a.pdf", true}, {"a.pdf", NeverOverwrite, false, "a(2).pdf"},
        {"a.pdf", Overwrite, true, "a(3).pdf"}, {"b.pdf", NeverOverwrite, true, "b(2).pdf"},
        {"new.txt", Ask, false, "new.txt.pdf"},
    };
    for (const char* name : {"a(2).isdoc", "b.isdoc"})
        WriteBytes(folder / name, "old");
    ASSERT_EQ(Export(), Ok);
    for (const Case& c : cases) {
        // Assigns the whole struct, so nothing carries over from the last case. "stale" must be
        // gone after the export, as File names a file only when pages were appended to it.
        SCOPED_TRACE(c.chosen);
        *settings = {.FileName = folder / c.name,
                     .AlwaysAsk = false,
                     .OverwriteMode = c.mode,
                     .File = "stale",
                     .IsdocFile = c.isdoc};
        // Counted before the export, which adds one page: a.pdf has 1 and must end with 2.
        const std::size_t pages = c.appends ? PdfPageTexts(folder / c.chosen).size() + 1 : 1;
        ASSERT_EQ(Export(), Ok);
        EXPECT_EQ(settings->FileName, folder / c.chosen);
        EXPECT_EQ(settings->File, c.appends ? settings->FileName : "");
        EXPECT_EQ(PdfPageTexts(folder / c.chosen).size(), pages);
        if (c.isdoc && !c.appends) {
            EXPECT_EQ(ReadBytes(RemoveFileExtension(settings->FileName).ToUtf8() + ".isdoc"), "");
        }
    }
    EXPECT_EQ(ReadBytes(folder / "a(2).isdoc"), "old");
    EXPECT_TRUE(prompts.questions.empty() && prompts.fileRequests.empty());
}

/// A fresh home has no desktop, and gets none made.
TEST_F(PdfOutputFile, DefaultsToAValidNameOnTheDesktopOrAtHome) {
    const TempFolder home;
    const ScopedVariable homeVariable("HOME", home.Path());
    // Left set, this variable could bring in a desktop folder from configuration outside the fresh
    // home.
    const ScopedVariable configVariable("XDG_CONFIG_HOME", std::nullopt);
    for (const bool desktop : {false, true}) {
        if (desktop)
            std::filesystem::create_directory(home / "Desktop");
        // The first round's choice would otherwise stand as the name for the second.
        settings->FileName.Clear();
        // Both kinds of slash become underscores, so the title cannot lead out of the folder.
        ASSERT_EQ(ChoosePdfFile(*settings, "../Kniha 1\\2025"), Ok);
        const std::string expected = desktop ? home / "Desktop" : home.Path().string();
        EXPECT_EQ(settings->FileName, JoinPath(expected, ".._Kniha 1_2025.pdf"));
        EXPECT_EQ(std::filesystem::exists(home / "Desktop"), desktop);
    }
}

TEST_F(PdfOutputFile, AsksBeforeOverwritingAndThenForAnotherName) {
    WriteBytes(file, "old");
    settings->OverwriteMode = Ask;
    settings->FileName = folder / "a";
    // No answer and no chosen file are prepared, so the question is followed by a request for
    // another name, and that ends the export.
    EXPECT_EQ(Export(), Cancelled);
    EXPECT_THAT(prompts.questions,
                testing::ElementsAre(u8"Soubor " + CString(file) + u8" již existuje. Chcete ho přepsat?"));
    EXPECT_EQ(prompts.fileRequests.at(0).name, "a.pdf");

    prompts.chosenFile = folder / "b";
    EXPECT_EQ(Export(), Ok);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_THAT(folder.Files(), testing::ElementsAre("a.pdf", "b.pdf"));

    settings->FileName = file;
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(Export(), Ok);
    ExpectSoundPdf(file);
}

TEST_F(PdfOutputFile, AsksAboutTheNameThatTheExtensionCompletes) {
    // The dialog adds no extension to a name with a dot, and asks only about the name as typed.
    const std::string existing = folder / "Faktura c. 12.pdf";
    WriteBytes(existing, "old");
    settings->AlwaysAsk = true;
    prompts.chosenFile = folder / "Faktura c. 12";
    prompts.answers = {Answer::No};
    EXPECT_EQ(Export(), Cancelled);
    EXPECT_THAT(prompts.questions, testing::ElementsAre(u8"Soubor " + CString(existing) +
                                                        u8" již existuje. Chcete ho přepsat?"));
    EXPECT_EQ(ReadBytes(existing), "old");

    prompts.answers = {Answer::Yes};
    EXPECT_EQ(Export(), Ok);
    ExpectSoundPdf(existing);

    // The recorded questions add up over exports, so the old ones have to go before none can be
    // expected.
    prompts.questions.clear();
    prompts.chosenFile = folder / "Faktura c. 13";
    EXPECT_EQ(Export(), Ok);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_THAT(folder.Files(), testing::ElementsAre("Faktura c. 12.pdf", "Faktura c. 13.pdf"));
}

TEST_F(PdfOutputFile, TheSettingsSheetMayChangeOrCancelTheExport) {
    struct Sheet : IPrompts {
        bool EditPdfSettings(tsPdfExportSettings& edited) override {
            EXPECT_EQ(edited.OverwriteMode, Overwrite);
            edited.Text = "KOPIE";
            edited.Rotation = 0;
            return confirm;
        }
        bool confirm = false;
    } sheet;
    // Declared after the sheet and so destroyed before it, which keeps the installed prompts from
    // outliving their object.
    const CsScopedPrompts installed(sheet);
    settings->OpenSettings = settings->AlwaysAsk = true;
    settings->OverwriteMode = Ask;
    EXPECT_EQ(Export(), Cancelled);
    EXPECT_TRUE(folder.Files().empty());

    sheet.confirm = true;
    // The cancelled round has already run the sheet's edits, so clearing the text ties the "KOPIE"
    // found below to the confirmed round.
    settings->Text.Clear();
    ASSERT_EQ(Export(), Ok);
    EXPECT_THAT(PdfPageTexts(file).at(0), testing::HasSubstr("KOPIE"));
}

} // namespace
} // namespace kavina::test
