/*
 * Checks barcode objects in two ways: by rendering them to a page image that a scanner reads back,
 * and by measuring the logged bars of symbologies that the scanner does not know. The fixture
 * builds an encoded code in print units, which a test then scans or measures; other tests follow
 * its box through resizing and its settings through storage. The document and section are shared
 * by the codes that one test adds, and the print level raised for the first code stays raised for
 * the next.
 */
#include "objects/barcode/barcode.h"
#include "objects/support/fake_document.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/scanner.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using enum enBarcodeType;
using Codes = std::vector<std::string>;

class Barcode : public testing::Test {
protected:
    /// As the print run leaves it on a page: in print units and encoded.
    CoKod& Printed(CsBarcodeSettings settings, const CString& text, CSize size) {
        CoKod& code = document.Add<CoKod>(section, CRect(CPoint{}, CSize{size.cx, -size.cy}));
        document.modes.printLevel = 1;
        code.BarcodeSettings() = settings;
        code.SetDisplayText(text);
        // Encoding takes no arguments and works on the object's own state, so the settings and the
        // text have to be in place first.
        code.Encode();
        return code;
    }

    static Codes Scan(CoObj& code) {
        // The sheet is 1200 units larger than the code both ways and the code is drawn 600 in from
        // the corner, which leaves the blank margin that scanners need around the bars. Boxes
        // extend downward, hence the negated height.
        test::Sheet sheet({code.Pos().Width() + 1200, -code.Pos().Height() + 1200},
                          {.resolution = 300, .printing = true});
        code.Draw(sheet.Dc(), {600, -600}, nullptr);
        const test::TempFolder folder;
        sheet.SavePng(folder / "code.png");
        return test::ScanCodes(folder / "code.png");
    }

    /// The widths of bars and spaces in turn, in steps of `step` units.
    static std::string Widths(CoObj& code, int step) {
        test::DrawingLog log;
        code.Draw(log.Dc(), {}, nullptr);
        std::string widths;
        // Relies on the bars being logged from left to right, since a space is measured from the
        // right edge of the bar before it. With a step of 10, bars of 30 and 10 units with 10
        // between them give "311". The string stays unambiguous only while the widths are below
        // ten steps.
        for (std::size_t i = 0; i < log.filledRects.size(); ++i) {
            const PageRect& bar = log.filledRects[i].rect;
            if (i > 0)
                widths += std::to_string(std::lround((bar.left - log.filledRects[i - 1].rect.right) / step));
            widths += std::to_string(std::lround((bar.right - bar.left) / step));
        }
        return widths;
    }

    test::FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 1000);
};

TEST_F(Barcode, ScannerReadsEverySymbologyItKnowsInEveryOrientation) {
    // The expected texts also pin down how input is adapted. A missing or wrong check digit is
    // filled in (1234567 becomes 12345670), an odd Interleaved count gets a trailing 0, accents
    // are dropped, and characters such as the inner asterisk of Code39 or the tab of Code128
    // become 0. Where an add-on makes two results, they are listed in alphabetical order, because
    // the comparison depends on order.
    const struct {
        enBarcodeType type;
        CString text;
        Codes expected;
    } cases[] = {
        {EanByLength, "1234567", {"EAN-8:12345670"}},
        {EanByLength, "859123412345", {"EAN-13:8591234123457"}},
        {Ean8AddOn2, "9638507x34", {"EAN-2:34", "EAN-8:96385074"}},
        {Ean13AddOn2, "400638133393112", {"EAN-13:4006381333931", "EAN-2:12"}},
        {Ean8AddOn5, "9638507452495", {"EAN-5:52495", "EAN-8:96385074"}},
        {Ean13AddOn5, "590123412345786104", {"EAN-13:5901234123457", "EAN-5:86104"}},
        {Interleaved, "123456789", {"I2/5:1234567890"}},
        {InterleavedChecksum, "123456", {"I2/5:01234565"}},
        {Itf, "0541234567890812", {"I2/5:0541234567890812"}},
        {Code39, u8"*žlu*ť-9$/+%.*", {"CODE-39:ZLU0T-9$/+%."}},
        {Code39FullAscii, u8"aČ*", {"CODE-39:+AC/J"}},
        {Codabar, "B0123456789-$:/.+xD", {"Codabar:B0123456789-$:/.+0D"}},
        {Code93, u8"kůň 93-.$/+%", {"CODE-93:KUN 93-.$/+%"}},
        {Code93FullAscii, "Ab:c$@{,", {"CODE-93:Ab:c$@{,"}},
        {Code128, u8"12345Žluť\t67890123x", {"CODE-128:12345Zlut067890123x"}},
    };
    int turn = 0;
    for (const auto& row : cases) {
        // The counter advances once per row, so a row is scanned upright and in one turned
        // orientation: 0 and 1 for the first row, 0 and 2 for the second.
        for (const int orientation : {0, 1 + turn++ % 2}) {
            const CsBarcodeSettings settings{row.type, row.type == Itf ? 0 : 7, 0,
                                             enBarcodeOrientation{orientation}};
            CoKod& code =
                Printed(settings, row.text, settings.IsTurned() ? CSize{1600, 5600} : CSize{5600, 1600});
            EXPECT_EQ(Scan(code), row.expected) << row.text << ", orientation " << orientation;
        }
    }
}

TEST_F(Barcode, EveryRowOfThePatternTablesScans) {
    const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    EXPECT_EQ(Scan(Printed({Code39}, letters, {14400, 400})), Codes{"CODE-39:" + letters});
    EXPECT_EQ(Scan(Printed({Code93}, letters, {9000, 400})), Codes{"CODE-93:" + letters});
    for (int first : {0, 50}) {
        std::string pairs;
        // Adding 100 and cutting the first character keeps the leading zero: 7 becomes 107 and
        // then "07".
        for (int pair = first; pair < first + 50; ++pair)
            pairs += std::to_string(100 + pair).substr(1);
        EXPECT_EQ(Scan(Printed({Code128}, pairs, {12000, 400})), Codes{"CODE-128:" + pairs});
    }
    for (char digit = '1'; digit <= '9'; ++digit) {
        // The x holds the place of the check digit. For digit 1 the text becomes 1123456789011
        // with the add-on 00001, so the expected values are taken from the encoded text. In EAN-13
        // the first digit selects the parity pattern of the left half, and the last add-on digit
        // varies the parity of the add-on.
        CoKod& code = Printed({Ean13AddOn5, 7}, digit + CString("12345678901x0000") + digit, {3200, 1500});
        const std::string text = code.GetDisplayText().Bytes();
        EXPECT_EQ(Scan(code), (Codes{"EAN-13:" + text.substr(0, 13), "EAN-5:" + text.substr(13)}));
    }
}

TEST_F(Barcode, SymbologiesThatNoScannerKnowsHaveTheirPatterns) {
    const auto widths = [&](enBarcodeType type, int modules) {
        // A box of ten units per module makes the narrow element exactly one step wide, so the
        // module count passed in must equal the sum of the expected digits, such as 10 + 14 + 14 +
        // 9 = 47 for Industrial.
        return Widths(Printed({type}, "17", {10 * modules, 100}), 10);
    };
    EXPECT_EQ(widths(Industrial, 47), "313111"
                                      "3111111131"
                                      "1111113131"
                                      "31113");
    EXPECT_EQ(widths(Iata, 37), "1111"
                                "3111111131"
                                "1111113131"
                                "311");
    EXPECT_EQ(widths(Inverted, 49), "1313111"
                                    "3111111131"
                                    "1111113131"
                                    "311131");
    // Here the spaces carry data too: 7 is 11133 followed by a narrow gap, whereas Industrial
    // writes the same 11133 in bars alone.
    EXPECT_EQ(widths(Matrix, 41), "611111"
                                  "311131"
                                  "111331"
                                  "61111");
    EXPECT_EQ(widths(Datalogic, 29), "1111"
                                     "311131"
                                     "111331"
                                     "311");
}

TEST_F(Barcode, EmptyOrUnknownDrawsNoBars) {
    for (const enBarcodeType type : {Code93, Code128, Unused, enBarcodeType{99}})
        EXPECT_EQ(Widths(Printed({type}, "", {1000, 100}), 1), "");
}

TEST_F(Barcode, CorrectionChangesPrintedBarsButLeavesThemVisible) {
    const auto firstBar = [&](enBarcodeType type, int correction) {
        test::DrawingLog log;
        Printed({type, 0, correction}, "12", {type == Itf ? 6000 : 270, 2000}).Draw(log.Dc(), {}, nullptr);
        return std::lround(log.filledRects[0].rect.right - log.filledRects[0].rect.left);
    };
    EXPECT_EQ(firstBar(Interleaved, 0), 10);
    // The correction takes off a fixed amount, not a share: -100 removes 2 units from a bar of 10
    // as well as from one of 31. An extreme value stops at a width of 1.
    EXPECT_EQ(firstBar(Interleaved, -100), 8);
    EXPECT_EQ(firstBar(Interleaved, -4000), 1);
    EXPECT_EQ(firstBar(Itf, 0), 31);
    EXPECT_EQ(firstBar(Itf, -100), 29);
}

TEST_F(Barcode, SizeClassAndBoxFollowEachOther) {
    CoKod& code = document.Add<CoKod>(section, {0, 0, 373, -263});
    code.SetSampleContent();
    code.MoveTo({0, 0, 400, -263}, nullptr);
    EXPECT_EQ(code.BarcodeSettings().sizeClass, 6);
    code.BarcodeSettings().orientation = enBarcodeOrientation::ReadsUpward;
    code.SetNaturalSize();
    // The natural size comes from the size class, not from the box of 400, and the upward
    // orientation puts the long side, 392, on the height.
    EXPECT_EQ(code.Pos(), CRect(0, 0, 276, -392));
    EXPECT_EQ(code.GetMinSize(), (CSize{25, 299}));
}

TEST_F(Barcode, LayoutKeepsItsSettingsAndAFilledPageItsBars) {
    const CsBarcodeSettings settings{Code128, 3, -50, enBarcodeOrientation::ReadsDownward};
    CoKod& code = document.Add<CoKod>(section, {0, 0, 300, -900});
    code.SetItem(document.AddItem("Zbozi.Kod", "AB1234"));
    code.BarcodeSettings() = settings;
    // Looks the object up again at each call, so that the checks see what the latest load left in
    // the section and not the object created above.
    const auto loaded = [&]() -> CoKod& {
        return dynamic_cast<CoKod&>(*document.sections[0].GetObjects().begin()->get());
    };

    document.Load(document.Store());
    document.LoadXml(document.StoreXml());
    EXPECT_EQ(loaded().BarcodeSettings(), settings);

    document.modes.printLevel = 1;
    loaded().Pos() = {0, 0, 1000, -3000};
    loaded().Evaluate();
    // The second round stores what the first one loaded, so the bars have to survive both page
    // forms in succession.
    for (const bool backup : {false, true}) {
        document.modes.printBackup = backup;
        document.Load(document.Store());
        EXPECT_EQ(Scan(loaded()), Codes{"CODE-128:AB1234"});
    }
}

TEST(KontrolaEan, TellsWhetherTheCheckDigitWasRight) {
    CString text = "859123412345";
    // The first call finds no valid check digit, returns false and completes the text with 7; the
    // second call then finds it right. The order of the two calls therefore matters.
    EXPECT_FALSE(KontrolaEAN(13, 0, text));
    EXPECT_TRUE(KontrolaEAN(13, 0, text));
    EXPECT_EQ(text, "8591234123457");
    EXPECT_FALSE(KontrolaEAN(0, 0, text));
}

} // namespace
} // namespace kavina
