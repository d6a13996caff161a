// Pictures, charts and formatted texts on their whole way from a layout file to a PDF.

#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "engine/run/print_backup.h"
#include "engine/support/document_test.h"
#include "kavina/pdf_settings.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/support/pdf_judges.h"
#include "support/program.h"

#include <QImage>

#include <set>
#include <sstream>

namespace kavina::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class RichObjects : public DocumentTest {
protected:
    template <typename T>
    T& Add(CoSekce& section, const CRect& pos) {
        return layout.Add(section, std::make_unique<T>(pos, layout.Document()));
    }

    CoGraf& AddChart(CoSekce& section, const CRect& pos, const CoSekce& data, CsChartSettings settings) {
        CoGraf& chart = Add<CoGraf>(section, pos);
        settings.dataSection = data.Settings().caption;
        chart.ChartSettings() = settings;
        chart.FieldX().SetItem(layout.Item("Polozka.Nazev"));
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

    std::string Export(std::unique_ptr<CRpDoc> document, const char* name = "report.pdf") {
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

    LayoutBuilder layout{root};
    CsGdiplusImage logo;
};

TEST_F(RichObjects, PicturesKeepTheirProportionsAndAreEmbeddedOnce) {
    CoSekce& item = layout.AddSection(enSectionKind::Item, 2000);
    int left = 0;
    const auto nextBox = [&] { return CRect(CPoint{(left += 220) - 220, 0}, CSize{200, -200}); };
    for (const char* name : {"a.png", "a.jpg", "a.webp", "a.svg"}) {
        WritePicture(name);
        Add<CoObraz>(item, nextBox()).PictureSettings().path = name;
    }
    Add<CoLogo>(item, nextBox());
    Add<CoStamp>(item, nextBox());
    Add<CoObraz>(item, nextBox()).PictureSettings().path = "Report.cfg";
    ASSERT_TRUE(logo.LoadFromFile(WritePicture("logo.png")));
    const std::string file = Export(root.OpenForRun(layout.Document(), "1"));

    std::istringstream list(OutputOf({"pdfimages", "-list", file}));
    std::set<std::string> objects;
    int placed = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream row(line);
        const std::vector<std::string> cells{std::istream_iterator<std::string>(row), {}};
        if (cells.size() < 14 || cells[2] != "image")
            continue;
        ++placed;
        objects.insert(cells[10]);
        EXPECT_EQ(cells[12], cells[13]) << "the resolutions across and down differ: " << line;
    }
    EXPECT_EQ(placed, 3 * 6);
    EXPECT_LE(objects.size(), 5U);
}

TEST_F(RichObjects, HtmlAndAmpersandsReachThePdf) {
    CoText& text = layout.AddText(layout.AddSection(enSectionKind::ReportHeader, 500), {0, 0, 1500, -500},
                                  "<b>A & B; C</b> <font size=7 color=red>big</font><ul><li>one<li>two</ul>");
    text.TextSettings().formatted = true;
    const std::string file = Export(root.OpenForRun(layout.Document(), "1"));
    EXPECT_THAT(PdfPageTexts(file).at(0),
                testing::AllOf(HasSubstr("A & B; C"), HasSubstr("•"), Not(HasSubstr("<"))));
    EXPECT_THAT(OutputOf({"pdffonts", file}), HasSubstr("Bold"));
}

TEST_F(RichObjects, EveryKindPrintsTheSameFromABackup) {
    {
        LayoutBuilder form(root, "Rep1", ReportKind::Form);
        form.AddText(form.AddSection(enSectionKind::Page, 50), {0, 0, 500, -40}, "Part <:Polozka.Skupina:>");
        ASSERT_TRUE(OnSaveDocument(form.Document(), root.Tisk("part.rkv")));
    }
    ASSERT_TRUE(logo.LoadFromFile(WritePicture("a.png")));
    CoSekce& header = layout.AddGroupHeader(1, "Polozka.Skupina", 120);
    CoSekce& item = layout.AddSection(enSectionKind::Item, 1);
    CoSekce& footer = layout.AddSection(enSectionKind::GroupFooter, 2000, 1);
    footer.SetGroupField(CloneOf(*header.GetGroupField()));
    CoSekce& end = layout.AddSection(enSectionKind::ReportFooter, 2400);
    Add<CoKomp>(header, {0, 0, 500, -50}).ComponentSettings().path = "part.rkv";
    Add<CoKomp>(header, {500, 0, 800, -50});
    Add<CoObraz>(header, {900, 0, 1100, -100}).PictureSettings().path = "a.png";
    Add<CoLogo>(header, {1200, 0, 1400, -100});
    AddChart(footer, {0, 0, 900, -500}, item, {});

    using enum ChartLabels;
    const int signedAmount = layout.AddFormula("Signed", "<:Polozka.Kc:> - 400;");
    AddChart(end, {0, 0, 900, -500}, item, {}).FieldY().SetItem(signedAmount);
    AddChart(end, {950, 0, 1850, -500}, item, {ChartType::TwoColumns}).FieldY2().SetItem(signedAmount);
    AddChart(end, {0, -550, 900, -1050}, item, {ChartType::Line}).FieldY().SetSumType(enSumType::Sum);
    AddChart(end, {950, -550, 1850, -1050}, item, {ChartType::LineWithoutZero});
    AddChart(end, {0, -1100, 1850, -1600}, item, {ChartType::Pie, Both, Both});
    AddChart(end, {0, -1650, 650, -2400}, item, {ChartType::Pie, Percentages, Categories});
    AddChart(end, {700, -1650, 1850, -2200}, item, {ChartType::Pie});

    auto document = root.OpenForRun(layout.Document(), "1");
    const std::string backup = root.Folder() / "report.zkv";
    {
        const CsPrinting printing(*document, {});
        ASSERT_TRUE(FillPages(*document) && WritePrintBackup(*document, backup));
    }
    const std::string direct = Export(std::move(document));
    const std::string restored = Export(root.Open(backup, DocumentUse::HostRun), "restored.pdf");

    const std::vector<std::string> pages = PdfPageTexts(direct);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_THAT(pages[0],
                testing::AllOf(HasSubstr("Part Nářadí"), HasSubstr("Kleště"), Not(HasSubstr("Montáž"))));
    EXPECT_THAT(pages[1], testing::AllOf(HasSubstr("Montáž"), Not(HasSubstr("Kleště"))));
    EXPECT_THAT(pages[2], HasSubstr("(57%) Montáž"));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(RenderPdfPage(direct, page, 100) == RenderPdfPage(restored, page, 100)) << page;
}

} // namespace
} // namespace kavina::test
