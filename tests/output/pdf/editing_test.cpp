/*
 * Writes small PDF files by hand or through the exporter, has them merged, encrypted or given
 * attachments, and examines the results with outside readers such as qpdf, pdfinfo and pdfdetach,
 * so that the library does not vouch for itself. MergePdf and Save rewrite the file given to the
 * constructor, which is why loops write their target afresh on each pass, while MergePdfFiles
 * writes to a path of its own. Listing folder shows leftovers of an edit, so keys, attachments and
 * damaged files go to inputs instead.
 */
#include "kavina/pdf_editing.h"
#include "output/pdf/pdf_export.h"
#include "output/support/pdf_judges.h"
#include "output/support/pdf_samples.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using enum CsPdfWithAttachment::enStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using Version = tsPdfExportSettings::enPdfAVersion;

const tsPdfEncryptSettings kEncrypted{.Encrypt = true, .UserPassword = "ctenar", .OwnerPassword = "vlastnik"};

class PdfEditing : public testing::Test {
protected:
    std::string Export(const std::string& name, const CString& text, Version version = Version::None,
                       PdfOverwriteMode mode = PdfOverwriteMode::Overwrite,
                       const tsPdfEncryptSettings& encryption = {}) {
        const auto settings = std::make_shared<tsPdfExportSettings>();
        settings->FileName = folder / name;
        // Of the encryption settings just the switch and the two passwords are passed on; a key
        // length or permissions set by the caller would have no effect here.
        settings->Encrypt = encryption.Encrypt;
        settings->UserPassword = encryption.UserPassword;
        settings->OwnerPassword = encryption.OwnerPassword;
        settings->AlwaysAsk = false;
        settings->OverwriteMode = mode;
        settings->PdfA1b = version != Version::None;
        settings->PdfAVersion = version;
        CsPdfExport pdf("Faktura");
        pdf.SetSettings(settings);
        CDC& dc = *pdf.StartPage({{10500, 14850}});
        dc.SelectObject(test::Arial());
        dc.DrawText(text, CRect(1000, -1000, 9000, -2000), DT_LEFT);
        pdf.EndDocument();
        EXPECT_EQ(pdf.GetStatus(), PdfExportStatus::Ok);
        return folder / name;
    }

    /// Two pages, a field, a bookmark, and deep in the name tree two attachments with hostile names.
    std::string Write(const std::string& word, const std::string& version = "1.4") {
        const std::string page = "<< /Type /Page /Parent 2 0 R /Contents ";
        // An object's number is its place in this list, so one added in the middle shifts the
        // references to those after it. The word serves as file name, page text (a1, a2), field
        // name and attachment content, which lets merged files be told apart. Both attachments
        // share stream 11, while /AF names just the first of them.
        test::WritePdfObjects(
            folder / (word + ".pdf"),
            {
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [7 0 R] >> /AF [10 0 R] /Outlines << /Count 0 >> "
                "/Names << /EmbeddedFiles << /Kids [8 0 R] >> >> >>",
                "<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] /MediaBox [0 0 595 842] "
                "/Resources << /Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
                page + "5 0 R /Annots [7 0 R] >>",
                page + "6 0 R /Annots [<< /Subtype /Text /T (Poznamka) /Rect [0 0 9 9] >>] >>",
                test::PdfStream("BT /F 12 Tf 50 700 Td (" + word + "1) Tj ET"),
                test::PdfStream("BT /F 12 Tf 50 700 Td (" + word + "2) Tj ET"),
                "<< /Subtype /Widget /FT /Tx /T (" + word + ") /Rect [0 0 0 0] /P 3 0 R >>",
                "<< /Kids [9 0 R] /Limits [(a) (b)] >>",
                "<< /Limits [(a) (b)] /Names [(a) 10 0 R (b) << /Type /Filespec /F (" + folder / "x" +
                    ") /EF << /F 11 0 R >> >>] >>",
                "<< /Type /Filespec /F (../x) /UF (../x) /EF << /F 11 0 R >> >>",
                test::PdfStream(word, "/Type /EmbeddedFile"),
            },
            version);
        return folder / (word + ".pdf");
    }

    /// A page signed by others, with a field that asks to be only appended to and that the form lists or not.
    /// Gives the signature in hex.
    std::string WriteSigned(const std::string& path, bool listed) {
        const std::string key = inputs / "podpis.key";
        const std::string certificate = inputs / "podpis.pem";
        test::OutputOf({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                        "-nodes", "-subj", "/CN=Podpis", "-days", "1", "-keyout", key, "-out", certificate});
        // The signature is made over the piped word and not over this file's bytes, so tests can
        // compare its hex but cannot expect it to verify.
        const std::string signature =
            QByteArray::fromStdString(test::OutputOf({"openssl", "cms", "-sign", "-binary", "-outform", "DER",
                                                      "-signer", certificate, "-inkey", key},
                                                     {.input = "podepsano"}))
                .toHex()
                .toStdString();
        // SigFlags 3 is 1, signatures exist, plus 2, append only. When listed is false the form's
        // /Fields is empty and the field can be reached just through the page's /Annots.
        test::WritePdfObjects(
            path,
            {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + std::string(listed ? "4 0 R" : "") +
                 "] /SigFlags 3 /DA (/Helv 0 Tf 0 g) >> >>",
             "<< /Type /Pages /Count 1 /Kids [3 0 R] /MediaBox [0 0 595 842] "
             "/Resources << /Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
             "<< /Type /Page /Parent 2 0 R /Annots [4 0 R] /Contents 6 0 R >>",
             "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Podpis) /F 132 /Rect [400 50 550 100] /P 3 0 R /V 5 0 R "
             "/Lock << /Type /SigFieldLock /Action /All >> >>",
             "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 10 20 30] "
             "/M (D:20261229120000Z) /Contents <" +
                 signature + "> >>",
             test::PdfStream("BT /F 12 Tf 50 700 Td (podepsano) Tj ET")},
            "1.6");
        return signature;
    }

    std::string File(const std::string& name, const std::string& bytes) {
        test::WriteBytes(inputs / name, bytes);
        return inputs / name;
    }

    // Each page adds a trailing space, so two pages give "a1 a2 " and a comparison checks the page
    // order as well.
    static std::string Words(const std::string& file, const std::string& password = {}) {
        std::string words;
        for (const std::string& page : test::PdfPageTexts(file, password))
            words += CString(page).Trimmed().Bytes() + ' ';
        return words;
    }

    static std::unique_ptr<CsPdfAttachmentAnnot> Icon(const CString& title, PdfCorner corner) {
        return std::make_unique<CsPdfAttachmentAnnot>(
            CsPdfAttachmentAnnot{title, "Obsah", test::RedImage(64, 64), true, corner});
    }

    test::TempFolder folder;
    test::TempFolder inputs;
};

TEST_F(PdfEditing, AttachesFilesWithTheirTypesAndOwnIconsAlsoEncrypted) {
    // The length is given because the string contains a zero byte; without it the constructor
    // would stop after four characters.
    const std::string picture("\x89PNG\0\r\n", 7);
    for (const tsPdfEncryptSettings& encryption : {tsPdfEncryptSettings(), kEncrypted}) {
        const std::string password = encryption.UserPassword.Bytes();
        const std::string pdf = Export("a.pdf", "Faktura", Version::A2a);
        CsPdfWithAttachment document(pdf, encryption);
        EXPECT_EQ(document.AttachFile(File("faktura.isdoc", "<old/>"), Icon("Faktura", PdfCorner::TopRight)),
                  Ok);
        EXPECT_EQ(document.AttachFile(CString::FromUtf8(File("účtenka.png", picture)),
                                      Icon("Foto", PdfCorner::BottomLeft)),
                  Ok);
        // The same name again replaces the content and adds no third file. The icon from the first
        // call stays although this call brings none, as the list of annotations below shows.
        EXPECT_EQ(document.AttachFile(File("faktura.isdoc", "<new/>")), Ok);
        ASSERT_EQ(document.Save(), Ok);

        test::ExpectSoundPdf(pdf, password);
        const test::TempFolder out;
        test::OutputOf({"pdfdetach", "-upw", password, "-saveall", "-o", out.Path(), pdf});
        EXPECT_THAT(out.Files(), ElementsAre("faktura.isdoc", "účtenka.png"));
        EXPECT_EQ(test::ReadBytes(out / "faktura.isdoc") + test::ReadBytes(out / "účtenka.png"),
                  "<new/>" + picture);
        // The export claims A2a, and attaching raises it to part 3, the part that allows embedded
        // files of any kind. With encryption the expected level is b instead of a.
        EXPECT_EQ(CsPdfUtils::GetPdfAVersion(pdf, password),
                  encryption.Encrypt ? Version::A3b : Version::A3a);
        EXPECT_EQ(test::AskQpdf(pdf, "[o(o(f)['/EF']['/F'])['/Subtype'] for f in root['/AF']]", password),
                  "['/text/xml', '/image/png']");
        // The last value is the icon's left edge in points. The page is 10500 units or about 595
        // points wide, so 554 lies at the right and 25 at the left.
        EXPECT_EQ(
            test::AskQpdf(
                pdf,
                "[(o(a)['/T'], o(o(a)['/FS'])['/UF'], int(o(a)['/Rect'][0])) for a in o(j['pages'][0]['object'])['/Annots']]",
                password),
            "[('u:Faktura', 'u:faktura.isdoc', 554), ('u:Foto', 'u:účtenka.png', 25)]");
    }
}

TEST_F(PdfEditing, ListsAndSavesAttachmentsAndMovesANoteOfTheSameTitle) {
    const std::string pdf = Write("a");
    CsPdfWithAttachment document(pdf, {});
    const CsList<CsPdfAttachment> attachments = document.GetAttachments();
    ASSERT_EQ(attachments.GetSize(), 2);
    EXPECT_EQ(attachments[0].GetName(), "../x");
    // The content goes to the path given by the caller, so the stored name ../x, which is reported
    // unchanged, does not decide the place.
    EXPECT_TRUE(document.SaveAttachment(attachments[1], inputs / "saved"));
    EXPECT_EQ(test::ReadBytes(inputs / "saved"), "a");
    EXPECT_FALSE(document.SaveAttachment({"none", "none"}, inputs / "none"));

    // The new icon has the title of the note on page 2. That note disappears and the icon goes to
    // page 1, beside the form field, which has no /Contents and so shows as None.
    document.AttachFile(inputs / "saved", Icon("Poznamka", PdfCorner::TopLeft));
    ASSERT_EQ(document.Save(), Ok);
    EXPECT_EQ(test::AskQpdf(
                  pdf, "[[o(a).get('/Contents') for a in o(p['object'])['/Annots']] for p in j['pages']]"),
              "[[None, 'u:Obsah'], []]");
    // After a successful Save the object is spent: it lists no attachments, and a second Save
    // fails.
    EXPECT_TRUE(document.GetAttachments().IsEmpty());
    EXPECT_EQ(document.Save(), Failed);
}

TEST_F(PdfEditing, MergingKeepsEveryPageAttachmentAndField) {
    // Two attachments in each file give 4, and one /AF entry in each gives 2. MergePdf keeps the
    // version of the file merged into, 1.4, although the other has 1.6; MergePdfFiles below gives
    // 1.6 for the same mix.
    const std::string summary =
        "(len(j['attachments']), len(root['/AF']), sorted(f['fullname'] for f in j['acroform']['fields']), "
        "'/Outlines' in root, j['qpdf'][0]['pdfversion'])";
    const std::string other = Write("b", "1.6");
    for (const bool before : {false, true}) {
        const std::string pdf = Write("a");
        ASSERT_EQ(
            CsPdfWithAttachment(pdf, before ? kEncrypted : tsPdfEncryptSettings()).MergePdf(other, before),
            Ok);
        const std::string password = before ? "ctenar" : "";
        test::ExpectSoundPdf(pdf, password);
        EXPECT_EQ(Words(pdf, password), before ? "b1 b2 a1 a2 " : "a1 a2 b1 b2 ");
        EXPECT_EQ(test::AskQpdf(pdf, summary, password), "(4, 2, ['a', 'b'], True, '1.4')");
    }

    const std::string all = folder / "all.pdf";
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({Write("a"), other, other}, all));
    test::ExpectSoundPdf(all);
    EXPECT_EQ(CsPdfUtils::GetPageCount(all), 6);
    // The same file given twice brings its field b twice. The second is renamed to b+1, because
    // fields with the same full name count as one field in a PDF.
    EXPECT_EQ(test::AskQpdf(all, summary), "(6, 3, ['a', 'b', 'b+1'], True, '1.6')");
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf", "all.pdf", "b.pdf"));

    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({Export("archive.pdf", "x", Version::A1b), other}, all));
    EXPECT_EQ(CsPdfUtils::GetPdfAVersion(all), Version::None);
    EXPECT_FALSE(CsPdfUtils::MergePdfFiles({}, all));
}

TEST_F(PdfEditing, NamesWithNumberSignsAndDelimitersSurviveMergingAndAttaching) {
    // In a PDF name # starts a two-digit hex code, so #23 is the sign itself, and #20, #2F and #28
    // are a space, a slash and a parenthesis. If the sign were written back without its code,
    // /#Accepted would be read with #Ac as a single byte.
    const auto write = [&](const std::string& name) {
        test::WritePdfObjects(
            folder / name,
            {"<< /Type /Catalog /Pages 2 0 R >>",
             "<< /Type /Pages /Count 1 /Kids [3 0 R] /MediaBox [0 0 595 842] >>",
             "<< /Type /Page /Parent 2 0 R /Annots [<< /Subtype /Text /Rect [0 0 9 9] /Name /#23Accepted "
             "/#23K [/a#23#23b /c#20d#2F#28] >>] >>"});
        return folder / name;
    };
    // The condition skips annotations without a /Name, such as the attached icon, so attaching
    // gives one result and merging gives two.
    const std::string names = "[(a['/Name'], a['/#K']) for p in j['pages'] for a in "
                              "[o(x) for x in o(p['object'])['/Annots']] if '/Name' in a]";
    const std::string expected = "('/#Accepted', ['/a##b', '/c d/('])";

    const std::string merged = write("merged.pdf");
    ASSERT_EQ(CsPdfWithAttachment(merged, {}).MergePdf(write("other.pdf"), false), Ok);
    const std::string attached = write("attached.pdf");
    CsPdfWithAttachment document(attached, {});
    ASSERT_EQ(document.AttachFile(File("faktura.isdoc", "<a/>"), Icon("Faktura", PdfCorner::TopRight)), Ok);
    ASSERT_EQ(document.Save(), Ok);
    const std::string all = folder / "all.pdf";
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({write("first.pdf"), write("second.pdf")}, all));

    for (const auto& [file, found] : {std::pair{merged, "[" + expected + ", " + expected + "]"},
                                      {attached, "[" + expected + "]"},
                                      {all, "[" + expected + ", " + expected + "]"}}) {
        SCOPED_TRACE(file);
        test::ExpectSoundPdf(file);
        EXPECT_EQ(test::RunProgram({"pdfinfo", file}).errors, "");
        EXPECT_EQ(test::AskQpdf(file, names), found);
    }
}

TEST_F(PdfEditing, ASignedFormOfAnotherProgramMergesWhole) {
    // Signed and then encrypted with AES by others: its signature field is on the page, but the signer left
    // it out of the form's fields, as some do.
    const std::string signature = WriteSigned(inputs / "plain.pdf", false);
    // Makes an empty file just for its path, which qpdf then overwrites. The user password is
    // empty, so the form opens without one.
    const std::string form = File("signed.pdf", "");
    test::OutputOf(
        {"qpdf", "--encrypt", "", "vlastnik", "128", "--use-aes=y", "--", inputs / "plain.pdf", form});
    test::ExpectSoundPdf(form);

    const std::string pdf = Write("a");
    ASSERT_EQ(CsPdfWithAttachment(pdf, {}).MergePdf(form, false), Ok);
    test::ExpectSoundPdf(pdf);
    EXPECT_EQ(Words(pdf), "a1 a2 podepsano ");
    // The field is found through its page and added to the merged form's list. SigFlags goes from
    // 3 to 1: signatures still exist, but the append-only bit is dropped.
    EXPECT_EQ(test::AskQpdf(pdf, "([(f['fullname'], f['fieldtype']) for f in j['acroform']['fields']], "
                                 "root['/AcroForm'].get('/SigFlags'))"),
              "([('a', '/Tx'), ('Podpis', '/Sig')], 1)");
    EXPECT_EQ(test::AskQpdf(pdf, "o(o([f for f in j['acroform']['fields'] if f['fullname'] == 'Podpis'][0]"
                                 "['object'])['/V'])['/Contents']"),
              "b:" + signature);

    const std::string all = folder / "all.pdf";
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({form, Write("b")}, all));
    test::ExpectSoundPdf(all);
    EXPECT_EQ(Words(all), "podepsano b1 b2 ");
    // With the encrypted form as the first input, the merged file is encrypted with AES too,
    // although the second input is plain.
    EXPECT_EQ(test::AskQpdf(
                  all, "([f['fullname'] for f in j['acroform']['fields']], root['/AcroForm']['/SigFlags'], "
                       "j['encrypt']['parameters']['method'])"),
              "(['Podpis', 'b'], 1, 'AESv2')");
}

/// An attachment rewrites the file whole, as a merge does, so that the signature holds no longer.
TEST_F(PdfEditing, ASignedFileGivenAnAttachmentNoLongerSaysThatItIsOnlyAppendedTo) {
    const std::string attachment = File("faktura.isdoc", "<f/>");
    // Both ways of attaching get a freshly signed file. A failed ASSERT leaves just the lambda, so
    // the checks after the call still run.
    const std::function<void(const std::string&)> attachers[] = {
        [&](const std::string& pdf) { ASSERT_TRUE(RpAttchFileToPdf(pdf, attachment, "")); },
        [&](const std::string& pdf) {
            CsPdfWithAttachment document(pdf, {});
            ASSERT_EQ(document.AttachFile(attachment), Ok);
            ASSERT_EQ(document.Save(), Ok);
        },
    };
    for (const auto& attach : attachers) {
        const std::string pdf = folder / "podepsany.pdf";
        const std::string signature = WriteSigned(pdf, true);
        attach(pdf);
        test::ExpectSoundPdf(pdf);
        EXPECT_EQ(test::AskQpdf(pdf, "root['/AcroForm']['/SigFlags'], sorted(j['attachments'])"),
                  "1 ['faktura.isdoc']");
        // The hex must be what WriteSigned returned, and pdfsig must still find the signature; its
        // nocert option leaves the certificate unjudged.
        EXPECT_EQ(test::AskQpdf(
                      pdf, "[o(o(a)['/V'])['/Contents'] for a in o(o(j['pages'][0]['object'])['/Annots']) "
                           "if o(a).get('/FT') == '/Sig']"),
                  "['b:" + signature + "']");
        EXPECT_THAT(test::RunProgram({"pdfsig", "-nocert", pdf}).output, HasSubstr("Signature #1"));
    }
}

TEST_F(PdfEditing, MergingKeepsTheBookmarksOfBothFilesInPageOrder) {
    // A named destination of the other file means its own page, not one of the file merged into.
    const auto withBookmarks = [&](const std::string& word) {
        const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 7 0 R >>";
        const std::string file = folder / (word + ".pdf");
        // Bookmark 1 points to its page directly, 1.1 uses the named destination, and 2 a GoTo
        // action with that name. Both files define the name druha, each for its own second page.
        // If a merge kept a single entry for both, the bookmarks of b would lead to page 2 instead
        // of 4 when b comes last.
        test::WritePdfObjects(
            file, {
                      "<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R "
                      "/Names << /Dests << /Names [(druha) [4 0 R /Fit]] >> >> >>",
                      "<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] >>",
                      page,
                      page,
                      "<< /Type /Outlines /First 6 0 R /Last 8 0 R /Count 3 >>",
                      "<< /Title (" + word +
                          " 1) /Parent 5 0 R /Next 8 0 R /Dest [3 0 R /Fit] /First 9 0 R "
                          "/Last 9 0 R /Count 1 >>",
                      test::PdfStream("BT ET"),
                      "<< /Title (" + word + " 2) /Parent 5 0 R /Prev 6 0 R /A << /S /GoTo /D (druha) >> >>",
                      "<< /Title (" + word + " 1.1) /Parent 6 0 R /Dest (druha) >>",
                  });
        return file;
    };
    const std::string list =
        "[(o['title'], o['destpageposfrom1'], [(k['title'], k['destpageposfrom1']) for k "
        "in o['kids']]) for o in j['outlines']]";
    const std::string b = withBookmarks("b");
    for (const bool before : {false, true}) {
        const std::string a = withBookmarks("a");
        ASSERT_EQ(CsPdfWithAttachment(a, {}).MergePdf(b, before), Ok);
        test::ExpectSoundPdf(a);
        EXPECT_EQ(
            test::AskQpdf(a, list),
            before
                ? "[('b 1', 1, [('b 1.1', 2)]), ('b 2', 2, []), ('a 1', 3, [('a 1.1', 4)]), ('a 2', 4, [])]"
                : "[('a 1', 1, [('a 1.1', 2)]), ('a 2', 2, []), ('b 1', 3, [('b 1.1', 4)]), ('b 2', 4, [])]");
        EXPECT_EQ(test::AskQpdf(a, "o(root['/Outlines'])['/Count']"), "6");
    }
    // File c has two pages and an empty outline, so the bookmarks of b start at page 3, and those
    // of its second copy at page 5.
    const std::string all = folder / "all.pdf";
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({Write("c"), b, b}, all));
    test::ExpectSoundPdf(all);
    EXPECT_EQ(test::AskQpdf(all, list),
              "[('b 1', 3, [('b 1.1', 4)]), ('b 2', 4, []), ('b 1', 5, [('b 1.1', 6)]), ('b 2', 6, [])]");
}

TEST_F(PdfEditing, AMergeClaimsPdfAOnlyWhenBothFilesDo) {
    // Its font is not embedded, which no archive file may have.
    const std::string plain = Write("b");
    // Once the claim is dropped no metadata stream may be left in the catalogue, not even one
    // without the claim.
    const std::string metadata = "o(root['/Metadata'])['/Subtype'] if '/Metadata' in root else None";
    for (const bool before : {false, true}) {
        const std::string archive = Export("archive.pdf", "x", Version::A1b);
        ASSERT_EQ(CsPdfWithAttachment(archive, {}).MergePdf(plain, before), Ok);
        test::ExpectSoundPdf(archive);
        EXPECT_EQ(CsPdfUtils::GetPdfAVersion(archive), Version::None);
        EXPECT_EQ(test::AskQpdf(archive, metadata), "None");
    }
    const std::string all = folder / "all.pdf";
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({plain, Export("archive.pdf", "x", Version::A1b)}, all));
    EXPECT_EQ(CsPdfUtils::GetPdfAVersion(all), Version::None);
}

TEST_F(PdfEditing, MergingKeepsFieldsAndLinksThatSpanPages) {
    const std::string other = inputs / "other.pdf";
    const std::string all = folder / "all.pdf";
    // The pass with a form has to come last, because the checks after the loop look at the file it
    // leaves in all.pdf. The first pass has the same parent and children, but as plain notes
    // without a form.
    for (const bool hasForm : {false, true}) {
        const std::string widget =
            std::string(hasForm ? "<< /Subtype /Widget /FT /Tx /Parent 5 0 R " : "<< /Subtype /Text ") +
            "/Rect [0 0 90 20] ";
        test::WritePdfObjects(
            other,
            {
                std::string("<< /Type /Catalog /Pages 2 0 R ") +
                    (hasForm ? "/AcroForm << /Fields [5 0 R] >> >>" : ">>"),
                "<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] /MediaBox [0 0 595 842] >>",
                "<< /Type /Page /Parent 2 0 R /Annots [<< /Subtype /Link /Rect [0 0 9 9] /Dest [4 0 R /Fit] >> 6 0 R] >>",
                "<< /Type /Page /Parent 2 0 R /Annots [7 0 R] >>",
                "<< /T (form) /Kids [6 0 R 7 0 R] >>",
                widget + "/T (x) /P 3 0 R >>",
                widget + "/T (y) /P 4 0 R >>",
            });
        ASSERT_TRUE(CsPdfUtils::MergePdfFiles({Write("a"), other}, all));
        // Page 3 of the result is the first page of other.pdf, and its link must point to the very
        // object that is page 4. A second copy of that page, made just for the link, would not be
        // in the page tree.
        EXPECT_EQ(test::AskQpdf(all, "o(o(j['pages'][2]['object'])['/Annots'][0])['/Dest'][0]"),
                  test::AskQpdf(all, "j['pages'][3]['object']"));
    }
    test::ExpectSoundPdf(all);
    // The two top fields are a and form: a parent whose children lie on two pages is kept once and
    // not split by page.
    EXPECT_EQ(test::AskQpdf(all, "[(f['fullname'], f['pageposfrom1']) for f in j['acroform']['fields']], "
                                 "len(o(root['/AcroForm'])['/Fields'])"),
              "[('a', 1), ('form.x', 3), ('form.y', 4)] 2");
}

TEST_F(PdfEditing, ExportAppendsToAnExistingFile) {
    Write("a");
    EXPECT_EQ(Words(Export("a.pdf", "nova", Version::None, PdfOverwriteMode::Append)), "a1 a2 nova ");
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf"));
}

TEST_F(PdfEditing, AppendingOpensAFileThatOnlyAUserPasswordGuards) {
    // Such a file has a random owner's password, so the reader's is the only one that opens it.
    const tsPdfEncryptSettings readerOnly{.Encrypt = true, .UserPassword = "ctenar"};
    const std::string pdf = Export("a.pdf", "stara", Version::None, PdfOverwriteMode::Overwrite, readerOnly);
    // The same settings have to open the existing file and protect the result, so the pages of
    // both exports end up in one encrypted file.
    Export("a.pdf", "nova", Version::None, PdfOverwriteMode::Append, readerOnly);
    test::ExpectSoundPdf(pdf, "ctenar");
    EXPECT_EQ(test::AskQpdf(pdf, "len(j['pages'])", "ctenar"), "2");
    EXPECT_EQ(Words(pdf, "ctenar"), "stara nova ");
    EXPECT_THAT(test::OutputOf({"qpdf", "--show-encryption", "--password=ctenar", pdf}), HasSubstr("R = 3"));
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf"));
}

TEST_F(PdfEditing, ProtectedFileKeepsBothPasswords) {
    const std::string pdf = Write("a");
    EXPECT_EQ(EncryptPdfFile(pdf, {}), PdfEncryptResult::NotAsked);
    tsPdfEncryptSettings weak = kEncrypted;
    weak.KeyLength = 40;
    weak.Permissions = kPdfPrint | kPdfPrintHighQuality | kPdfAccessibility | kPdfAssemble;
    // Three ways to the same protection: into another file, in place, and as part of a merge. The
    // first leaves a.pdf plain, so that it can be encrypted with the default key length further
    // down.
    ASSERT_EQ(EncryptPdfFile(pdf, weak, inputs / "weak.pdf"), PdfEncryptResult::Done);
    ASSERT_EQ(EncryptPdfFile(Write("c"), weak), PdfEncryptResult::Done);
    ASSERT_EQ(CsPdfWithAttachment(Write("d"), weak).MergePdf(Write("e"), false), Ok);
    for (const std::string& file : {inputs / "weak.pdf", folder / "c.pdf", folder / "d.pdf"}) {
        SCOPED_TRACE(file);
        for (const std::string password : {"ctenar", "vlastnik"})
            test::ExpectSoundPdf(file, password);
        // Revision 3 is expected even with a 40-bit key, because revision 2 has no separate bits
        // for high-quality printing, assembly and accessibility. The capabilities must be the four
        // asked for and no others.
        EXPECT_EQ(test::AskQpdf(file,
                                "[j['encrypt']['parameters'][k] for k in ('V', 'R', 'bits', 'method')], "
                                "sorted(k for k, v in j['encrypt']['capabilities'].items() if v)",
                                "ctenar"),
                  "[2, 3, 40, 'RC4'] ['accessibility', 'modifyassembly', 'printhigh', 'printlow']");
        EXPECT_THAT(test::OutputOf({"pdfinfo", "-upw", "ctenar", file}), HasSubstr("algorithm:RC4"));
    }
    ASSERT_EQ(EncryptPdfFile(pdf, kEncrypted), PdfEncryptResult::Done);

    // A wrong password shows in the status right after construction. Merging in an encrypted file
    // without its password gives the same status, and counting its pages gives -1.
    EXPECT_EQ(CsPdfWithAttachment(pdf, {.OwnerPassword = "spatne"}).GetStatus(), WrongPassword);
    EXPECT_EQ(CsPdfWithAttachment(Write("b"), {}).MergePdf(pdf, false), WrongPassword);
    EXPECT_EQ(CsPdfUtils::GetPageCount(pdf), -1);
    // Attaching is done with the owner password and rewrites the file, after which both passwords
    // and the limits on use must still hold, and the older attachment ../x must still be there.
    ASSERT_TRUE(RpAttchFileToPdf(pdf, File("f.isdoc", "<f/>"), "vlastnik"));
    for (const std::string password : {"ctenar", "vlastnik"}) {
        EXPECT_THAT(test::OutputOf({"qpdf", "--show-encryption", "--password=" + password, pdf}),
                    testing::AllOf(HasSubstr("R = 3"), HasSubstr("modify other: not allowed"),
                                   HasSubstr("print high resolution: allowed")));
        EXPECT_EQ(test::OutputOf({"qpdf", "--show-attachment=f.isdoc", "--password=" + password, pdf}),
                  "<f/>");
    }
    EXPECT_THAT(test::PdfObjectsText(pdf, "ctenar"),
                testing::AllOf(HasSubstr("(ISDOC priloha)"), HasSubstr("(../x)"), HasSubstr("/Icon")));
}

TEST_F(PdfEditing, FailuresLeaveTheFileAsItWas) {
    const std::string pdf = Write("a");
    const std::string bytes = test::ReadBytes(pdf);
    std::string badStream = bytes;
    // The replacement is as long as the word it replaces, nine characters, so the offsets in the
    // table stay right and the damage is confined to the end of the stream.
    badStream.replace(badStream.find("endstream"), 9, "endstrXam");
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string("no PDF"), badStream}) {
        const std::string bad = File("bad.pdf", damaged);
        EXPECT_EQ(CsPdfWithAttachment(pdf, {}).MergePdf(bad, false), Failed);
        EXPECT_NE(CsPdfWithAttachment(bad, {}).Save(), Ok);
        EXPECT_FALSE(RpAttchFileToPdf(bad, pdf, ""));
        EXPECT_EQ(EncryptPdfFile(bad, kEncrypted), PdfEncryptResult::Failed);
        EXPECT_EQ(test::ReadBytes(bad), damaged);
    }
    // A missing file puts the object in error when it is constructed, so MergePdf reports that
    // state instead of a failure of its own.
    EXPECT_EQ(CsPdfWithAttachment(inputs / "none", {}).MergePdf(pdf, false), AlreadyInError);

    // On a plain document a missing attachment shows at once. With encryption settings AttachFile
    // still answers Ok and the failure appears at Save, so a caller has to check both results.
    CsPdfWithAttachment plain(pdf, {});
    EXPECT_EQ(plain.AttachFile(inputs / "none"), CannotAttach);
    EXPECT_EQ(plain.Save(), Failed);
    CsPdfWithAttachment encrypted(pdf, kEncrypted);
    EXPECT_EQ(encrypted.AttachFile(inputs / "none"), Ok);
    EXPECT_EQ(encrypted.Save(), Failed);
    {
        // The limit makes writing the new file fail, and the block ends it before the comparison
        // below.
        const test::FileSizeLimit full(100);
        EXPECT_EQ(CsPdfWithAttachment(pdf, {}).Save(), Failed);
    }
    EXPECT_EQ(test::ReadBytes(pdf), bytes);
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf"));
}

TEST_F(PdfEditing, AFileWithADamagedTableOfObjectsOpensWhenNothingInItIsLost) {
    const std::string bytes = test::ReadBytes(Write("b"));
    const std::size_t table = bytes.find("xref\n0 ");
    // The third object's entry names where the fourth one lies.
    constexpr std::size_t kEntryLength = 20;
    // Skips the five bytes of the xref line and then the line with the counts. Entries have 20
    // bytes each and begin with the free entry 0, so object 3 is 60 bytes further on and object 4
    // is 80.
    const std::size_t entries = bytes.find('\n', table + 5) + 1;
    std::string oneWrongOffset = bytes;
    oneWrongOffset.replace(entries + 3 * kEntryLength, kEntryLength, bytes, entries + 4 * kEntryLength,
                           kEntryLength);
    // Cuts out object 6, the content of the second page, which the rest of the file gives no means
    // to rebuild.
    const std::string lostObject =
        bytes.substr(0, bytes.find("6 0 obj")) + bytes.substr(bytes.find("7 0 obj"));
    struct Case {
        std::string name;
        std::string bytes;
        bool opens;
    };
    // Objects can be found again by scanning for their headings, so the first three files lose
    // nothing and must open. In the last one a page refers to an object that is gone, and the file
    // must be refused rather than lose text silently.
    const Case cases[] = {
        {"every offset moved", "%PDF-1.4\n% a line more\n" + bytes.substr(bytes.find('\n') + 1), true},
        {"one offset wrong", oneWrongOffset, true},
        {"no table", bytes.substr(0, table) + bytes.substr(bytes.find("trailer")), true},
        {"an object lost", lostObject, false},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const std::string bad = File("bad.pdf", damaged.bytes);
        const std::string pdf = Write("a");
        const std::string merged = folder / "merged.pdf";
        EXPECT_EQ(CsPdfUtils::MergePdfFiles({bad, pdf}, merged), damaged.opens);
        EXPECT_EQ(CsPdfWithAttachment(pdf, {}).MergePdf(bad, false), damaged.opens ? Ok : Failed);
        EXPECT_EQ(CsPdfUtils::GetPageCount(bad), damaged.opens ? 2 : -1);
        // Opening a damaged file must not repair it on disk: the source keeps its bytes in all
        // four cases.
        EXPECT_EQ(test::ReadBytes(bad), damaged.bytes);
        if (damaged.opens) {
            test::ExpectSoundPdf(pdf);
            test::ExpectSoundPdf(merged);
            EXPECT_EQ(Words(pdf), "a1 a2 b1 b2 ");
            EXPECT_EQ(Words(merged), "b1 b2 a1 a2 ");
        }
    }
}

using PdfEditingSlow = PdfEditing;

// The alias gives the same fixture a second suite name, so these checks can be selected or left
// out by name. Both inputs claim PDF/A, and the merged content must live up to it, first in a file
// of its own and then in place with the second file's page in front.
TEST_F(PdfEditingSlow, MergedArchiveFilesStillConform) {
    const std::string first = Export("a.pdf", u8"První", Version::A1b);
    const std::string second = Export("b.pdf", u8"Druhá", Version::A1b);
    ASSERT_TRUE(CsPdfUtils::MergePdfFiles({first, second}, folder / "all.pdf"));
    test::ExpectPdfA1b(folder / "all.pdf");
    ASSERT_EQ(CsPdfWithAttachment(first, {}).MergePdf(second, true), Ok);
    test::ExpectPdfA1b(first);
}

} // namespace
} // namespace kavina
