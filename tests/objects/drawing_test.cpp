/*
 * Draws report objects the way a print run would and checks the outcome in two ways: by pixels of
 * a rendered sheet, or by a log of the lines, shapes and texts that were drawn. The fixture holds
 * one document with one item section, and its print helper draws whatever that section contains at
 * the moment, so tests that print in a loop take their text out again before the next case. Layout
 * y runs negative downwards.
 */
#include "objects/line.h"
#include "objects/support/fake_document.h"
#include "objects/text/text.h"
#include "platform/support/drawing.h"

#include <QtGlobal>

namespace kavina::test {
namespace {

using testing::ElementsAre;

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Drawing : public testing::Test {
protected:
    // The settings replace those of the text as a whole, so a member the caller does not name gets
    // its default. The escapement is in tenths of a degree, as in LOGFONT: 900 is a quarter turn.
    CoText& AddText(const CRect& pos, const CsTextSettings& settings, int escapement = 0) {
        auto& text = document.Add<CoText>(section, pos);
        text.TextSettings() = settings;
        text.SetLogFont({.lfHeight = 100, .lfEscapement = escapement, .lfFaceName = "Arial"});
        text.KeepSize();
        return text;
    }

    // As a print run would.
    void Print(CDC& dc) {
        // Stays set after the call, so whatever a test wants drawn as in the designer must be
        // drawn before its first Print.
        document.modes.printLevel = 1;
        for (const auto& object : section.GetObjects()) {
            // Evaluating and moving the bottom edge happen on the clone, so the object in the
            // section keeps its laid-out state.
            const auto copy = object->Clone();
            copy->Evaluate();
            copy->CalcBottom();
            copy->Draw(dc, {}, nullptr);
        }
    }

    FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 1000);
};

// With KAVINA_PICTURES set to a folder, the sheet is left there to be looked at.
TEST_F(Drawing, DrawsEveryShapeAndKindOfText) {
    int left = 50;
    for (const enObjShape shape : {enObjShape::Rectangle, enObjShape::RoundRect, enObjShape::Ellipse}) {
        const CsObjectStyle style{shape, {80, 80}, PenWeight::Thick, kBlue, true, {.lbColor = kYellow}};
        document.Add<CoRamec>(section, {left, -50, left + 200, -200}).Style() = style;
        left += 250;
    }
    document.Add<CoRamec>(section, {800, -50, 1000, -200}).Style() = {.brush = {2, kRed, 5}};
    document.Add<CoLinka>(section, {1050, -50, 1250, -200}).SetOblique(true);
    document.Add<CoLinka>(section, {1300, -50, 1300, -200}).Style().pen = PenWeight::Medium;

    const CString czech = u8"Příliš žluťoučký kůň úpěl ďábelské ódy a nejneobhospodařovávatelnější pole";
    AddText({50, -250, 450, -260}, {.source = czech, .grows = true});
    AddText({500, -250, 900, -260}, {.source = czech, .forceBreak = true, .grows = true});
    AddText({950, -250, 1450, -260}, {.source = czech, .alignment = TextAlignment::Right, .grows = true});
    AddText(
        {50, -480, 750, -490},
        {.source =
             u8"<B>Tučně</B>, <I>kurzívou</I>, <U>podtrženě</U> a <FS32>velce<FS20>.<BR>A & B; C<TAB>1 &lt; 2"
             u8"<ul><li><font color=red>červená</font> odrážka, která je tak dlouhá, že se zalomí<li>druhá</ul>",
         .formatted = true,
         .grows = true});
    const CsTextSettings cells{.source = u8"Ř123", .inCells = true};
    AddText({850, -500, 1150, -560}, cells);
    AddText({850, -620, 1150, -680}, cells, 1800);
    // A quarter turn makes the row of cells run vertically, so the box swaps its sides from 300 by
    // 60 to 60 by 300.
    AddText({1220, -500, 1280, -800}, cells, 900);
    AddText({1350, -500, 1410, -800}, cells, 2700);
    for (const auto& object : section.GetObjects()) {
        if (dynamic_cast<CoText*>(object.get()))
            object->Style().pen = PenWeight::Hairline;
    }

    Sheet sheet({7500, 4500});
    Print(sheet.Dc());
    if (qEnvironmentVariableIsSet("KAVINA_PICTURES"))
        sheet.SavePng(qgetenv("KAVINA_PICTURES").toStdString() + "/objects.png");

    const auto colorAt = [&](int x, int y) { return sheet.ColorAt({x * kPrintScale, y * kPrintScale}); };
    EXPECT_EQ(colorAt(50, -50), kBlue);
    // The corner of the second shape's box, which the rounding cuts off; the middle of its top
    // edge, 100 further right, is inked.
    EXPECT_EQ(colorAt(300, -50), kWhite);
    EXPECT_EQ(colorAt(400, -50), kBlue);
    // Just outside the ellipse, whose centre is (650, -125) and whose radii are 100 and 75: the
    // point is 80 and 60 away, and 0.64 + 0.64 exceeds 1.
    EXPECT_EQ(colorAt(570, -65), kWhite);
    EXPECT_EQ(colorAt(650, -125), kYellow);
    EXPECT_EQ(colorAt(1300, -125), kBlack);
}

TEST_F(Drawing, ACellsCharacterIsCentredInItWhicheverWayItIsTurned) {
    // Three cells share a box 300 square, so a cell is 100 long. Unturned, the first spans x 100
    // to 200 and has its centre at (150, -250); each further quarter turn moves it to the next
    // side of the box.
    const std::pair<int, CPoint> firstCells[] = {
        {0, {150, -250}}, {900, {250, -150}}, {1800, {350, -250}}, {2700, {250, -350}}};
    for (const auto& [escapement, centre] : firstCells) {
        SCOPED_TRACE(escapement);
        CoText& text =
            AddText({100, -100, 400, -400},
                    {.source = "H", .inCells = true, .cellCount = 3, .cellFiller = ""}, escapement);
        Sheet sheet({2500, 2500});
        Print(sheet.Dc());
        const CPoint ink = sheet.InkBox().CenterPoint();
        EXPECT_NEAR(ink.x, centre.x * kPrintScale, 12);
        EXPECT_NEAR(ink.y, centre.y * kPrintScale, 12);
        // Otherwise the next Print would draw this text too, and the ink box would enclose both.
        section.TakeObject(text);
    }
}

TEST_F(Drawing, CellsAreFilledFromTheSideOfTheAlignment) {
    // The alignment decides where spare cells go and which end of a long text is lost: of 1234567,
    // Left keeps 12345 and Right keeps 34567.
    const std::tuple<const char*, TextAlignment, const char*> cases[] = {
        {"12", TextAlignment::Left, "12000"},
        {"12", TextAlignment::Right, "00012"},
        {"1234567", TextAlignment::Left, "12345"},
        {"1234567", TextAlignment::Right, "34567"}};
    for (const auto& [source, alignment, expected] : cases) {
        CoText& text = AddText({0, 0, 500, -60}, {.source = source, .alignment = alignment, .inCells = true});
        DrawingLog log;
        Print(log.Dc());
        CString shown;
        for (const auto& cell : log.texts)
            shown += cell.text;
        EXPECT_EQ(shown, expected);
        section.TakeObject(text);
    }
}

TEST_F(Drawing, AFrameStaysOpenAtAPageBreakOnlyWhenAskedTo) {
    auto& frame = document.Add<CoRamec>(section, {10, -10, 200, -100});
    frame.Edges().top = false;
    for (const bool open : {false, true}) {
        frame.Style().jenCary = open;
        DrawingLog log;
        frame.Draw(log.Dc(), {}, nullptr);
        // Unless asked to stay open, the frame gets a line in place of its missing top edge, which
        // makes four.
        EXPECT_EQ(log.lines.size(), open ? 3U : 4U);
        // The bottom edge is logged last; the log counts y downwards as positive, so -100 becomes
        // 100.
        EXPECT_EQ(log.lines.back().from.y, 100);
    }
}

TEST_F(Drawing, WithoutColourEverythingIsBlackAndNothingIsFilled) {
    document.modes.colorOutput = false;
    AddText({0, 0, 500, -60}, {.source = "a<font color=lime>b", .color = kRed, .formatted = true})
        .Style()
        .filled = true;
    document.Add<CoObj>(section, {0, -100, 90, -190}).Style().penColor = kBlue;
    DrawingLog log;
    Print(log.Dc());
    ASSERT_THAT(log.Strings(), ElementsAre("a", "b"));
    // Black is zero, so the combined bits are black only if both colours are.
    EXPECT_EQ(log.texts[0].placement.color | log.texts[1].placement.color, kBlack);
    // The single shape is the object's outline: the text is marked as filled, yet adds no shape.
    ASSERT_EQ(log.shapes.size(), 1U);
    EXPECT_EQ(log.shapes[0].stroke->color, kBlack);
    EXPECT_FALSE(log.shapes[0].fill);
}

TEST_F(Drawing, ANewTextFitsItselfAndShowsItsCornersOnlyInTheDesigner) {
    auto& text = document.Add<CoText>(section, {100, -10, 100, -10});
    text.TextSettings().source = "First line\r\nSecond";
    text.SetSampleContent();
    DrawingLog designer;
    designer.Dc().SetLogicalUnit(kLayoutUnitsPerInch);
    text.Draw(designer.Dc(), {}, nullptr);
    // The minimum height is that of one line, so a sample of two lines ends two such heights below
    // the top at -10.
    EXPECT_NEAR(text.GetMinSize().cy, 36, 1);
    EXPECT_EQ(text.Pos().bottom, -10 - 2 * text.GetMinSize().cy);
    EXPECT_NEAR(text.Pos().Width(), 132, 3);
    EXPECT_EQ(designer.lines.size(), 8U);

    DrawingLog paper;
    Print(paper.Dc());
    EXPECT_THAT(paper.Strings(), ElementsAre("First line", "Second"));
    EXPECT_TRUE(paper.lines.empty());
}

} // namespace
} // namespace kavina::test
