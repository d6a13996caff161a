/*
 * Drives cut, copy and paste in the designer, between layouts and from the system clipboard.
 * Objects travel as MIME data: CopySelection packs the selection and Paste unpacks it into a view,
 * together with the fonts and formulas it needs. The tests then look at the document itself:
 * places, ids, links between sections, and the steps offered for undo. Plain text and pictures put
 * on the clipboard become new objects.
 */
#include "designer/commands/clipboard_commands.h"
#include "designer/support/editing_fixture.h"
#include "formula/named_formula.h"
#include "objects/ole/ole_object.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <set>

namespace kavina::test {
namespace {

using Command = DesignerCommand;
using DesignerClipboard = EditingTest;

// Children are visited too, against one set for the whole layout, so an id shared by a child and
// an unrelated object is also found.
void ExpectUniqueIds(const CsLayout& layout) {
    std::set<int> ids;
    const std::function<void(CoObj&)> visit = [&](CoObj& object) {
        EXPECT_TRUE(ids.insert(object.GetId()).second) << object.GetDescription();
        object.ForEachChild(visit);
    };
    for (CoObj* object : layout.GetObjects())
        visit(*object);
}

TEST_F(DesignerClipboard, ObjectsReturnToTheirPlacesUnderNewIds) {
    builder.AddText(Section(2), {0, -25, 500, -75}, "<:Faktura.Cislo:>");
    builder.AddFrame(Section(0), {1500, -100, 1600, -20}, &Section(2));
    Run(Command::SelectAll);
    ExpectStep("smazat objekty", Command::Cut);
    EXPECT_EQ(CountObjects(), 0);
    ExpectStep(u8"vložit objekty", Command::Paste);
    EXPECT_EQ(Text("Polozka.Nazev").GetSection(), &Section(1));
    EXPECT_EQ(Text("Polozka.Nazev").Pos(), CRect(100, 0, 500, -50));
    // The frame ends in another section than it starts in, so pasting has to find that link again
    // as well.
    EXPECT_EQ(document.Layout().GetObjects<CoRamec>().at(0)->GetEndSection(), &Section(2));

    Run(Command::Paste);
    // The layout had six objects when they were cut. The first paste brings them back, the second
    // adds six more, and just those are selected.
    EXPECT_EQ(CountObjects(), 12);
    EXPECT_EQ(view.Selected().GetCount(), 6);
    ExpectUniqueIds(document.Layout());
}

TEST_F(DesignerClipboard, AnotherLayoutGetsTheFontsAndOnlyTheFormulasThatAreUsed) {
    builder.AddFormula("Zaklad", "<:Polozka.Kc:> * 2;");
    // Nepouzity refers to Zaklad, but the field does not refer to Nepouzity. References are
    // followed from the field to Celkem and on to Zaklad, never backwards.
    builder.AddFormula("Nepouzity", "<:@Zaklad:> - 1;");
    builder.AddFormula("Celkem", "<:@Zaklad:> + 1;");
    CoField& field = builder.AddField(Section(2), {0, -25, 500, -75}, "@Celkem");
    field.SetLogFont({.lfHeight = 140, .lfWeight = FW_BOLD, .lfFaceName = "Courier New"});
    view.Select(&field);

    LayoutBuilder other(root);
    other.AddSection(enSectionKind::Item, 100);
    CRpView otherView(other.Document(), context);
    Paste(otherView, *CopySelection(view));

    const CoField& pasted = *other.Document().Layout().GetObjects<CoField>().at(0);
    EXPECT_EQ(pasted.GetLogFont(), field.GetLogFont());
    EXPECT_EQ(pasted.GetItem(), other.Item("@Celkem"));
    // Y falls towards the bottom, so the greater value means that the field ends inside its
    // section, although it came from a different one.
    EXPECT_GE(pasted.Pos().bottom, pasted.GetSection()->Pos().bottom);
    std::set<CString> names;
    for (const auto& formula : other.Document().Formulas())
        names.insert(formula->GetName());
    EXPECT_THAT(names, testing::ElementsAre("Celkem", "Zaklad"));
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

TEST_F(DesignerClipboard, DataThatIsCutShortChangesNothing) {
    builder.AddFormula("Vzorec", "1 + 1;");
    builder.AddField(Section(2), {0, -25, 500, -75}, "@Vzorec")
        .SetLogFont({.lfHeight = 333, .lfFaceName = "X"});
    Run(Command::SelectAll);
    const QString format = QString::fromLatin1(kObjectsMimeType);
    const QByteArray bytes = CopySelection(view)->data(format);

    LayoutBuilder other(root);
    other.AddSection(enSectionKind::Item, 100);
    CRpView otherView(other.Document(), context);
    // Each shortened copy goes into the same document, so anything a failed paste left behind
    // would still be there after the loop. The length is signed and can drop below zero, which
    // ends the loop.
    for (qsizetype length = bytes.size() - 1; length > 0; length -= 97) {
        QMimeData damaged;
        damaged.setData(format, bytes.left(length));
        EXPECT_THROW(Paste(otherView, damaged), CsException);
    }
    EXPECT_TRUE(other.Document().Layout().GetObjects().empty());
    EXPECT_TRUE(other.Document().Formulas().IsEmpty());
    EXPECT_EQ(other.Document().GetFonts().GetCount(), 0);
}

TEST_F(DesignerClipboard, PlainTextBecomesANewTextObject) {
    QGuiApplication::clipboard()->setText(QStringLiteral("první\ndruhý"));
    context.dialogs.editProperties = [](CRpView&, bool) { return CsSheetOutcome{.accepted = true}; };
    // Pasted text hangs on the pointer until the click, and both together must make one step.
    ExpectStep(u8"vložit objekt", [&] {
        Run(Command::Paste);
        Click({510, -490});
    });
    EXPECT_EQ(Text(u8"první\r\ndruhý").GetSection(), &Section(2));
}

TEST_F(DesignerClipboard, APictureBecomesAnItemThatSurvivesUndoAndCopying) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    // At 10,000 dots per metre a pixel is 0.1 mm, the unit of the layout, so 200 by 100 pixels
    // become an object of 200 by 100.
    image.setDotsPerMeterX(10'000);
    image.setDotsPerMeterY(10'000);
    QGuiApplication::clipboard()->setImage(image);
    Run(Command::Paste);
    Run(Command::Copy);
    Run(Command::Paste);
    Run(Command::Undo);
    Run(Command::Redo);
    const std::vector<CoOle*> items = document.Layout().GetObjects<CoOle>();
    ASSERT_EQ(items.size(), 2);
    for (const CoOle* item : items) {
        EXPECT_EQ(item->Pos(), CRect(0, 0, 200, -100));
        EXPECT_EQ(item->GetItem()->GetImage().GetWidth(), 200);
    }
}

} // namespace
} // namespace kavina::test
