#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/undo.h"
#include "engine/support/document_test.h"
#include "objects/content_switch.h"
#include "objects/ole/ole_object.h"
#include "objects/support/fake_document.h"
#include "objects/support/records.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/program.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

/// An item that presents itself as two red pixels, 25.4 by 12.7 mm.
CsStorage ItemData() {
    const std::string bitmap =
        Dwords({40, 2, 1}) + Words({1, 24}) + Dwords({0, 8, 0, 0, 0, 0}) + FromHex("0000ff 0000ff 0000");
    CsStorage data{.classId = {1, 2, 3}};
    data.SetStream("\1CompObj", std::string(28, 'x') + Dwords({6}) + std::string("Sheet\0", 6));
    data.SetStream("\2OlePres000", Dwords({-1, 8, 4, 1, -1, 0, 0, 2540, 1270, 48}) + bitmap);
    data.SetStorage({.name = "Inner", .streams = {{"Book", std::string(5000, '\xFE')}}});
    return data;
}

class OleObject : public DocumentTest {
protected:
    OleObject() {
        ole.SetItem(std::make_unique<CItemOle>(ItemData()));
        ole.UpdateExtent();
    }

    LayoutBuilder layout{root};
    CRpDoc& document = layout.Document();
    CoSekce& section = layout.AddSection(enSectionKind::Item, 200);
    CoOle& ole = layout.Add(section, std::make_unique<CoOle>(CRect(10, -10, 10, -10), document));
};

TEST_F(OleObject, ShowsItsStoredBitmapOrElseAFrame) {
    EXPECT_EQ(ole.Pos(), CRect(10, -10, 110, -60));
    EXPECT_EQ(ole.GetDescription(), "OLE objekt: Sheet");
    const CsScopedValue hidden(g_bShowObjectContent, false);
    DrawingLog printer;
    ole.Draw(printer.Dc(), {}, nullptr);
    EXPECT_EQ(printer.pictures.at(0).image.pixelColor(1, 0), QColor(Qt::red));

    ole.SetItem(std::make_unique<CItemOle>(CsStorage{.streams = {{"\2OlePres000", Dwords({-1, 8, 0})}}}));
    ole.Draw(printer.Dc(), {}, nullptr);
    EXPECT_EQ(printer.shapes.size(), 1U);

    FakeView view;
    ole.OnOpen(view);
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("OLE")));
}

TEST_F(OleObject, AStoredMetafilePlays) {
    const struct {
        std::int64_t format;
        std::string file;
    } cases[] = {{14, "metafile_emf/fills.emf"}, {3, "metafile_wmf/wide.wmf"}};
    for (const auto& [format, file] : cases) {
        const std::string metafile = ReadBytes(SourceFolder() / "fuzz/seeds" / file);
        ole.SetItem(std::make_unique<CItemOle>(
            CsStorage{.streams = {{"\2OlePres000", Dwords({-1, format, 4, 1, -1, 0, 0, 2540, 1270,
                                                           static_cast<std::int64_t>(metafile.size())}) +
                                                       metafile}}}));
        DrawingLog printer;
        ole.Draw(printer.Dc(), {}, nullptr);
        ASSERT_EQ(printer.pictures.size(), 1U) << file;
        EXPECT_TRUE(printer.shapes.empty()) << file;
        const QImage& image = printer.pictures[0].image;
        EXPECT_EQ(image.pixelColor(image.width() / 8, image.height() / 4).red(), format == 14 ? 220 : 255)
            << file;
    }
}

TEST_F(OleObject, ItsStreamsSurviveCopyingUndoAndSaving) {
    layout.Add(section, ole.Clone());
    layout.Add(section, CoOle({0, 0, 50, -50}, document).Clone());
    document.SaveUndo("a");
    document.SaveUndo("b");
    document.History().Undo();
    const std::string path = root.Tisk("ole.rkv");
    ASSERT_TRUE(OnSaveDocument(document, path));
    const CsStorage saved = ParseCompoundFile(ReadBytes(path));
    ASSERT_EQ(saved.storages.size(), 2U);
    EXPECT_EQ(saved.FindStorage("Embedding 2")->classId, ItemData().classId);

    // The data of a deleted object leaves the file.
    const auto reopened = root.Open(path, DocumentUse::Designer);
    reopened->Layout().DeleteObject(*reopened->Layout().GetObjects<CoOle>().at(0));
    const std::string second = root.Tisk("second.rkv");
    ASSERT_TRUE(OnSaveDocument(*reopened, second));
    EXPECT_THAT(ParseCompoundFile(ReadBytes(second)).storages,
                ElementsAre(*saved.FindStorage("Embedding 2")));
    EXPECT_EQ(OutputOf({"gsf", "cat", second, "Embedding 2/Inner/Book"}), std::string(5000, '\xFE'));
    EXPECT_EQ(reopened->Layout().GetObjects<CoOle>().at(1)->GetItem(), nullptr);
}

TEST_F(OleObject, XmlLeavesItOutAndSaysSo) {
    ASSERT_TRUE(OnSaveDocument(document, root.Tisk("ole.xml")));
    EXPECT_TRUE(root.Open(root.Tisk("ole.xml"), DocumentUse::HostRun)->Layout().GetObjects().empty());
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("OLE")));
}

} // namespace
} // namespace kavina::test
