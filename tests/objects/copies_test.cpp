/*
 * Checks what a copy of a layout object shares with its source and what it owns: scale, ids, font,
 * parent and document. The fixture supplies one text with an embedded field, and the tests copy it
 * at layout or print level, then change or remove the source.
 */
#include "objects/field/field.h"
#include "objects/frame.h"
#include "objects/support/fake_document.h"
#include "platform/support/drawing.h"

namespace kavina::test {
namespace {

class Copies : public testing::Test {
protected:
    Copies() {
        document.AddItem("FA.Firma", COleVariant(CString("Alfa")));
        text.TextSettings() = {.source = "To <:FA.Firma:>", .hasFields = true};
        text.SetSampleContent();
    }

    FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 200);
    CoText& text = document.Add<CoText>(section, {10, -20, 300, -60});
};

TEST_F(Copies, APrintedCopyIsScaledAndHasIdsOfItsOwn) {
    auto& frame = document.Add<CoRamec>(section, {0, 0, 10, -10});
    frame.End().bottom = -10;
    frame.Edges().top = false;
    document.modes.printLevel = 1;

    const auto copy = CloneOf(text);
    EXPECT_EQ(copy->Pos(), CRect(50, -100, 1500, -300));
    EXPECT_EQ(copy->GetSourceId(), text.GetId());
    // The frame was added last, so a greater id proves that the copied field received a new one.
    EXPECT_GT(copy->Fields().GetHead().GetId(), frame.GetId());
    EXPECT_EQ(copy->Fields().GetHead().GetParent(), copy.get());
    EXPECT_EQ(CloneOf(frame)->End().bottom, -50);
    EXPECT_TRUE(CloneOf(frame)->Edges().top);

    const auto band = CloneOf(section);
    EXPECT_EQ(band->Pos(), CRect(0, -1075, 9500, -1000));
    EXPECT_EQ(band->GetSection(), band.get());
    // Cloning a section yields the band alone, without the objects in it.
    EXPECT_TRUE(band->GetObjects().IsEmpty());
}

TEST_F(Copies, ACopyOutlivesItsSourceAndTheFontTable) {
    const auto copy = CloneOf(text);
    // From here on only the copy may be used, as the text and its section are gone.
    document.sections.DeleteAll();
    document.fonts.DeleteAll();
    copy->Evaluate();
    DrawingLog log;
    copy->Draw(log.Dc(), copy->GetOrigin(), nullptr);
    EXPECT_THAT(log.Strings(), testing::ElementsAre("To Alfa"));
}

TEST_F(Copies, AWorkingCopyUsesNoIdAndAPastedObjectGetsNewOnes) {
    const int next = document.nextId;
    const auto copy = RuntimeCopyOf(text);
    EXPECT_EQ(document.nextId, next);
    copy->TakeNewIds();
    // The object itself takes the first free id and its field the one after it.
    EXPECT_EQ(copy->Fields().GetHead().GetId(), next + 1);
}

TEST_F(Copies, AnObjectGivenToAnotherDocumentBringsItsFont) {
    text.SetLogFont({.lfHeight = 200, .lfFaceName = "Verdana"});
    // Declared before the copy, so the document outlives the object moved into it.
    FakeDocument other;
    const auto copy = CloneOf(text);
    copy->MoveToDocument(other);
    EXPECT_GE(other.fonts.IndexOf(copy->GetFontEntry()), 0);
    EXPECT_EQ(&copy->Fields().GetHead().GetDocument(), &other);
}

TEST_F(Copies, ACopyStaysOnItsPartOfAWidePage) {
    document.area.parts = 2;
    // The move comes before the print level is raised, so its numbers are in layout units.
    text.MoveTo({4000, 0, 4100, -40}, nullptr);
    document.modes.printLevel = 1;
    EXPECT_EQ(text.Clone()->GetColumn(), 1);
}

} // namespace
} // namespace kavina::test
