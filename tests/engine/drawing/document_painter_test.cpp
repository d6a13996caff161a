#include "engine/drawing/design_view.h"
#include "engine/drawing/document_painter.h"
#include "engine/support/document_test.h"
#include "platform/support/drawing.h"

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;

struct View final : IDesignView {
    std::vector<CoObj*> selection;
    bool active = true;
    int grids = 0;

    bool IsActive() const override { return active; }
    std::span<CoObj* const> GetSelection() const override { return selection; }
    void DrawGrid(CDC&, const CoSekce&) override { ++grids; }
    Selection IsSelected(const CoObj&) const override { return Selection::Selected; }
    int GetHandleSize() const override { return 5; }
    CPoint SnapToSectionGrid(CPoint point) const override { return point; }
    void InvalidateObject(const CoObj&) override {}
    void InvalidateAll() override {}
    void DrawSectionBand(CDC&, const CRect&) override {}
    bool EditObjectProperties(bool) override { return false; }
};

class DocumentPainter : public DocumentTest {
protected:
    /// Every section and object of the layout once, as a run would copy them.
    ClSekce StartPrinting() {
        document.Modes().printLevel = 1;
        document.PageSetup().Scale(document.GetModes(), ScaleMode::Print);
        ClSekce page;
        for (const auto& section : document.Layout().Sections()) {
            CoSekce& copy = page.Add(CloneOf(*section));
            for (const auto& object : section->GetObjects())
                copy.AddObject(object->Clone()).Evaluate();
        }
        return page;
    }

    LayoutBuilder builder{root};
    CRpDoc& document = builder.Document();
};

TEST_F(DocumentPainter, TheDesignShowsWhatIsInViewWithTheSelectionOnTop) {
    CoSekce& header = builder.AddSection(PageHeader, 200);
    CoText& selected = builder.AddText(header, {0, 0, 400, -40}, "selected");
    builder.AddText(header, {0, -50, 400, -90}, "other");
    builder.AddText(header, {0, -100, 400, -140}, "not placed yet").SetShown(false);
    builder.AddText(builder.AddSection(Item, 100), {0, 0, 400, -40}, "out of view");

    View view;
    const auto draw = [&] {
        DrawingLog log;
        log.Dc().SetLogicalUnit(kLayoutUnitsPerInch);
        log.Dc().IntersectClipRect({0, 0, 1900, -180});
        Draw(log.Dc(), document, &view);
        return log.Strings();
    };
    view.selection = {&selected};
    EXPECT_THAT(draw(), ElementsAre("selected", "other", "selected"));
    EXPECT_EQ(view.grids, 1);

    view.selection = {&header, &selected};
    EXPECT_THAT(draw(), ElementsAre("selected", "other"));
    view.selection = {&selected};
    view.active = false;
    EXPECT_THAT(draw(), ElementsAre("selected", "other"));
}

TEST_F(DocumentPainter, APageHasNoStripsAndOnlyTheObjectsOfItsPart) {
    document.PageSetup().dilu = 2;
    builder.AddText(builder.AddSection(PageHeader, 200), {0, 0, 400, -40}, "header");
    CoSekce& item = builder.AddSection(Item, 100);
    builder.AddText(item, {0, 0, 400, -40}, "item");
    builder.AddText(item, {2000, 0, 2400, -40}, "second sheet");
    const ClSekce page = StartPrinting();

    DrawingLog first;
    DrawPage(first.Dc(), document, page, 0);
    ASSERT_THAT(first.Strings(), ElementsAre("header", "item"));
    EXPECT_NEAR(first.texts[1].placement.origin.y - first.texts[0].placement.origin.y, 200 * kPrintScale,
                0.01);

    DrawingLog second;
    DrawPage(second.Dc(), document, page, 1);
    EXPECT_THAT(second.Strings(), ElementsAre("second sheet"));
}

TEST_F(DocumentPainter, FramesLieUnderEverythingElseOnAPage) {
    CoSekce& section = builder.AddSection(Item, 100);
    builder.Add(section, std::make_unique<CoObj>(CRect(20, -20, 80, -80), document)).Style().brush.lbColor =
        kBlack;
    builder.AddFrame(section, {0, 0, 200, -100}).Style().filled = true;

    Sheet sheet({1000, 500});
    DrawPage(sheet.Dc(), document, StartPrinting(), 0);
    EXPECT_EQ(sheet.ColorAt({250, -250}), kBlack);
    EXPECT_EQ(sheet.ColorAt({750, -250}), kSilver);
}

TEST_F(DocumentPainter, TheAddresseeGoesToTheCornerOfAnEnvelopeThatOnlyThePreviewOutlines) {
    document.PageSetup() = {
        .sizecx = 600, .strSirka = 1620, .strVyska = 1150, .strFormat = PaperFormat::EnvelopeC6};
    builder.AddText(builder.AddSection(Sender, 200), {0, 0, 600, -200}, "from");
    builder.AddText(builder.AddSection(Addressee, 300), {0, 0, 600, -300}, "to");
    const ClSekce page = StartPrinting();

    DrawingLog printed;
    DrawPage(printed.Dc(), document, page, 0);
    ASSERT_THAT(printed.Strings(), ElementsAre("from", "to"));
    const PagePoint from = printed.texts[0].placement.origin;
    const PagePoint to = printed.texts[1].placement.origin;
    EXPECT_NEAR(to.x - from.x, (1620 - 100 - 100 - 600) * kPrintScale, 0.01);
    EXPECT_NEAR(to.y - from.y, (1150 - 100 - 200 - 300) * kPrintScale, 0.01);

    document.Modes().preview = true;
    DrawingLog previewed;
    DrawPage(previewed.Dc(), document, page, 0);
    ASSERT_EQ(previewed.shapes.size(), printed.shapes.size() + 1);
    EXPECT_EQ(previewed.shapes.back().stroke->color, RGB(0x32, 0x32, 0xFF));
}

} // namespace
} // namespace kavina::test
