// Pictures, charts, codes and formatted texts on their whole way from a layout file to a PDF.

#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "engine/run/print_backup.h"
#include "engine/support/document_test.h"
#include "kavina/pdf_settings.h"
#include "objects/barcode/barcode.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/ole/ole_object.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "objects/support/records.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/support/pdf_judges.h"
#include "support/program.h"
#include "support/scanner.h"

#include <QImage>

#include <set>
#include <sstream>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Builds a layout, exports it and judges the PDF by its text, its images and scans of its rendered
// pages.
class RichObjects : public DocumentTest {
protected:
    // The section owns the new object; the reference returned is for setting it up further.
    template <typename T>
    T& Add(CoSekce& section, const CRect& pos) {
        return layout.Add(section, std::make_unique<T>(pos, layout.Document()));
    }

    CoGraf& AddChart(CoSekce& section, const CRect& pos, const CoSekce& data, CsChartSettings settings) {
        CoGraf& chart = Add<CoGraf>(section, pos);
        // A chart finds its data section by caption, so the caption must be there before the chart
        // is added.
        settings.dataSection = data.Settings().caption;
        chart.ChartSettings() = settings;
        chart.FieldX().SetItem(layout.Item("Polozka.Nazev"));
        // Both series start with the same amount; a test that needs another one changes the field
        // through the returned chart.
        for (CoField* field : {&chart.FieldY(), &chart.FieldY2()}) {
            field->SetItem(layout.Item("Polozka.Kc"));
            field->SetSumType(enSumType::Direct);
        }
        chart.FitToSection();
        return chart;
    }

    /// Two by one, and red.
    std::string WritePicture(const char* name) {
        const std::string path = root.Tisk(name);
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        if (path.ends_with("svg"))
            WriteBytes(path, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>"
                             "<rect width='8' height='4' fill='red'/></svg>");
        else if (path.ends_with("webp"))
            OutputOf({"cwebp", "-quiet", WritePicture("source.png"), "-o", path});
        else
            EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    // Takes the document over, runs it and returns the path of the PDF. A message of any kind
    // fails the test.
    std::string Export(std::unique_ptr<CRpDoc> document, const char* name = "report.pdf") {
        // Must come before the move below. The host lends its pictures by address, so they have to
        // outlive the job.
        if (document->IsHostRun())
            document->Host().pictures = {.logo = &logo, .logoKeepsProportions = true, .stamp = &logo};
        CsPrintJob job(std::move(document));
        tsPdfExportSettings& pdf = *job.Settings().pdf;
        pdf.FileName = root.Folder() / name;
        pdf.AlwaysAsk = false;
        EXPECT_TRUE(ExportReportToPdf(job));
        EXPECT_THAT(prompts.messages, IsEmpty());
        return root.Folder() / name;
    }

    /// The PDF of the first invoice, and that of its print backup.
    std::pair<std::string, std::string> ExportAlsoFromBackup() {
        auto document = root.OpenForRun(layout.Document(), "1");
        const std::string backup = root.Folder() / "report.zkv";
        {
            // The printing scope closes before the exports start runs of their own. Filling the
            // pages comes first, as the backup stores filled pages.
            const CsPrinting printing(*document, {});
            EXPECT_TRUE(FillPages(*document) && WritePrintBackup(*document, backup));
        }
        // Braces evaluate from left to right, so the original is exported first and the backup
        // second, under another name so that both files remain.
        return {Export(std::move(document)), Export(root.Open(backup, DocumentUse::HostRun), "restored.pdf")};
    }

    CoQRcode& AddQrCode(CoSekce& section, int left, enQrType type,
                        const std::vector<std::pair<CString, CString>>& values = {}) {
        CoQRcode& code = Add<CoQRcode>(section, {left, -300, left + 400, -700});
        code.SetQrType(type);
        code.TextSettings().hasFields = true;
        for (const auto& [key, text] : values)
            code.QrValues().SetData(key, text);
        return code;
    }

    // Renders one page at 300 dpi and reads the codes in it. With -singlefile the picture gets no
    // page number in its name, so the next call overwrites it.
    std::vector<std::string> Scan(const std::string& file, int page) {
        const std::string picture = root.Folder() / "page";
        OutputOf(
            {"pdftoppm", "-gray", "-r", "300", "-f", std::to_string(page), "-singlefile", file, picture});
        return ScanCodes(picture + ".pgm");
    }

    LayoutBuilder layout{root};
    // Kept in the fixture because the host settings point to it during an export.
    CsGdiplusImage logo;
};

TEST_F(RichObjects, PicturesKeepTheirProportionsAndAreEmbeddedOnce) {
    CoSekce& item = layout.AddSection(enSectionKind::Item, 2000);
    int left = 0;
    // Steps on and returns the old position: 0, 220, 440 and so on. The boxes are square and the
    // pictures two by one, so stretching would show.
    const auto nextBox = [&] { return CRect(CPoint{(left += 220) - 220, 0}, CSize{200, -200}); };
    for (const char* name : {"a.png", "a.jpg", "a.webp", "a.svg"}) {
        WritePicture(name);
        Add<CoObraz>(item, nextBox()).PictureSettings().path = name;
    }
    Add<CoLogo>(item, nextBox());
    Add<CoStamp>(item, nextBox());
    // This file is not a picture and must add no image.
    Add<CoObraz>(item, nextBox()).PictureSettings().path = "Report.cfg";
    ASSERT_TRUE(logo.LoadFromFile(WritePicture("logo.png")));
    const std::string file = Export(root.OpenForRun(layout.Document(), "1"));

    std::istringstream list(OutputOf({"pdfimages", "-list", file}));
    std::set<std::string> objects;
    int placed = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream row(line);
        const std::vector<std::string> cells{std::istream_iterator<std::string>(row), {}};
        // Skips the headings and rows of other kinds, such as masks.
        if (cells.size() < 14 || cells[2] != "image")
            continue;
        ++placed;
        // Column 10 is the number of the PDF object, so an image used again does not enlarge the
        // set. Columns 12 and 13 are the resolutions across and down, equal when the picture is
        // not distorted.
        objects.insert(cells[10]);
        EXPECT_EQ(cells[12], cells[13]) << "the resolutions across and down differ: " << line;
    }
    // Three pages with four files, a logo and a stamp.
    EXPECT_EQ(placed, 3 * 6);
    // The logo and the stamp share one picture, so four files and that one make five.
    EXPECT_LE(objects.size(), 5U);
}

TEST_F(RichObjects, HtmlAndAmpersandsReachThePdf) {
    // The bare ampersand is followed later by a semicolon, yet it must not be read as an entity.
    // Attributes without quotes and list entries without end tags must work too.
    CoText& text = layout.AddText(layout.AddSection(enSectionKind::ReportHeader, 500), {0, 0, 1500, -500},
                                  "<b>A & B; C</b> <font size=7 color=red>big</font><ul><li>one<li>two</ul>");
    text.TextSettings().formatted = true;
    const std::string file = Export(root.OpenForRun(layout.Document(), "1"));
    // A bullet shows that the list was understood, and the absence of "<" that no tag was printed
    // as text.
    EXPECT_THAT(PdfPageTexts(file).at(0),
                testing::AllOf(HasSubstr("A & B; C"), HasSubstr("•"), Not(HasSubstr("<"))));
    EXPECT_THAT(OutputOf({"pdffonts", file}), HasSubstr("Bold"));
}

TEST_F(RichObjects, EveryKindPrintsTheSameFromABackup) {
    {
        // The component refers to this form by file name, so it must be saved before the report
        // runs.
        LayoutBuilder form(root, "Rep1", ReportKind::Form);
        form.AddText(form.AddSection(enSectionKind::Page, 50), {0, 0, 500, -40}, "Part <:Polozka.Skupina:>");
        ASSERT_TRUE(OnSaveDocument(form.Document(), root.Tisk("part.rkv")));
    }
    ASSERT_TRUE(logo.LoadFromFile(WritePicture("a.png")));
    CoSekce& header = layout.AddGroupHeader(1, "Polozka.Skupina", 120);
    // The items print nothing themselves, so the item names found on the pages come from the
    // charts.
    CoSekce& item = layout.AddSection(enSectionKind::Item, 1);
    CoSekce& footer = layout.AddSection(enSectionKind::GroupFooter, 2000, 1);
    // The footer needs the header's group field to close the same group; it gets a copy of its
    // own.
    footer.SetGroupField(CloneOf(*header.GetGroupField()));
    CoSekce& end = layout.AddSection(enSectionKind::ReportFooter, 2400);
    Add<CoKomp>(header, {0, 0, 500, -50}).ComponentSettings().path = "part.rkv";
    Add<CoObraz>(header, {900, 0, 1100, -100}).PictureSettings().path = "a.png";
    Add<CoLogo>(header, {1200, 0, 1400, -100});
    AddChart(footer, {0, 0, 900, -500}, item, {});

    using enum ChartLabels;
    // Amounts of 250.5, 500 and 1000 become -149.5, 100 and 600, so these charts also have to draw
    // below zero.
    const int signedAmount = layout.AddFormula("Signed", "<:Polozka.Kc:> - 400;");
    AddChart(end, {0, 0, 900, -500}, item, {}).FieldY().SetItem(signedAmount);
    AddChart(end, {950, 0, 1850, -500}, item, {ChartType::TwoColumns}).FieldY2().SetItem(signedAmount);
    AddChart(end, {0, -550, 900, -1050}, item, {ChartType::Line}).FieldY().SetSumType(enSumType::Sum);
    AddChart(end, {950, -550, 1850, -1050}, item, {ChartType::LineWithoutZero});
    AddChart(end, {0, -1100, 1850, -1600}, item, {ChartType::Pie, Both, Both});
    AddChart(end, {0, -1650, 650, -2400}, item, {ChartType::Pie, Percentages, Categories});
    AddChart(end, {700, -1650, 1850, -2200}, item, {ChartType::Pie});

    const auto [direct, restored] = ExportAlsoFromBackup();
    const std::vector<std::string> pages = PdfPageTexts(direct);
    ASSERT_EQ(pages.size(), 3U);
    // A chart in a group footer shows the items of its own group and none of the next.
    EXPECT_THAT(pages[0],
                testing::AllOf(HasSubstr("Part Nářadí"), HasSubstr("Kleště"), Not(HasSubstr("Montáž"))));
    EXPECT_THAT(pages[1], testing::AllOf(HasSubstr("Montáž"), Not(HasSubstr("Kleště"))));
    // Of 1750.5 in all, 1000 is 57 percent.
    EXPECT_THAT(pages[2], HasSubstr("(57%) Montáž"));
    // The two PDFs must match pixel for pixel, which also covers lines and colours that the text
    // does not show.
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(RenderPdfPage(direct, page, 100) == RenderPdfPage(restored, page, 100)) << page;
}

TEST_F(RichObjects, BarcodesScanFromThePdfAndPrintTheSameFromABackup) {
    using enum enBarcodeType;
    // The scanned value shows what is added to the text. Seven digits become an EAN-8 with the
    // check digit 0, since 3 * 16 + 12 = 60. For 123456 the checksum digit is 5, and the seven
    // digits get a leading zero because interleaved codes hold pairs. Code 39 writes a small
    // letter as a pair, so "v" scans as "+V".
    const struct {
        enBarcodeType type;
        CString text;
        std::vector<std::string> scanned;
    } cases[] = {
        {EanByLength, "1234567", {"EAN-8:12345670"}},
        {Ean13, "859123412345", {"EAN-13:8591234123457"}},
        {Ean8AddOn2, "9638507434", {"EAN-2:34", "EAN-8:96385074"}},
        {Ean13AddOn5, "590123412345786104", {"EAN-13:5901234123457", "EAN-5:86104"}},
        {Interleaved, "123456789", {"I2/5:1234567890"}},
        {InterleavedChecksum, "123456", {"I2/5:01234565"}},
        {Itf, "0541234567890812", {"I2/5:0541234567890812"}},
        {Code39, "FV-001", {"CODE-39:FV-001"}},
        {Code39FullAscii, "Fv1", {"CODE-39:F+V1"}},
        {Codabar, "B012345D", {"Codabar:B012345D"}},
        {Code93, "FV-002", {"CODE-93:FV-002"}},
        {Code93FullAscii, "Fv:2", {"CODE-93:Fv:2"}},
        {Code128, "Fv20250003", {"CODE-128:Fv20250003"}},
    };
    std::vector<std::string> expected;
    std::vector<int> items;
    for (const auto& row : cases) {
        // A code with an add-on scans as two, so the rows are joined into one flat list.
        expected.insert(expected.end(), row.scanned.begin(), row.scanned.end());
        // The formula is a quoted constant, named by its position from Code0 on.
        items.push_back(layout.AddFormula("Code" + std::to_string(items.size()), '"' + row.text + "\";"));
    }
    // The header gives page 1 with level codes and the footer page 2 with turned ones.
    for (const bool turned : {false, true}) {
        CoSekce& section =
            layout.AddSection(turned ? enSectionKind::ReportFooter : enSectionKind::ReportHeader, 2500);
        for (int i = 0; i < std::ssize(cases); ++i) {
            // Turned codes stand seven to a row, so code 8 is in the second row at 260, -1350.
            // Level codes stand one under another.
            const CRect pos = turned ? CRect(CPoint{i % 7 * 260, -(i / 7) * 1350}, CSize{220, -1120})
                                     : CRect(CPoint{300, -i * 190}, CSize{1120, -170});
            CoKod& code = Add<CoKod>(section, pos);
            code.SetItem(items[i]);
            code.BarcodeSettings() = {cases[i].type, cases[i].type == Itf ? 0 : 7, 0,
                                      enBarcodeOrientation{turned ? 1 + i % 2 : 0}};
        }
    }

    const auto [direct, restored] = ExportAlsoFromBackup();
    for (const int page : {1, 2}) {
        // The scanner reports codes in an order of its own.
        EXPECT_THAT(Scan(direct, page), testing::UnorderedElementsAreArray(expected)) << page;
        EXPECT_TRUE(RenderPdfPage(direct, page, 100) == RenderPdfPage(restored, page, 100)) << page;
    }
    // Bars are drawn as shapes; no image may appear in the PDF.
    EXPECT_THAT(PdfObjectsText(direct), Not(HasSubstr("/Subtype /Image")));
}

TEST_F(RichObjects, EachRecordHasItsOwnQrCodesInThePdfAndInABackup) {
    CoSekce& item = layout.AddSection(enSectionKind::Item, 2000);
    AddQrCode(item, 0, enQrType::Text).TextSettings().source = "Item <:Polozka.ID:>";
    int left = 0;
    // All three types get the same four values, and each one encodes just those that belong to it.
    for (const enQrType type : {enQrType::Payment, enQrType::Invoice, enQrType::PaymentWithInvoice}) {
        AddQrCode(item, left += 450, type,
                  {{"ACC", "CZ1"},
                   {"AM", "<:Polozka.Kc:>"},
                   {"ID", "<:Faktura.Cislo:>"},
                   {"DD", "<:Faktura.Datum:>"}});
    }
    // A payment without an account would fail a host's run; this type encodes nothing.
    AddQrCode(item, 0, enQrType::PayBySquare, {{"PBS_CASTKA", "<:Polozka.Kc:>"}, {"PBS_IBAN", "SK31"}})
        .Pos() = {900, -900, 1300, -1300};

    const auto [direct, restored] = ExportAlsoFromBackup();
    int page = 0;
    // One amount per record, and one page per record.
    for (const std::string amount : {"250.5", "500", "1000"}) {
        std::vector<std::string> codes = Scan(direct, ++page);
        // Cuts the scanner's type name off at the first colon; later colons belong to the content.
        for (std::string& code : codes)
            code.erase(0, code.find(':') + 1);
        // Four codes are expected though five objects print. The plain payment leaves out the date
        // and the number, and the combined code carries the invoice inside X-INV, where "*" is
        // written as %2A.
        ASSERT_THAT(
            codes,
            testing::UnorderedElementsAre(
                "Item " + std::to_string(page), WithQrCrc("SPD*1.0*ACC:CZ1*AM:" + amount + "*"),
                WithQrCrc("SID*1.0*ACC:CZ1*AM:" + amount + "*DD:20250115*ID:FV-001*"),
                WithQrCrc("SPD*1.0*ACC:CZ1*AM:" + amount + "*X-INV:SID%2A1.0%2ADD:20250115%2AID:FV-001*")));
        EXPECT_TRUE(RenderPdfPage(direct, page, 100) == RenderPdfPage(restored, page, 100)) << page;
    }
    // The caption of the combined code is printed, and no code is marked as faulty.
    EXPECT_THAT(PdfPageTexts(direct).at(0),
                testing::AllOf(HasSubstr("QR Platba+F"), Not(HasSubstr("CHYBNÝ"))));
}

TEST_F(RichObjects, OleObjectPrintsOnEveryPageButLeavesItsContentOutOfABackup) {
    const std::string redPixel =
        Dwords({40, 1, 1}) + Words({1, 24}) + Dwords({0, 4, 0, 0, 0, 0}) + FromHex("0000ff00");
    const CsStorage data{
        .streams = {{"\2OlePres000", Dwords({-1, 8, 4, 1, -1, 0, 0, 2540, 2540, 44}) + redPixel}}};
    CoSekce& item = layout.AddSection(enSectionKind::Item, 2000);
    Add<CoOle>(item, {0, 0, 1000, -1000}).SetItem(std::make_unique<CItemOle>(data));
    layout.AddField(item, {0, -1100, 400, -1150}, "Polozka.Nazev");

    // The field below the object gives the backup some text, so its pages can be told apart
    // without the picture.
    const auto [direct, restored] = ExportAlsoFromBackup();
    EXPECT_THAT(PdfPageTexts(restored),
                ElementsAre(HasSubstr("Šroubovák"), HasSubstr("Kleště"), HasSubstr("Montáž")));
    for (int page = 1; page <= 3; ++page) {
        // White has full green, so a low value here means that the object's colour was drawn; the
        // same spot in the backup must stay white.
        EXPECT_LT(RenderPdfPage(direct, page, 25).pixelColor(60, 60).green(), 10) << page;
        EXPECT_EQ(RenderPdfPage(restored, page, 25).pixelColor(60, 60), QColor(Qt::white)) << page;
    }
}

} // namespace
} // namespace kavina::test
