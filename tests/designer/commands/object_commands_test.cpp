/*
 * Runs the designer's commands on selected objects (aligning, ordering, swapping, fonts,
 * inserting, properties) and checks both the geometry and the undo history. ExpectStep wants an
 * action to leave one step with the given label, ExpectNoStep wants none. Dialogs are replaced by
 * callbacks in `context.dialogs`, which have to be set before the command that opens them.
 * Coordinates count from the top of a section, and Y is negative downwards.
 */
#include "designer/commands/text_commands.h"
#include "designer/support/editing_fixture.h"
#include "objects/barcode/barcode.h"
#include "objects/picture/logo.h"

namespace kavina::test {
namespace {

using Command = DesignerCommand;
using DesignerObjects = EditingTest;

// B is selected last and is therefore the primary object, which must not move. A starts as {100,
// -50, 400, -100}, 300 by 50; aligned right with B at 800, it runs from 500 to 800. The undo after
// each case puts A back for the next one.
TEST_F(DesignerObjects, TheOthersAreAlignedWithThePrimaryObject) {
    const struct {
        Command command;
        CString label;
        CRect expected;
    } cases[] = {
        {Command::AlignLeft, "zarovnat vlevo", {600, -50, 900, -100}},
        {Command::AlignRight, "zarovnat vpravo", {500, -50, 800, -100}},
        {Command::AlignTop, "zarovnat nahoru", {100, -125, 400, -175}},
        {Command::AlignBottom, u8"zarovnat dolů", {100, -150, 400, -200}},
        {Command::AlignWidth, u8"zarovnat šířku", {100, -50, 300, -100}},
        {Command::AlignHeight, u8"zarovnat výšku", {100, -50, 400, -125}},
        {Command::AlignSize, "zarovnat velikost", {100, -50, 300, -125}},
    };
    Select({"A", "B"});
    for (const auto& [command, label, expected] : cases) {
        ExpectStep(label, command);
        EXPECT_EQ(Text("A").Pos(), expected) << label;
        EXPECT_EQ(Text("B").Pos(), CRect(600, -125, 800, -200));
        Run(Command::Undo);
    }
    Select({"A"});
    EXPECT_FALSE(State(Command::AlignLeft).enabled);
}

TEST_F(DesignerObjects, AnAlignedFrameKeepsItsNewBottom) {
    view.Select(&builder.AddFrame(Section(0), {0, -10, 50, -40}));
    view.Select(&Text("B"), true);
    ExpectStep(u8"zarovnat dolů", Command::AlignBottom);
    // The frame is 30 high, so with its bottom at B's -200 its top has to be at -170.
    EXPECT_EQ(Section(0).GetObjects().GetTail().Pos(), CRect(0, -170, 50, -200));
}

TEST_F(DesignerObjects, TheOrderChangesUntilItsEnd) {
    // Index 0 is the very back and 2 the front, as this section holds three objects. A command
    // that cannot move A any further leaves no step.
    const auto place = [&] { return Section(0).GetObjects().IndexOf(&Text("A")); };
    Select({"A"});
    ExpectNoStep([&] { Run(Command::SendBackward); });
    ExpectStep(u8"přenést blíž", Command::BringForward);
    EXPECT_EQ(place(), 1);
    ExpectStep(u8"přenést dozadu", Command::SendToBack);
    EXPECT_EQ(place(), 0);
    ExpectStep(u8"přenést dopředu", Command::BringToFront);
    EXPECT_EQ(place(), 2);
    ExpectNoStep([&] { Run(Command::BringForward); });
    ExpectStep(u8"přenést dál", Command::SendBackward);
    EXPECT_EQ(place(), 1);
}

TEST_F(DesignerObjects, TextsAreSwappedStackedAndFitted) {
    Select({"A", "B"});
    ExpectStep(u8"prohodit horizontálně", Command::SwapHorizontally);
    ExpectStep(u8"prohodit vertikálně", Command::SwapVertically);
    // The two change places inside their common outline, 100 to 800 across and -50 to -200 down.
    // A, 300 wide, now ends at 800 and so starts at 500; B starts at 100.
    EXPECT_EQ(Text("A").Pos(), CRect(500, -150, 800, -200));
    EXPECT_EQ(Text("B").Pos(), CRect(100, -50, 300, -125));
    // These two lie in different sections, whose coordinates have nothing in common, so neither
    // swap does anything.
    Select({"B", "Polozka.Nazev"});
    ExpectNoStep([&] {
        Run(Command::SwapVertically);
        Run(Command::SwapHorizontally);
    });

    Select({"A", "B", "C"});
    ExpectStep(u8"přilepit pod sebe", Command::Stack);
    // Stacking leaves no gap: B is 75 high and starts at -75, so A starts at -150.
    EXPECT_EQ(Text("B").Pos().top, -75);
    EXPECT_EQ(Text("A").Pos().top, -150);

    Select({"B"});
    ExpectStep(u8"vzít výšku textu", Command::FitHeightToText);
    // Only the height follows the text, the width of 200 stays. The height of the size is negative
    // because Y runs downwards.
    EXPECT_EQ(Text("B").Pos().Size(), (CSize{200, -Text("B").GetMinSize().cy}));
    ExpectStep(u8"vzít velikost textu", Command::FitSizeToText);
    EXPECT_LT(Text("B").Pos().Width(), 50);
}

TEST_F(DesignerObjects, ABarcodeGetsItsProportionsBackAndKeepsItsFontSize) {
    CoKod& barcode = builder.Add(Section(2), std::make_unique<CoKod>(CRect(0, 0, 900, -60), document));
    barcode.SetItem(builder.Item("Faktura.ID"));
    barcode.SetSampleContent();
    view.Select(&barcode);
    // A barcode takes neither a font size nor a text alignment, but its rectangle of 900 by 60 is
    // off its proportions, so NaturalSize has something to change.
    ExpectNoStep([&] { SetFontSize(view, 200); });
    EXPECT_FALSE(State(Command::TextRight).enabled);
    ExpectStep("srovnat proporce", Command::NaturalSize);
}

TEST_F(DesignerObjects, StylesAndFontsReachEverySelectedText) {
    Select({"A"});
    Run(Command::Bold);
    SetFontSize(view, 100);
    // Setting the font size can resize the text, so its rectangle is put back to make the numbers
    // further down predictable.
    Text("A").Pos() = {100, -50, 400, -100};
    Select({"A", "B"});
    // A is bold and B is not, which counts as not checked; the next Bold therefore makes both
    // bold, and the one after it neither. The differing sizes are reported as 0.
    EXPECT_EQ(State(Command::Bold).checked, false);
    EXPECT_EQ(GetCommonFont(view.Selected()), (CsCommonFont{"Arial", 0}));
    ExpectStep(u8"styl písma", Command::Bold);
    EXPECT_EQ(State(Command::Bold).checked, true);
    ExpectStep(u8"styl písma", Command::Bold);
    EXPECT_EQ(Text("A").GetLogFont().lfWeight, FW_NORMAL);
    ExpectStep(u8"styl písma", Command::Italic);
    ExpectStep(u8"zarovnání písma", Command::TextCenter);
    EXPECT_EQ(Text("B").TextSettings().alignment, TextAlignment::Center);

    ExpectStep(u8"písmo", [&] { SetFontName(view, "Courier New"); });
    ExpectStep(u8"velikost písma", [&] { SetFontSize(view, 120); });
    // From size 100 to 120 the rectangle grows by the same factor: 300 becomes 360 and 50 becomes
    // 60, with the top left corner fixed.
    EXPECT_EQ(Text("A").Pos(), CRect(100, -50, 460, -110));
    EXPECT_EQ(GetCommonFont(view.Selected()), (CsCommonFont{"Courier New", 120}));
    ExpectNoStep([&] {
        // 120 is the size the texts already have; the other heights are refused.
        for (const int height : {0, -1, 9, 120, 2'000'000})
            SetFontSize(view, height);
        SetFontName(view, "");
    });
}

TEST_F(DesignerObjects, ANewObjectIsOneStepOnceItIsPlaced) {
    context.dialogs.editProperties = [&](CRpView& edited, bool newObject) {
        EXPECT_TRUE(newObject);
        // A field needs an item, as one accepted without it is dropped. Objects of other types
        // skip this.
        if (auto* field = dynamic_cast<CoField*>(edited.Selected().GetPrimary()))
            field->SetItem(builder.Item("Polozka.Kc"));
        return CsSheetOutcome{.accepted = true};
    };
    for (const Command command :
         {Command::InsertField, Command::InsertSummary, Command::InsertText, Command::InsertBarcode,
          Command::InsertQrCode, Command::InsertPicture, Command::InsertChart, Command::InsertComponent,
          Command::InsertStamp, Command::InsertLogo}) {
        SCOPED_TRACE(static_cast<int>(command));
        // Until the click the object only hangs on the pointer, so cancelling has to remove it
        // without a trace in the history.
        ExpectNoStep([&] {
            Run(command);
            MoveTo({510, -490});
            Run(Command::Cancel);
        });
        ExpectStep(u8"vložit objekt", [&] {
            Run(command);
            MoveTo({100, -100});
            Click({510, -490});
        });
        ASSERT_EQ(Section(2).GetObjects().GetCount(), 1);
        const CRect pos = Section(2).GetObjects().GetHead().Pos();
        EXPECT_EQ(pos.TopLeft(), (CPoint{500, -50}));
        EXPECT_GT(pos.Width(), 0);
        Run(Command::Undo);
    }
}

TEST_F(DesignerObjects, AnObjectThatHangsWhenTheNextCommandComesStaysWhereItIs) {
    context.dialogs.editProperties = [&](CRpView&, bool) { return CsSheetOutcome{.accepted = true}; };
    ExpectStep(u8"vložit objekt", [&] {
        Run(Command::InsertText);
        // The text is moved but not clicked into place. The next command drops it right here, and
        // that must be the single step left at the end.
        MoveTo({510, -490});
        // Accepted in its sheet, the text is not lost to the stamp, which Esc takes back.
        Run(Command::InsertStamp);
        MoveTo({100, -100});
        Run(Command::Cancel);
    });
    ASSERT_EQ(Section(2).GetObjects().GetCount(), 1);
    EXPECT_EQ(Section(2).GetObjects().GetHead().Pos().TopLeft(), (CPoint{500, -50}));
    EXPECT_EQ(dynamic_cast<CoStamp*>(&Section(2).GetObjects().GetHead()), nullptr);
}

TEST_F(DesignerObjects, ARefusedOrUnboundObjectLeavesNothing) {
    // No callback is set yet, and without a property sheet nothing can be inserted.
    EXPECT_FALSE(State(Command::InsertText).enabled);
    CsSheetOutcome outcome;
    context.dialogs.editProperties = [&](CRpView&, bool) { return outcome; };
    // The text is refused in its sheet. The summary is accepted but has no item, so it is dropped
    // too, and the click finds nothing to place.
    ExpectNoStep([&] {
        Run(Command::InsertText);
        outcome.accepted = true;
        Run(Command::InsertSummary);
        Click({1700, -250});
    });
    EXPECT_TRUE(view.Selected().IsEmpty());

    // The sheet is available by now, so it is the kind of report that disables InsertSummary.
    document.PageSetup().typSestavy = ReportKind::Labels;
    EXPECT_FALSE(State(Command::InsertSummary).enabled);
    EXPECT_FALSE(State(Command::SectionProperties).enabled);
}

TEST_F(DesignerObjects, ThePropertySheetMakesAStepOrIsTakenBack) {
    bool accept = true;
    context.dialogs.editProperties = [&](CRpView& edited, bool) {
        edited.Selected().GetPrimary()->Pos().OffsetRect(0, -300);
        return CsSheetOutcome{accept, true};
    };
    Select({"A"});
    ExpectStep("editovat vlastnosti", Command::Properties);
    // The sheet moved A down by 300, from a bottom of -100 to -400, and the section grew to hold
    // it.
    EXPECT_EQ(Section(0).GetHeight(), 400);
    ExpectStep("editovat sekce", [&] { view.GetTool().OnLButtonDblClk({{20, 210}, {}}); });
    EXPECT_EQ(Section(1).GetHeight(), 400);
    // The callback still moves the object before it returns, so a refused sheet has to undo a
    // change already made.
    accept = false;
    ExpectNoStep([&] { Run(Command::SectionProperties); });
}

} // namespace
} // namespace kavina::test
