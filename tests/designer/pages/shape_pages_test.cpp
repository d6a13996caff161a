/*
 * Checks the pages for frames, lines, rotation, barcodes, QR codes, pictures, components and
 * charts by working their controls and reading the objects afterwards. In selections of two, the
 * order matters: some values of the last object go to both, others stay where they were. Two of
 * the tests take their file from prompts.chosenFile, which must be set before the sheet is driven.
 */
#include "designer/support/sheet_fixture.h"
#include "objects/barcode/barcode.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "widgets/support/layout_check.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>

namespace kavina::test {
namespace {

using ShapePagesTest = SheetTest;

// The last frame's colour goes to both frames although nobody touched it, but its thickness does
// not. The radius typed as 25 is stored, while the letters typed for y leave the 10 that was
// there.
TEST_F(ShapePagesTest, FramesTakeTheChosenShapeAndTheLastColour) {
    CoRamec& first = builder.AddFrame(Section(0), {0, 0, 500, -50});
    CoRamec& last = builder.AddFrame(Section(0), {0, -60, 500, -90});
    last.Style().penColor = 0x123456;
    last.Style().pen = PenWeight::Thick;
    Apply({&first, &last}, [](QWidget& sheet) {
        test::Click(sheet, u8"ovál");
        Type(sheet, "x", "25");
        Type(sheet, "y", "abc");
    });
    EXPECT_EQ(first.Style().shape, enObjShape::RoundRect);
    EXPECT_EQ(first.Style().corner, CSize(25, 10));
    EXPECT_EQ(first.Style().penColor, 0x123456U);
    EXPECT_NE(first.Style().pen, PenWeight::Thick);
}

// The starting point stays and the shorter side is dropped: 100 by 30 becomes horizontal, 30 by
// 100 vertical.
TEST_F(ShapePagesTest, ALineIsStraightenedAlongItsLongerSide) {
    CoLinka& flat = builder.AddLine(Section(0), {0, 0, 100, -30});
    CoLinka& steep = builder.AddLine(Section(0), {0, 0, 30, -100});
    flat.SetOblique(true);
    steep.SetOblique(true);
    Apply({&flat, &steep}, [](QWidget& sheet) { test::Click(sheet, u8"Šikmá čára"); });
    EXPECT_EQ(flat.Pos(), CRect(0, 0, 100, 0));
    EXPECT_EQ(steep.Pos(), CRect(0, 0, 0, -100));
}

TEST_F(ShapePagesTest, RotationSnapsAndIsStoredOnlyInCells) {
    // The box for cells is a toggle on the same text each time. The first call must leave it off,
    // as it does with its second click, or the click in the next call would switch it off instead
    // of on.
    const auto turn = [&](bool keepCells) {
        Apply({&Text("A")}, [&](QWidget& sheet) {
            ChooseTab(sheet, u8"Písmo");
            test::Click(sheet, u8"Do okének");
            Type(sheet, u8"Otočení", "100");
            if (!keepCells)
                test::Click(sheet, u8"Do okének");
        });
        return Text("A").GetLogFont().lfEscapement;
    };
    EXPECT_EQ(turn(false), 0);
    // 100 degrees snaps to 90. The page turns clockwise while lfEscapement counts tenths of a
    // degree counterclockwise, so 360 - 90 = 270 is stored as 2700.
    EXPECT_EQ(turn(true), 2700);
}

TEST_F(ShapePagesTest, ABarcodesSizeFollowsItsSymbology) {
    CoKod& code = Add<CoKod>();
    code.SetItem(builder.Item("Faktura.Cislo"));
    Apply({&code}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Čárový kód");
        Choose(sheet, "Velikost", "SC4  -  1,200");
        // Each change of symbology must replace the size, as the sizes of one mean nothing to the
        // next; Code 128 shows none at all. The steps run in order, from the SC4 chosen above to
        // EAN 8 at its nominal 1,000.
        const std::pair<const char*, const char*> steps[] = {
            {"ITF", "S = 0.7"}, {"EAN 13", "SC5  -  1,300"}, {"Code 128", ""}, {"EAN 8", "SC2  -  1,000"}};
        for (const auto& [type, size] : steps) {
            Choose(sheet, u8"Kódování", type);
            EXPECT_EQ(TextOf(FindControl(sheet, "Velikost")), size);
        }
        FindControl(sheet, u8"Korekce šířky čáry (µm)").setFocus();
        // Two steps up bring the correction to the 100 expected below.
        test::Press(sheet, "Up,Up");
    });
    EXPECT_EQ(code.BarcodeSettings(), (CsBarcodeSettings{enBarcodeType::Ean8, kNominalEanSize, 100}));
}

TEST_F(ShapePagesTest, TheQrPageTellsTheCapacity) {
    CoQRcode& code = Add<CoQRcode>();
    Apply({&code}, [](QWidget& sheet) {
        // Looks for the text as part of any label, so the check does not depend on which label
        // carries it.
        const auto says = [&](const char16_t* text) {
            return std::ranges::any_of(sheet.findChildren<QLabel*>(),
                                       [&](const QLabel* label) { return label->text().contains(text); });
        };
        ChooseTab(sheet, u8"QR kód");
        EXPECT_TRUE(says(u"1165 znaků (libovolné znaky)"));
        test::Click(sheet, u8"Binární režim");
        Choose(sheet, "Korekce chyb", u8"Nízká");
        // 2953 bytes is the most that the largest QR code holds at its lowest correction level, so
        // both the binary mode and the level must have reached the calculation.
        EXPECT_TRUE(says(u"2953 znaků (kódová"));
    });
    EXPECT_EQ(code.QrSettings(), (CsQrSettings{.level = QRcodeLevel::Low, .utf8 = false}));
}

// A file right in the layouts' folder is stored by its bare name, while one in a subfolder keeps
// its full path.
TEST_F(ShapePagesTest, AFileInTheLayoutsFolderIsStoredByItsName) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(root.Tisk("znak.png"))));
    CoObraz& picture = Add<CoObraz>();
    prompts.chosenFile = root.Tisk("znak.png");
    Apply({&picture}, [](QWidget& sheet) { test::Click(sheet, "..."); });
    EXPECT_EQ(picture.PictureSettings().path, "znak.png");
    // The frame takes the image's proportions: 200 by 100 pixels become 300 by 150 units.
    EXPECT_EQ(picture.Pos(), CRect(100, -100, 400, -250));

    CoKomp& component = Add<CoKomp>();
    prompts.chosenFile = root.Tisk("Jinde/cast.rkv");
    Apply({&component}, [](QWidget& sheet) {
        test::Click(sheet, "...");
        // Two tabs lead from the file button to the page number. After the refused 0 the focus is
        // in that edit again, so the 2 can be typed without looking for it.
        test::Press(sheet, "Tab,Tab");
        Type(*sheet.focusWidget(), "0");
        test::Click(sheet, "OK");
        Type(*sheet.focusWidget(), "2");
    });
    EXPECT_THAT(prompts.messages, testing::ElementsAre(u8"Zadejte celé kladné číslo."));
    EXPECT_EQ(component.ComponentSettings(), (CsComponentSettings{.path = *prompts.chosenFile, .page = 2}));
}

TEST_F(ShapePagesTest, AChartsFieldsChangeOnlyWithTheOuterOk) {
    CoGraf& other = Add<CoGraf>();
    CoGraf& chart = Add<CoGraf>();
    // Both nested dialogs are confirmed here, so whether anything is stored rests on the outer
    // sheet alone. Of the two fields tried for the values, the first is there just to check how
    // many functions it offers.
    const Driver choose = [](QWidget& sheet) {
        Confirm(sheet, "X data", [](QWidget& nested) { Pick(nested, "Polozka.Nazev"); });
        Confirm(sheet, "Y data", [](QWidget& nested) {
            Pick(nested, "Polozka.Nazev");
            EXPECT_EQ(Control<QComboBox>(nested, "Funkce").count(), 2);
            Pick(nested, "Polozka.Kc");
            Choose(nested, "Funkce", u8"Přímá hodnota");
            CheckLayout(nested, "chart-values");
            ChooseTab(nested, u8"Písmo");
            Type(nested, "Velikost", "17");
        });
    };
    // Runs unconfirmed first: the charts must still be untouched when the same driver runs again.
    ExpectNoStep([&] { Edit({&other, &chart}, choose); });
    Apply({&other, &chart}, choose);
    EXPECT_EQ(chart.FieldX().GetCaption(), "Polozka.Nazev");
    EXPECT_EQ(chart.FieldY().GetCaption(), "Polozka.Kc");
    EXPECT_EQ(chart.FieldY().GetLogFont().lfHeight, 170);
    // The chosen item goes to both charts, but the font size of 17 points goes just to the last
    // one selected.
    EXPECT_EQ(other.FieldY().GetItem(), chart.FieldY().GetItem());
    EXPECT_NE(other.FieldY().GetLogFont().lfHeight, 170);
}

} // namespace
} // namespace kavina::test
