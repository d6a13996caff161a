/*
 * Exports short reports into a temporary folder and judges the files from outside, with pdfinfo,
 * qpdf and searches in the bytes. A typical test changes the shared settings, calls Export with
 * its own drawings or the default page, and reads back the path to which its exports go. The first
 * tests look at information, page order and PDF/A, the next at passwords and permissions, and the
 * last at failures, after which the file from before must still stand. One test needs no export
 * and compares two date formatters.
 */
#include "faults/sweeps.h"
#include "kavina/pdf_editing.h"
#include "output/pdf/export_fixture.h"
#include "output/pdf/metadata.h"
#include "output/support/pdf_samples.h"
#include "support/sandbox.h"
#include "toolkit/text/format.h"

#include <ranges>

namespace kavina::test {
namespace {

using enum PdfExportStatus;
using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using PdfA = tsPdfExportSettings::enPdfAVersion;

using PdfDocument = PdfExportFixture;
using PdfDocumentSlow = PdfExportFixture;

TEST_F(PdfDocument, HasItsInformationViewAndPaper) {
    // Units are fiftieths of a millimetre: 10500 by 14850 is 210 by 297 mm, which pdfinfo gives as
    // 595.276 by 841.89 points.
    paper.size = {10500, 14850};
    settings->HostUserName = u8"Jiří Dvořák";
    // HostUserName wins over this when both are set.
    settings->Author = "unused";
    settings->Subject = u8"Září (2025)";
    settings->Creator = u8"Účto";
    settings->Thumbnails = true;
    settings->Zoom = PdfZoom::FitWidth;
    // A version out of range falls back, here to PDF 1.5.
    settings->PdfVersion = -1;
    ASSERT_EQ(Export(), Ok);
    const std::string information = OutputOf({"pdfinfo", "-enc", "UTF-8", file});
    // The rows are regular expressions: " +" takes up the padding, and the dots around 2025 stand
    // for the parentheses, which would otherwise form a group.
    for (const char* row :
         {"Title: +Účetní deník", "Author: +Jiří Dvořák", "Subject: +Září .2025.", "Creator: +Účto",
          "Producer: +BRELANDIX Report using PoDoFo - ", "595.276 x 841.89 pts", "PDF version: +1.5"})
        EXPECT_THAT(information, ContainsRegex(row));
    EXPECT_THAT(PdfObjectsText(file),
                AllOf(HasSubstr("/PageMode /UseThumbs"), HasSubstr("/PageLayout /OneColumn"),
                      Not(HasSubstr("/Metadata"))));
}

TEST_F(PdfDocument, KeepsManyPagesInOrder) {
    std::vector<Drawing> pages;
    // The full stop ends the number, so that page 1 is not found in the text of page 10.
    for (int i = 0; i < 600; ++i)
        pages.push_back(Words("page " + std::to_string(i) + '.'));
    ASSERT_EQ(Export(pages), Ok);
    ExpectSoundPdf(file);
    const std::vector<std::string> texts = PdfPageTexts(file);
    ASSERT_EQ(texts.size(), pages.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_THAT(texts[i], HasSubstr("page " + std::to_string(i) + '.'));
}

TEST_F(PdfDocument, EmbedsItsFontsInTheOrderInWhichThePagesFirstUseThem) {
    // Faces made in one order and first used in the other: no address may decide how the file reads.
    const std::vector<const char*> faces = {"Arial", "Times New Roman", "DejaVu Sans Mono"};
    for (const char* face : faces)
        CFont({.lfFaceName = face}).GetFace();
    std::vector<Drawing> pages;
    for (const char* face : std::views::reverse(faces))
        pages.push_back(Words("Faktura", CFont({.lfFaceName = face})));
    ASSERT_EQ(Export(pages), Ok);
    const std::string bytes = ReadBytes(file);
    // An embedded subset is named with a tag and a plus sign before the font name. The Liberation
    // fonts take the place of Arial and Times New Roman.
    const auto at = [&](const std::string& name) { return bytes.find('+' + name); };
    EXPECT_LT(at("DejaVuSansMono"), at("LiberationSerif"));
    EXPECT_LT(at("LiberationSerif"), at("LiberationSans"));
    // npos is the greatest position, so a missing LiberationSans would pass the comparison above.
    EXPECT_NE(at("LiberationSans"), std::string::npos);
}

TEST_F(PdfDocument, DeclaresItsKindOfPdfA) {
    // With PdfA1b set, a version of None or an unknown 7 falls back to part 1. Only conformance A
    // needs a tagged file, hence the one true.
    const std::tuple<PdfA, const char*, bool> cases[] = {
        {PdfA::A2b, "pdfaid:part='2' pdfaid:conformance='B'", false},
        {PdfA::A3b, "pdfaid:part='3' pdfaid:conformance='B'", false},
        {PdfA::A2a, "pdfaid:part='2' pdfaid:conformance='A'", true},
        {PdfA::None, "pdfaid:part='1' pdfaid:conformance='B'", false},
        {PdfA{7}, "pdfaid:part='1' pdfaid:conformance='B'", false},
    };
    settings->PdfA1b = true;
    settings->Keywords = u8"daň & <clo>";
    for (const auto& [version, claim, marked] : cases) {
        settings->PdfAVersion = version;
        ASSERT_EQ(Export(), Ok);
        EXPECT_THAT(ReadBytes(file), AllOf(HasSubstr(claim), HasSubstr(">daň &amp; &lt;clo&gt;<"),
                                           HasSubstr(">Ucetni denik<")));
        const std::string objects = PdfObjectsText(file);
        // An ICC profile has acsp in its header, so this shows that the colour profile itself is
        // in the file.
        EXPECT_THAT(objects, AllOf(HasSubstr("/S /GTS_PDFA1"), HasSubstr("acsp")));
        EXPECT_EQ(objects.find("/Marked true") != std::string::npos, marked) << claim;
        EXPECT_EQ(test::AskQpdf(file, "[type(i).__name__ for i in root['/OutputIntents']]"), "['dict']");
    }
}

TEST(PdfMetadata, BothDateFormsTellTheSameLocalTime) {
    // POSIX counts zones westward, so XYZ-2 lies two hours east. The moment tested is 01:46:40
    // UTC, which makes 03:46:40 there and 20:46:40 of the day before in XYZ5.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"XYZ-2", "2001-09-09T03:46:40+02:00", "D:20010909034640+02'00'"},
        {"XYZ5", "2001-09-08T20:46:40-05:00", "D:20010908204640-05'00'"},
        {"XYZ-5:30", "2001-09-09T07:16:40+05:30", "D:20010909071640+05'30'"},
    };
    for (const auto& [zone, xmp, pdf] : cases) {
        const ScopedVariable variable("TZ", zone);
        EXPECT_EQ(FormatXmpDate(1'000'000'000), xmp);
        EXPECT_EQ(FormatPdfDate(1'000'000'000), pdf);
    }
    // The C library keeps the last zone it read, so it must read TZ again once the variable has
    // its old value, or later tests would run in a foreign zone.
    tzset();
}

TEST_F(PdfDocumentSlow, PassesPreflightAsPdfA1b) {
    settings->PdfA1b = true;
    settings->PdfAVersion = PdfA::A1b;
    settings->PdfVersion = 7;
    settings->HostUserName = u8"Jiří";
    // PDF/A-1 asks that the document information and the XMP metadata agree, and accents, an
    // ampersand and a line end are written differently in the two.
    settings->Subject = u8"Daňový doklad & příloha\r\n";
    settings->Keywords = u8"září";
    settings->Creator = u8"Účto";
    settings->Text = "KOPIE";
    const Drawing graphics = [](CDC& dc) {
        // PDF/A-1 forbids transparency, so this half-opaque picture has to come out without any
        // for the file to pass.
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 0, 0, 128));
        dc.DrawImage(picture, {100, -100, 900, -900});
        dc.SelectObject(CBrush{BrushStyle::Hatched, 0, Hatch::DiagonalCross});
        dc.Ellipse({1000, -100, 2000, -900});
    };
    const CString text = u8"Příliš žluťoučký kůň: 1\u00A0234,50 €";
    ASSERT_EQ(Export({Words(text), graphics, Words(text, CFont({.lfFaceName = "URW Bookman"}))}), Ok);
    ExpectPdfA1b(file);
}

TEST_F(PdfDocument, EncryptsWithTheKeyLengthAndPermissionsAsked) {
    settings->Encrypt = true;
    settings->UserPassword = "open";
    settings->OwnerPassword = "own";
    settings->Permissions = kPdfPrint | kPdfAnnotate;
    settings->PdfA1b = true;
    for (const int bits : {40, 128}) {
        SCOPED_TRACE(bits);
        settings->KeyLength = bits;
        ASSERT_EQ(Export(), Ok);
        ExpectSoundPdf(file, "open");
        EXPECT_THAT(PdfPageTexts(file, "open"), ElementsAre(HasSubstr("Faktura")));
        EXPECT_THAT(OutputOf({"qpdf", "--json", "--json-key=encrypt", "--password=own", file}),
                    AllOf(HasSubstr("\"bits\": " + std::to_string(bits)), HasSubstr("\"method\": \"RC4\""),
                          HasSubstr("\"ownerpasswordmatched\": true"), HasSubstr("\"printlow\": true"),
                          HasSubstr("\"printhigh\": false"), HasSubstr("\"extract\": false"),
                          HasSubstr("\"modifyannotations\": true")));
        EXPECT_THAT(PdfObjectsText(file, "open"),
                    AllOf(HasSubstr("pdfaid:part='1'"), HasSubstr("(Ucetni denik)"),
                          HasSubstr("/OutputConditionIdentifier (sRGB IEC61966-2.1)")));
        // The title is readable above only through the password; in the raw bytes neither the
        // information nor the XMP metadata may show it.
        EXPECT_THAT(ReadBytes(file), Not(HasSubstr("Ucetni")));
    }
}

/// Each permission stands alone, whether the file is exported encrypted or encrypted afterwards; printing at
/// high quality needs printing as well.
TEST_F(PdfDocument, GrantsEachPermissionAloneAsAReaderUnderstandsIt) {
    const std::pair<int, std::string> cases[] = {
        {0, "[]"},
        {kPdfPrint, "['printlow']"},
        {kPdfPrint | kPdfPrintHighQuality, "['printhigh', 'printlow']"},
        {kPdfPrintHighQuality, "[]"},
        {kPdfModify, "['modifyother']"},
        {kPdfCopy, "['extract']"},
        {kPdfAnnotate, "['modifyannotations']"},
        {kPdfFillForms, "['modifyforms']"},
        {kPdfAccessibility, "['accessibility']"},
        {kPdfAssemble, "['modifyassembly']"},
    };
    settings->Encrypt = true;
    settings->UserPassword = "open";
    settings->OwnerPassword = "own";
    settings->KeyLength = 128;
    const std::string later = folder / "later.pdf";
    for (const auto& [permissions, granted] : cases) {
        SCOPED_TRACE(permissions);
        settings->Permissions = permissions;
        ASSERT_EQ(Export(), Ok);
        // Which opens the file with the owner's password and writes it anew.
        ASSERT_EQ(EncryptPdfFile(file, tsPdfEncryptSettings::Create(settings), later),
                  PdfEncryptResult::Done);
        for (const std::string& pdf : {file, later})
            EXPECT_EQ(AskQpdf(pdf, "sorted(k for k, v in j['encrypt']['capabilities'].items() if v)", "open"),
                      granted)
                << pdf;
    }
}

TEST_F(PdfDocument, NeedsTheUserPasswordAlsoWithoutAnOwnerPassword) {
    settings->Encrypt = true;
    settings->UserPassword = "open";
    ASSERT_EQ(Export(), Ok);
    EXPECT_THAT(RunProgram({"qpdf", "--check", file}).errors, HasSubstr("invalid password"));
    EXPECT_THAT(OutputOf({"pdfinfo", "-enc", "UTF-8", "-upw", "open", file}), HasSubstr("Účetní deník"));
}

TEST_F(PdfDocument, ALostPasswordFailsAnEncryptedExportUntilItIsSetAgain) {
    settings->LostUserPassword = "AAAA";
    settings->Encrypt = true;
    EXPECT_EQ(Export(), CannotCreate);
    // A refused export leaves not even an empty or temporary file.
    EXPECT_THAT(folder.Files(), testing::IsEmpty());
    // A new password is enough: LostUserPassword keeps its value.
    settings->UserPassword = "new";
    EXPECT_EQ(Export(), Ok);
}

TEST_F(PdfDocument, AnUnwritablePathIsNamedForWhoeverEndsTheExport) {
    settings->FileName = folder / "missing/a.pdf";
    CsPdfExport pdf(reportName);
    pdf.SetSettings(settings);
    // A page may be refused once the file cannot be created; the loop goes on like a caller that
    // looks at the status only at the end.
    for (int page = 0; page < 3; ++page)
        if (CDC* dc = pdf.StartPage(paper))
            Words("1")(*dc);
    pdf.EndDocument();
    EXPECT_EQ(pdf.GetStatus(), CannotCreate);
    EXPECT_THAT(pdf.GetErrorMessage().ToUtf8(),
                StartsWith("Nepovedlo se vytvořit nebo přepsat soubor " + folder / "missing/a.pdf"));
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(PdfDocument, AFailedOrAbandonedExportKeepsTheOldFile) {
    const auto expectOldFile = [&] {
        // The exact listing also catches a temporary file left behind.
        EXPECT_THAT(folder.Files(), ElementsAre("a.pdf"));
        EXPECT_EQ(ReadBytes(file), "old");
    };
    WriteBytes(file, "old");
    // The short one fails as it is closed, the long one among its pages.
    for (const std::size_t pages : {1, 1500}) {
        const FileSizeLimit limit(1000);
        EXPECT_EQ(Export(std::vector(pages, Words("x"))), WriteFailed);
        expectOldFile();
    }
    EXPECT_EQ(Export({}), WriteFailed);
    {
        // Destroyed with two pages started and EndDocument not called, it must not touch the old
        // file.
        CsPdfExport abandoned(reportName);
        abandoned.SetSettings(settings);
        ASSERT_TRUE(abandoned.StartPage(paper) && abandoned.StartPage(paper));
    }
    expectOldFile();

    settings->OverwriteMode = PdfOverwriteMode::Append;
    EXPECT_EQ(Export(), CannotCreate); // The old file is no PDF.
    EXPECT_EQ(settings->FileName, file);
    expectOldFile();
}

TEST_F(PdfDocument, EveryFailedChangeOfAFileOfManyBlocksIsReportedAndKeepsTheOldFile) {
    std::vector<Drawing> pages;
    for (int page = 0; page < 400; ++page) {
        CString text;
        // The numbers jump about, word 9 of page 0 being 942561 and word 10 47287, so the 120000
        // of them compress badly and the file fills many blocks. The greatest sum, about 34
        // million, fits an int.
        for (int word = 0; word < 300; ++word)
            text += FormatInvariant("%d ", (page * 7919 + word * 104729) % 1000003);
        pages.push_back(Words(text));
    }
    WriteBytes(file, "old");
    const std::vector<std::filesystem::path> folders{folder.Path(), std::filesystem::temp_directory_path()};
    PdfExportStatus status = Ok;
    // Leaves the status outside the lambda, where the check after a failed run reads it.
    const auto save = [&] { return (status = Export(pages)) == Ok; };
    const int runs = SweepFailures(folders, FailingInProcess(folders, save),
                                   [&](auto&) { EXPECT_TRUE(status == WriteFailed || status == DiskFull); });
    EXPECT_GT(runs, 4); // more than one write, fsync, rename, and one without a fault
    // The sweep ends with a run that met no fault, so the new document now stands in place of the
    // old.
    ExpectSoundPdf(file);
    EXPECT_EQ(PdfPageTexts(file).size(), pages.size());
}

} // namespace
} // namespace kavina::test
