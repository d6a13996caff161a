#include "end_to_end/support/designer_program.h"
#include "output/support/pdf_judges.h"
#include "support/scanner.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Places in the windows at their first size, from the top left corner of the client area or, where negative,
// from the bottom right one.
constexpr QPoint kOkButton{-160, -29};
constexpr QPoint kItemList{393, 222};        // The list of all items, in a field's or the group's sheet.
constexpr QPoint kSummaryItemList{473, 222}; // The same in a sum's sheet.
constexpr QPoint kStandardSymbol{403, 109};  // "standardní" of the format page.
constexpr QPoint kSymbolWithSpace{403, 159}; // "s mezerou"
constexpr QPoint kQrTypeCombo{523, 339};
constexpr QPoint kQrAmountCell{301, 101};
constexpr QPoint kQrAccountCell{301, 141};
constexpr QPoint kColorHtmlField{463, 346}; // In the colour dialog.

constexpr const char* kSheet = "Vlastnosti objektu";
constexpr const char* kAccount = "CZ6508000000192000145399";

/// "1234567.5" as the layout's amounts show it: "1 234 567,50".
std::string Amount(const std::string& value) {
    const auto hellers = std::llround(std::stod(value) * 100);
    std::string crowns = std::to_string(hellers / 100);
    for (auto at = static_cast<std::ptrdiff_t>(crowns.size()) - 3; at > 0; at -= 3)
        crowns.insert(static_cast<std::size_t>(at), " ");
    const auto rest = hellers % 100;
    return crowns + (rest < 10 ? ",0" : ",") + std::to_string(rest);
}

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream stream(row);
    for (std::string field; std::getline(stream, field, '|');)
        fields.push_back(field);
    return fields;
}

std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::istringstream stream(page);
    for (std::string line; std::getline(stream, line);) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return lines;
}

class NewReportSlow : public testing::Test {
protected:
    /// The designer's own sheet or dialog that is open, once it is.
    Desktop::Window Await(const std::string& title) const { return desktop.WaitForWindow(title); }

    void ClickIn(const std::string& title, QPoint offset) const {
        desktop.Click(desktop.Within(Await(title), offset));
    }

    void Ok(const std::string& title) const {
        ClickIn(title, kOkButton);
        EXPECT_TRUE(desktop.WaitUntilClosed(title)) << title;
    }

    /// Picks an item by typing its name into the list of all items.
    void ChooseItem(const std::string& title, QPoint list, const std::string& item) const {
        ClickIn(title, list);
        desktop.Type(item);
    }

    /// Once a dialog has closed, keys go to the designer only when the window manager has given it the focus
    /// again.
    void Resume(const std::string& dialog) const {
        EXPECT_TRUE(desktop.WaitUntilClosed(dialog)) << dialog;
        desktop.WaitForWindow("Návrhář sestav");
    }

    /// A paper of its own colour shows where the layout is.
    void ColourThePaper(DesignerProgram& designer) const {
        desktop.Key("alt+s b");
        desktop.Click(desktop.Within(Await("Barva papíru"), kColorHtmlField));
        desktop.Xdotool({"click", "--repeat", "3", "1"});
        desktop.Type("#fffef0");
        desktop.Key("Return");
        Resume("Barva papíru");
        designer.LocatePaper(100);
    }

    /// Puts the object that hangs at the mouse after its sheet has closed.
    void Place(const DesignerProgram& designer, QPoint point) const {
        Resume(kSheet);
        desktop.MoveMouse(designer.ToScreen(point) + QPoint(3, 3));
        designer.Click(point);
    }

    void InsertField(const DesignerProgram& designer, const std::string& item, QPoint point) const {
        desktop.Key("alt+v d");
        ChooseItem(kSheet, kItemList, item);
        desktop.Key("Return");
        Place(designer, point);
    }

    /// In the tree of items of the dialog `owner`, whose heading "Vzorce" is chosen by typing.
    void AddFormula(const std::string& owner, const std::string& name, const std::string& text) const {
        Await(owner);
        desktop.Type("Vzorce");
        desktop.Key("alt+p");
        Await("Definice vzorce");
        desktop.Type(name);
        desktop.Key("Tab");
        desktop.Type(text);
        desktop.Key("Return");
        EXPECT_TRUE(desktop.WaitUntilClosed("Definice vzorce"));
        Await(owner);
    }

    /// xdotool lends a letter that the keyboard lacks a spare key, and takes it back after the delay. A
    /// program that reads the key later gets nothing, so Czech letters are typed slowly.
    void TypeCzech(const std::string& utf8) const { desktop.Xdotool({"type", "--delay", "150", "--", utf8}); }

    bool ShowsPaper() const {
        const QImage screen = desktop.Screenshot().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < screen.height(); y += 2) {
            const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            if (std::find(row, row + screen.width(), DesignerProgram::kPaper) != row + screen.width())
                return true;
        }
        return false;
    }

    SampleRoot samples;
    Desktop desktop;
};

// Sections, in tenths of a millimetre from the top of the layout once the group is there: the report
// header from 0, the group header from 330, the item from 395, the group footer from 460 and the report
// footer from 525.
TEST_F(NewReportSlow, ANewUserPutsTogetherAReportWithTheMouseAndTheKeysAndExportsIt) {
    DesignerProgram designer(desktop, {samples.Path(), samples.Layout("trzby")});
    desktop.Key("ctrl+n");
    Await("Nová sestava");
    desktop.Type("T");
    desktop.Key("Return");
    Resume("Nová sestava");

    ColourThePaper(designer);

    desktop.Key("alt+v u");
    ChooseItem("Seskupit skupinu", kItemList, "Trzby.Ctvrtleti");
    desktop.Key("Return");
    Resume("Seskupit skupinu");

    desktop.Key("alt+v t");
    Await(kSheet);
    TypeCzech("Přehled tržeb");
    desktop.Key("Return");
    Place(designer, {150, 80});

    InsertField(designer, "Trzby.Mesic", {100, 415});

    desktop.Key("alt+v d");
    ChooseItem(kSheet, kItemList, "Trzby.Kc");
    desktop.Key("ctrl+Tab");
    ClickIn(kSheet, kStandardSymbol);
    ClickIn(kSheet, kSymbolWithSpace);
    desktop.Key("Return");
    Place(designer, {1300, 415});

    desktop.Key("alt+v d");
    AddFormula(kSheet, "CenaKg", "<:Trzby.Kc:> / <:Trzby.Kg:>;");
    desktop.Key("Return");
    Place(designer, {750, 415});

    desktop.Key("alt+v t");
    Await(kSheet);
    TypeCzech("nad plán");
    desktop.Key("ctrl+Tab ctrl+Tab ctrl+Tab Down Tab space");
    AddFormula("Podmíněný tisk", "NadPlan", "<:Trzby.Kc:> > 400000;");
    desktop.Key("Return");
    EXPECT_TRUE(desktop.WaitUntilClosed("Podmíněný tisk"));
    Ok(kSheet);
    Place(designer, {450, 415});

    for (const int top : {480, 550}) {
        desktop.Key("alt+v s");
        ChooseItem(kSheet, kSummaryItemList, "Trzby.Kc");
        // The click may have chosen an item that offers no sum, and so have fallen back to a count.
        desktop.Key("alt+f");
        desktop.Type("S");
        desktop.Key("Return");
        Place(designer, {1300, top});
    }

    desktop.Key("alt+v q");
    // Keys reach the list of the combo only once it has opened below it.
    const QPoint combo = desktop.Within(Await(kSheet), kQrTypeCombo);
    const QRect list(combo + QPoint(-60, 20), QSize(120, 60));
    const QImage closed = desktop.Screenshot().copy(list);
    desktop.Click(combo);
    EXPECT_TRUE(Eventually([&] { return desktop.Screenshot().copy(list) != closed; }));
    desktop.Key("Down Return");
    desktop.DoubleClick(desktop.Within(Await(kSheet), kQrAccountCell));
    desktop.Type(kAccount);
    desktop.Key("Tab");
    desktop.DoubleClick(desktop.Within(Await(kSheet), kQrAmountCell));
    desktop.Type("1234,50");
    desktop.Key("Tab");
    Ok(kSheet);
    Place(designer, {200, 560});
    desktop.Screenshot("new-report-designed");

    ASSERT_TRUE(designer.WaitUntilModified());
    desktop.Key("ctrl+s");
    Await("Uložit jako");
    desktop.Type("trzby.xml");
    desktop.Key("Return");
    Resume("Uložit jako");
    ASSERT_TRUE(designer.WaitUntilModified(false));
    const SavedLayout saved(samples.Layout("trzby"));
    EXPECT_THAT(saved.sectionHeights, ElementsAre(200, 100, 50, 50, 50, testing::Ge(200), 100));
    std::vector<std::pair<std::string, int>> placed;
    for (const SavedObject& object : saved.objects)
        placed.emplace_back(object.kind + " " + object.name, object.section);
    EXPECT_THAT(placed,
                testing::UnorderedElementsAre(
                    std::pair{"oText Přehled tržeb", 0}, std::pair{"oField Trzby.Mesic", 3},
                    std::pair{"oField Trzby.Kc", 3}, std::pair{"oField @CenaKg", 3},
                    std::pair{"oText nad plán", 3}, std::pair{"oField Trzby.Kc", 4},
                    std::pair{"oField Trzby.Kc", 5}, testing::Pair(testing::StartsWith("oQRcode"), 5)));

    desktop.Key("alt+s h");
    EXPECT_TRUE(Eventually([&] { return !ShowsPaper(); }));
    desktop.Screenshot("new-report-preview");
    desktop.Key("Escape");
    designer.FindPaper();
    desktop.WaitForWindow("Návrhář sestav");

    const std::string pdf = samples.Output() / "trzby.pdf";
    desktop.Key("alt+s x");
    Await("Uložit jako");
    desktop.Type(pdf);
    desktop.Key("Return");
    Resume("Uložit jako");
    std::uintmax_t size = 0;
    ASSERT_TRUE(Eventually([&] {
        std::error_code error;
        return std::exchange(size, std::filesystem::file_size(pdf, error)) == size && !error && size > 0;
    }));
    designer.Quit();

    ExpectSoundPdf(pdf);
    const std::vector<std::string> pages = PdfPageLines(pdf);
    ASSERT_EQ(pages.size(), 1);
    std::vector<std::string> expected{"Přehled tržeb"};
    std::string quarter;
    const auto closeQuarter = [&] {
        expected.push_back(
            Amount(samples.Query("SELECT SUM(Kc) FROM Trzby WHERE Ctvrtleti = '" + quarter + "'").at(0)));
    };
    for (const std::string& row :
         samples.Query("SELECT Ctvrtleti, Mesic, Kc > 400000, ROUND(Kc / Kg), Kc FROM Trzby ORDER BY ID")) {
        const std::vector<std::string> month = Fields(row);
        if (!quarter.empty() && month[0] != quarter)
            closeQuarter();
        quarter = month[0];
        expected.push_back(month[1] + (month[2] == "1" ? " nad plán " : " ") +
                           std::to_string(std::llround(std::stod(month[3]))) + " " + Amount(month[4]) +
                           " Kč");
    }
    closeQuarter();
    expected.push_back(Amount(samples.Query("SELECT SUM(Kc) FROM Trzby").at(0)));
    expected.push_back("QR Platba");
    EXPECT_THAT(Lines(pages[0]), testing::ElementsAreArray(expected));

    const std::string picture = samples.Output() / "trzby.png";
    RenderPdfPage(pdf, 1, 300).save(QString::fromStdString(picture));
    EXPECT_THAT(ScanCodes(picture),
                ElementsAre("QR-Code:" + WithQrCrc(std::string("SPD*1.0*ACC:") + kAccount + "*AM:1234.5*")));
}

// A root of one's own has no Report.cfg. New says that it is missing, and still offers the database's views;
// a layout made on one prints its rows.
TEST_F(NewReportSlow, WithoutReportCfgNewOffersTheViewsAndALayoutOnOnePrints) {
    std::filesystem::remove(samples.Path("Tisk/Report.cfg"));
    OutputOf({"sqlite3", samples.Path("Data/Sample.sqlite"),
              "CREATE VIEW vMesta AS SELECT Firma, Obec FROM Odberatele WHERE ID < 4 ORDER BY ID"});
    DesignerProgram designer(desktop, {samples.Path(), samples.Layout("mesta")});
    desktop.Key("ctrl+n");
    const auto showsMessage = [&] {
        return desktop.Title(desktop.WaitForWindow("Kavina Report")) == "Kavina Report";
    };
    ASSERT_TRUE(Eventually(showsMessage));
    desktop.Screenshot("new-report-without-report-cfg");
    desktop.Key("Return");
    Await("Nová sestava");
    desktop.Screenshot("new-report-offers-views");
    desktop.Type("v");
    desktop.Key("Return");
    Resume("Nová sestava");

    ColourThePaper(designer);
    InsertField(designer, "vMesta.Firma", {100, 345});
    ASSERT_TRUE(designer.WaitUntilModified());
    desktop.Key("ctrl+s");
    Await("Uložit jako");
    desktop.Type("mesta.xml");
    desktop.Key("Return");
    Resume("Uložit jako");
    ASSERT_TRUE(designer.WaitUntilModified(false));
    designer.Quit();

    const std::vector<std::string> pages = PdfPageLines(samples.Export("mesta"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(Lines(pages[0]),
                ElementsAre("Kavárna U Žluté růže s.r.o.", "Hotel Černý čáp a.s.", "Cukrářství Věneček"));
}

} // namespace
} // namespace kavina::test
