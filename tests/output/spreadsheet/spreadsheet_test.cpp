/*
 * Exports a generated ledger to HTML and Excel files and reads the results back, HTML through
 * xmllint and workbooks through an office program; smaller tests cover the reading of numbers and
 * the joining of columns. The Spreadsheet fixture builds the database and the layout, Open makes a
 * fresh document from the layout, Fill also makes its pages, and Export writes those pages and
 * returns the bytes. Changes to the layout therefore belong before Fill or Open. Prompts are
 * recorded, which lets a test tell whether the user would have seen a message.
 */
#include "engine/model/host_settings.h"
#include "engine/run/page_store.h"
#include "engine/run/printing.h"
#include "engine/support/document_test.h"
#include "output/spreadsheet/cell_number.h"
#include "output/spreadsheet/export_file.h"
#include "output/spreadsheet/grid.h"
#include "output/spreadsheet/spreadsheet_export.h"
#include "platform/system/spool_file.h"
#include "support/office.h"
#include "support/program.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

using enum SpreadsheetType;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(SheetNumber, OnlyAWholeWellFormedNumberIsOne) {
    // Returns 0 and "text" for what is no number, so one comparison covers both outcomes.
    const auto read = [](const CString& text, char decimal = ',', char thousands = '\xA0') {
        const auto number =
            ReadSheetNumber({.text = text, .decimalSeparator = decimal, .thousandsSeparator = thousands});
        return number ? std::pair(number->value, number->format) : std::pair(0.0, CString("text"));
    };
    // The literal is split because 234 would otherwise be taken into the hexadecimal escape. The
    // format keeps the two decimals of the text, though the value is just -1234.5.
    EXPECT_EQ(read("-1\xA0"
                   "234,50"),
              std::pair(-1234.5, CString("#,##0.00")));
    EXPECT_EQ(read("1,234.5", '.', ','), std::pair(1234.5, CString("#,##0.0")));
    EXPECT_EQ(read(" 0,05"), std::pair(0.05, CString("0.00")));
    EXPECT_EQ(read("123456789012345"), std::pair(123456789012345.0, CString("0")));
    // Some of these would be spoiled as numbers: 00123 would lose its zeros, and 16 digits are
    // more than a double is sure to hold, while the 15 above are fine. A group of two digits is
    // refused, and so is a decimal sign other than the caller's. 28.02.1900 stays text, as Excel
    // counts a 29 February 1900 that never was; 1.3.1900 is accepted as 61 in the next test.
    for (const CString& text : std::initializer_list<CString>{"",
                                                              "-",
                                                              "00123",
                                                              "1234567890123456",
                                                              "1,2,3",
                                                              "1,",
                                                              "12\xA0"
                                                              "34",
                                                              "1.5",
                                                              "1e3",
                                                              "=1+1",
                                                              "5 Kc",
                                                              u8"5  Kč",
                                                              "%",
                                                              u8"Kč",
                                                              "5 %%",
                                                              "32.01.2025",
                                                              "1.1.25",
                                                              "1.1.2025 8:00",
                                                              "001.1.2025",
                                                              "28.02.1900"})
        EXPECT_EQ(read(text).second, "text") << text;
}

TEST(SheetNumber, PercentagesAmountsAndDatesKeepTheirText) {
    struct Case {
        CString text;
        double value;
        CString format;
        SheetNumberKind kind;
    };
    using enum SheetNumberKind;
    // The value is what a spreadsheet calculates with, and the format brings the text back: 12 %
    // is 0.12 shown with its space, and 07.01.2025 and 7.1.2025 share day number 45664 but differ
    // in format.
    for (const auto& [text, value, format, kind] : std::initializer_list<Case>{
             {"12 %", 0.12, "0\\ %", Percentage},
             {"12,5%", 0.125, "0.0%", Percentage},
             {"-7,30 %", -0.073, "0.00\\ %", Percentage},
             {"33\xA0" + CString(u8"159,00 Kč"), 33159, u8"#,##0.00\\ \"Kč\"", Amount},
             {"-12 EUR", -12, "0\\ \"EUR\"", Amount},
             {"07.01.2025", 45664, "dd\\.mm\\.yyyy", Date},
             {"7.1.2025", 45664, "d\\.m\\.yyyy", Date},
             {"29.02.2024", 45351, "dd\\.mm\\.yyyy", Date},
             {"1.3.1900", 61, "d\\.m\\.yyyy", Date}}) {
        const auto number =
            ReadSheetNumber({.text = text, .decimalSeparator = ',', .thousandsSeparator = '\xA0'});
        ASSERT_TRUE(number) << text;
        EXPECT_EQ(number->value, value) << text;
        EXPECT_EQ(number->format, format) << text;
        EXPECT_EQ(number->kind, kind) << text;
    }
}

TEST(SheetColumns, NearEdgesJoinUntilTheColumnsSuffice) {
    // 0 and 20 become one edge, as do 1000 and 1040, which leaves three edges and two columns.
    EXPECT_EQ(CsGridLines::ForColumns({0, 20, 1000, 1040, 3000}, 256).GetCellCount(), 2);
    EXPECT_EQ(CsGridLines::ForColumns({}, 256).GetCellCount(), 1);
    std::set<int> many;
    // 1000 edges 200 apart would make 999 columns. The lower bound below keeps the joining from
    // going much further than the limit of 256 needs.
    for (int edge = 0; edge < 1000; ++edge)
        many.insert(edge * 200);
    EXPECT_THAT(CsGridLines::ForColumns(many, 256).GetCellCount(),
                testing::AllOf(testing::Le(256), testing::Gt(128)));
}

/// A ledger of `rows` records whose amounts are 1000,25 times their number.
class Spreadsheet : public testing::Test {
protected:
    // The first three records hold texts that are easily spoiled: one that looks like a formula,
    // one with leading zeros and one with markup. The rest are called Doklad and their number,
    // from 4 up. Amounts are multiples of a quarter, which doubles of this size hold exactly, so
    // sums can be compared without a tolerance.
    explicit Spreadsheet(int rows = 150)
        : root(
              "CREATE TABLE Faktura(ID INTEGER, Cislo TEXT, KcCelkem CURRENCY REAL);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
              std::to_string(rows) +
              ") "
              "INSERT INTO Faktura SELECT i, CASE i WHEN 1 THEN '=1+1' WHEN 2 THEN '00123' WHEN 3 THEN '<b> & č' "
              "ELSE 'Doklad ' || i END, i * 1000.25 FROM n;") {
        using enum enSectionKind;
        CoSekce& header = layout.AddSection(PageHeader, 120);
        CoText& title = layout.AddText(header, {0, 0, 1200, -60}, u8"Účetní deník");
        LOGFONT font = title.GetLogFont();
        font.lfWeight = FW_BOLD;
        font.lfHeight = 140;
        title.SetLogFont(font);
        title.TextSettings().color = RGB(0, 70, 140);
        layout.AddLine(header, {0, -118, 1200, -118});

        // Kept, like footer, so that a test can add to the section before it fills the pages.
        item = &layout.AddSection(Item, 45);
        // Ungrouped, so that the test of the sheets can tell a record by a first cell of digits.
        layout.AddField(*item, {0, -3, 200, -43}, "Faktura.ID").Format().number.groupThousands = false;
        layout.AddField(*item, {205, -5, 800, -45}, "Faktura.Cislo");
        layout.AddField(*item, {800, -3, 1200, -43}, "Faktura.KcCelkem");
        footer = &layout.AddSection(ReportFooter, 60);
        layout.AddFrame(*footer, {790, 0, 1200, -60});
        layout.AddField(*footer, {810, -10, 1195, -50}, "Faktura.KcCelkem", enSumType::Sum);
    }

    /// A new document of the layout, printing and without pages.
    void Open() {
        // It refers to the old document, so it has to go before that is replaced.
        printing.reset();
        document = root.OpenForRun(layout.Document());
        // A colon cannot stand in the name of an Excel sheet, hence the underscore in the names
        // that SheetsByOffice expects.
        document->Host().texts.callerName = u8"Deník: 2026";
        printing.emplace(*document, CsPrintMode{});
    }

    void Fill() {
        Open();
        ASSERT_TRUE(FillPages(*document));
    }

    // A second export of the same type replaces the first, as both go to the same name.
    std::string Export(SpreadsheetType type, const tsSpreadsheetOptions& options = {}) {
        const CString file = ApplyType(output / "report", type);
        EXPECT_TRUE(WriteSpreadsheet(*document, {file, type, options}));
        return test::ReadBytes(file.Bytes());
    }

    /// The lines of each sheet. Text cells are quoted, and numbers are plain values.
    std::vector<CsList<CString>> SheetsByOffice() const {
        // The options ask for semicolons between cells, quotes around texts and a file for each
        // sheet.
        test::ConvertWithOffice(
            output / "report.xls",
            "csv:Text - txt - csv (StarCalc):59,34,76,1,,1033,true,true,false,false,false,-1");
        std::vector<CsList<CString>> sheets;
        for (const char* name : {"report-Deník_ 2026.csv", "report-Deník_ 2026 (2).csv"}) {
            if (std::filesystem::exists(output / name))
                sheets.push_back(CsText::Split(CString::FromUtf8(test::ReadBytes(output / name)), "\n"));
        }
        return sheets;
    }

    test::RecordedPrompts prompts;
    test::ReportRoot root;
    test::LayoutBuilder layout{root, "Rep2"};
    CoSekce* item;
    CoSekce* footer;
    test::TempFolder output;
    std::unique_ptr<CRpDoc> document;
    // Declared after document and so destroyed before it.
    std::optional<CsPrinting> printing;
};

int CountOf(const std::string& text, const char* part) {
    return CsText::CountOf(text, part);
}

TEST_F(Spreadsheet, EveryHtmlTypeHoldsEveryTextEscaped) {
    Fill();
    for (const SpreadsheetType type : {ExcelHtml, Html, Html32, Html20}) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string html = Export(type);
        EXPECT_EQ(html.find("<style>") != std::string::npos, type == ExcelHtml || type == Html);
        // The text of the body has its entities resolved, so the markup in record 3 appears here
        // as characters only if the file escaped it.
        const std::string text =
            test::OutputOf({"xmllint", "--html", "--xpath", "string(//body)", "-"}, {.input = html});
        EXPECT_THAT(text, HasSubstr("<b> & č"));
        // 1000.25 times 11325, the sum of 1 to 150.
        EXPECT_THAT(text, HasSubstr("11\u00A0327\u00A0831,25"));
        // 150 records less the three with texts of their own.
        EXPECT_EQ(CountOf(text, "Doklad "), 147);
        EXPECT_EQ(CountOf(text, "Účetní deník"), document->Pages().GetCount());
    }
    // The amount of record 2, a text like a formula kept as a string, and RGB(0, 70, 140) in
    // hexadecimal.
    EXPECT_THAT(Export(ExcelHtml), testing::AllOf(HasSubstr("x:num=\"2000.5\""), HasSubstr("x:str>=1+1<"),
                                                  HasSubstr("#00468c")));
    EXPECT_TRUE(prompts.messages.empty());
}

/// So long that the body of an HTML export waits on the disk.
class LongSpreadsheet : public Spreadsheet {
protected:
    LongSpreadsheet() : Spreadsheet(kRows) {}
    static constexpr int kRows = 3000;
};

TEST_F(LongSpreadsheet, HtmlHoldsEveryRecordOnceAndInOrderAfterItsStyles) {
    Fill();
    for (const SpreadsheetType type : {Html, Html20}) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string html = Export(type);
        const std::string text =
            test::OutputOf({"xmllint", "--html", "--xpath", "string(//body)", "-"}, {.input = html});
        // The first three records have other texts, so the first number found must be 4.
        int record = 3;
        // A record lost, doubled or out of place breaks the count at once.
        for (std::size_t at = html.find("Doklad "); at != std::string::npos;
             at = html.find("Doklad ", at + 1))
            ASSERT_EQ(std::stoi(html.substr(at + 7)), ++record);
        EXPECT_EQ(record, kRows);
        EXPECT_THAT(text, HasSubstr("4\u00A0502\u00A0625\u00A0375,00"));
        EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));

        const std::size_t body = html.find("<body>");
        for (std::size_t at = html.find("class=\"c", body); at != std::string::npos;
             at = html.find("class=\"c", at + 1)) {
            // The name runs from behind the 7 characters of the attribute's opening to the next
            // quote. Its rule must stand before the body that waited on the disk.
            const std::string name = html.substr(at + 7, html.find('"', at + 7) - at - 7);
            ASSERT_NE(html.substr(0, body).find('.' + name + " {"), std::string::npos) << name;
        }
    }
}

TEST_F(LongSpreadsheet, PagesReadAsTheRunMakesThemGiveTheSameFileWithTheFirstAndLastFooter) {
    layout.AddText(layout.AddSection(enSectionKind::PageFooter, 50), {0, 0, 500, -40}, "Pata <:#Strana:>");
    Fill();
    const tsSpreadsheetOptions options{.noRepeatedPageHeaders = true, .showConflicts = true};
    for (const SpreadsheetType type : {Html, Excel97}) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string afterTheRun = Export(type, options);
        // A second run of the same layout, this time with the pages handed to the export as they
        // are made.
        Open();
        const CString file = ApplyType(output / "streamed", type);
        EXPECT_TRUE(FillAndWriteSpreadsheet(*document, {file, type, options}, true,
                                            [this] { return FillPages(*document); }));
        EXPECT_EQ(document->Pages().GetHandedOnCount(), document->Pages().GetCount());
        EXPECT_GT(document->Pages().GetCount(), 10);
        EXPECT_EQ(test::ReadBytes(file.Bytes()), afterTheRun);
        if (type == Html) {
            EXPECT_EQ(CountOf(afterTheRun, "Pata "), 2);
        }
        // The streamed document has handed its pages on, so the next type needs a newly filled one
        // for Export.
        Fill();
    }
}

/// The value of an XPath expression over an XML or HTML document.
std::string Evaluate(const std::string& document, const CString& path, bool html = false) {
    std::vector<std::string> arguments = {"xmllint", "--xpath", path.ToUtf8(), "-"};
    if (html)
        arguments.insert(arguments.begin() + 1, "--html");
    std::string value = test::OutputOf(arguments, {.input = document});
    // xmllint ends its output with a line break that is no part of the value.
    while (value.ends_with('\n'))
        value.pop_back();
    return value;
}

/// The attribute of the cell whose text is `text`, in a flat OpenDocument spreadsheet.
std::string CellAttribute(const std::string& document, const CString& text, const char* attribute) {
    // Matching by local-name() spares the namespace prefixes, which xmllint cannot be told on its
    // command line.
    return Evaluate(document, FormatText("string(//*[local-name()='table-cell'][*[local-name()='p']='%s']/"
                                         "@*[local-name()='%s'])",
                                         text, attribute));
}

TEST_F(Spreadsheet, FilledFramesColourTheirCellsAndTypedTextsStayNumbers) {
    // It ends at 780, short of the frame round the total, so the last cell of the row must not
    // take its colour.
    CoRamec& frame = layout.AddFrame(*footer, {0, 0, 780, -60});
    frame.Style().pen = PenWeight::None;
    frame.Style().filled = true;
    frame.Style().brush = {.lbColor = RGB(0, 0, 128)};
    for (const auto& [left, text] : std::initializer_list<std::pair<int, CString>>{
             {10, "Celkem"}, {200, "12 %"}, {350, "33\xA0" + CString(u8"159,00 Kč")}, {600, "07.01.2025"}})
        layout.AddText(*footer, {left, -5, left + 140, -50}, text).TextSettings().color = kWhite;
    GetHostEnvironment().reportName = u8"Deník faktur";
    Fill();

    Export(Excel97);
    test::ConvertWithOffice(output / "report.xls", "fods");
    const std::string sheet = test::ReadBytes(output / "report.fods");
    // A cell only names its style, so the colour is looked up in the style of that name.
    const auto background = [&](const std::string& cell) {
        return Evaluate(sheet, "string(//*[local-name()='style'][@*[local-name()='name']=string(" + cell +
                                   "/@*[local-name()='style-name'])]/*[local-name()='table-cell-properties']/"
                                   "@*[local-name()='background-color'])");
    };
    const std::string celkem = "//*[local-name()='table-cell'][*[local-name()='p']='Celkem']";
    EXPECT_EQ(background(celkem), "#000080");
    // The gap between two texts lies within the frame and is filled too.
    EXPECT_EQ(background(celkem + "/following-sibling::*[1]"), "#000080");
    EXPECT_NE(background(celkem + "/following-sibling::*[last()]"), "#000080");
    EXPECT_EQ(CellAttribute(sheet, "12 %", "value"), "0.12");
    EXPECT_EQ(CellAttribute(sheet, "12 %", "value-type"), "percentage");
    EXPECT_EQ(CellAttribute(sheet, "07.01.2025", "date-value"), "2025-01-07");
    EXPECT_THAT(sheet, HasSubstr(R"(office:value="33159")"));

    const auto html = [&](SpreadsheetType type, const char* path) {
        return Evaluate(Export(type), path, true);
    };
    // Html32 puts the colour on the cell itself, Html in a rule that the cell's class names.
    EXPECT_EQ(html(Html32, "string(//td[font='Celkem']/@bgcolor)"), "#000080");
    const std::string styled = Export(Html);
    // Taken from a second export, which relies on the same pages giving the same class names.
    const std::string rule = html(Html, "string(//td[.='Celkem']/@class)");
    EXPECT_THAT(styled, testing::ContainsRegex("\\." + rule + " \\{[^}]* background: #000080;"));
    for (const SpreadsheetType type : {ExcelHtml, Html, Html32, Html20})
        EXPECT_EQ(html(type, "string(//title)"), CString(u8"Deník faktur").ToUtf8());
}

TEST_F(Spreadsheet, OptionsActOnlyInTheirTypes) {
    layout.AddText(*item, {1300, 0, 1500, -40}, "");
    layout.AddText(layout.AddSection(enSectionKind::PageFooter, 50), {0, 0, 500, -40}, "Pata");
    Fill();
    // With three pages, the two footers counted below show that the middle one was left out.
    ASSERT_EQ(document->Pages().GetCount(), 3);
    const std::string once = Export(Html, {.noRepeatedPageHeaders = true});
    EXPECT_EQ(CountOf(once, "Účetní deník"), 1);
    EXPECT_EQ(CountOf(once, "Pata"), 2);

    EXPECT_THAT(Export(Html32, {.nonBreakingSpaces = true}), HasSubstr("Doklad&nbsp;4"));
    // ExcelHtml takes no notice of either option, to the byte.
    EXPECT_EQ(Export(ExcelHtml, {.nonBreakingSpaces = true, .exportEmptyTexts = true}), Export(ExcelHtml));
    EXPECT_GT(Export(Excel97, {.exportEmptyTexts = true}).size(), Export(Excel97).size());
    EXPECT_THAT(Export(Html), testing::ContainsRegex("height: [0-9]{3}px"));
    EXPECT_THAT(Export(Html, {.narrowEmptyRows = true}), Not(testing::ContainsRegex("height: [0-9]{3}px")));
}

TEST_F(Spreadsheet, PagesWithoutAFooterLoseTheirRepeatedHeadersToo) {
    Fill();
    EXPECT_EQ(CountOf(Export(Html, {.noRepeatedPageHeaders = true}), "Účetní deník"), 1);
}

TEST_F(Spreadsheet, TextsInOneCellAreReportedOrBothShown) {
    // Starts 5 units from the left edge of the field before it, so both fall into one cell. The
    // next text starts at 600, which gives it a column of its own.
    layout.AddText(*item, {210, 0, 500, -40}, "Druhy");
    layout.AddText(*item, {600, 0, 900, -40}, "Vedle");
    Fill();
    const std::string lossy = Export(Html);
    // Html drops one of the two texts and says so. The later exports show both and add no message,
    // as the last check confirms.
    EXPECT_EQ(CountOf(lossy, "Druhy"), 0);
    EXPECT_EQ(CountOf(lossy, "Vedle"), 150);
    EXPECT_THAT(prompts.messages, ElementsAre(test::HasText(u8"konfliktních řádků")));

    EXPECT_EQ(CountOf(Export(Html, {.showConflicts = true}), "class=\"conflict\""), 150);
    for (const SpreadsheetType type : {Html32, Html20})
        EXPECT_EQ(CountOf(Export(type), "Druhy"), 150);
    EXPECT_EQ(prompts.messages.size(), 1U);
}

TEST_F(Spreadsheet, StoppedOrFailedExportKeepsTheOldFile) {
    Fill();
    const tsSpreadsheetSettings settings{output / "old.xls", Excel97};
    test::WriteBytes(output / "old.xls", "old");
    // The callback lets the work run to its last step and only then stops it, and even so the old
    // file has to stay. A stop is no failure, so it brings no message.
    EXPECT_FALSE(WriteSpreadsheet(*document, settings,
                                  [](const SpreadsheetProgress& at) { return at.done < at.total; }));
    EXPECT_TRUE(prompts.messages.empty());
    // The disk fills early, halfway through the workbook, and at the tables of the file after it.
    const std::size_t size = Export(Excel97).size();
    // Removed so that the list of files at the end can be old.xls alone.
    std::filesystem::remove(output / "report.xls");
    for (const std::size_t room : {std::size_t{1000}, size / 2, size - 1}) {
        {
            const test::FileSizeLimit full(room);
            EXPECT_FALSE(WriteSpreadsheet(*document, settings));
        }
        // The cause is known, so the file is not said to be open in another program.
        EXPECT_THAT(prompts.messages, ElementsAre(AllOf(test::HasText(u8"old.xls: Soubor je příliš velký."),
                                                        Not(test::HasText(u8"otevřen v jiném programu")))))
            << room;
        prompts.messages.clear();
    }
    EXPECT_THAT(output.Files(), ElementsAre("old.xls"));
    EXPECT_EQ(test::ReadBytes(output / "old.xls"), "old");
}

TEST_F(Spreadsheet, ProposesAFreeNameInTheExportFolder) {
    Fill();
    // The plain name is free in the first turn only; the later ones get a number.
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(ExportToSpreadsheet(*document));
    EXPECT_THAT(root.Folder().Files(),
                testing::IsSupersetOf(
                    {"Tisk/Export/Export.htm", "Tisk/Export/Export(2).htm", "Tisk/Export/Export(3).htm"}));

    GetHostEnvironment().exportTiskDir = output / "out";
    // The slash and the space turn into underscores, so the name stays within the folder, and the
    // extension follows the type and not the given .xls.
    GetHostEnvironment().filenameExportExcel = "../Muj denik.xls";
    EXPECT_EQ(ProposeSpreadsheetSettings({}).file, output / "out/.._Muj_denik.htm");
}

// A sheet of an .xls workbook holds 65536 rows, so 66000 records need a second one.
class SpreadsheetSlow : public Spreadsheet {
protected:
    SpreadsheetSlow() : Spreadsheet(kRows) {}
    static constexpr int kRows = 66'000;
};

/// Pages handed on as the run makes them are never archived, and the rows fit: the export's spool fills up.
TEST_F(SpreadsheetSlow, AFullTemporaryFileIsNotBlamedOnTheExportedFile) {
    // Not Fill, since the pages must be made during the export below.
    Open();
    test::WriteBytes(output / "old.xls", "old");
    {
        const test::FileSizeLimit full(64 * CsSpoolFile::kBlock);
        const CsRunResult written = FillAndWriteSpreadsheet(*document, {output / "old.xls", Excel97}, true,
                                                            [this] { return FillPages(*document); });
        EXPECT_FALSE(written);
        // The export returns the failure without a prompt; telling the user is a step of its own.
        EXPECT_THAT(prompts.messages, testing::IsEmpty());
        TellRunFailure(written.failure);
    }
    EXPECT_THAT(prompts.messages, ElementsAre(AllOf(test::HasText(u8"Nelze otevřít TEMP soubor!"),
                                                    Not(test::HasText("old.xls")))));
    EXPECT_EQ(test::ReadBytes(output / "old.xls"), "old");
}

TEST_F(SpreadsheetSlow, OfficeReadsEachRecordAsOneRowAcrossSheets) {
    Fill();
    Export(Excel97, {.noRepeatedPageHeaders = true});
    const std::vector<CsList<CString>> sheets = SheetsByOffice();
    ASSERT_EQ(sheets.size(), 2U);
    // Quotes mark the cells that stayed texts.
    EXPECT_THAT(sheets[0].Items(), testing::IsSupersetOf({"1;\"=1+1\";1000.25", "2;\"00123\";2000.5"}));

    int records = 0;
    double sum = 0;
    double total = 0;
    for (const CsList<CString>& sheet : sheets) {
        for (const CString& line : sheet) {
            const CsList<CString> cells = CsText::Split(line, ";");
            if (CsText::IsDigitsOnly(cells[0])) {
                // The count runs on from sheet to sheet, so a record lost at the break would show.
                ASSERT_EQ(cells[0], std::to_string(++records));
                ASSERT_TRUE(records <= 3 || cells[1] == "\"Doklad " + cells[0] + '"') << line;
                sum += std::stod(cells[2].Bytes());
            } else if (cells.GetSize() == 3 && !cells[2].IsEmpty()) {
                // Of the other lines, the last with a filled third cell counts, which is the total
                // that the footer puts below the records.
                total = std::stod(cells[2].Bytes());
            }
        }
    }
    EXPECT_EQ(records, kRows);
    // Starting with 1000.25 makes the whole product a double; 66000 times 66001 would overflow an
    // int.
    EXPECT_EQ(sum, 1000.25 * kRows * (kRows + 1) / 2);
    EXPECT_EQ(total, sum);
}

} // namespace
} // namespace kavina
