#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "engine/support/document_test.h"
#include "objects/picture/picture.h"

namespace kavina::test {
namespace {

using MapPicture = DocumentTest;

TEST_F(MapPicture, ItsBoxTakesTheHostsProportions) {
    LayoutBuilder layout(root);
    CoSekce& section = layout.AddSection(enSectionKind::Item, 450);
    layout.AddText(section, {0, -200, 100, -240}, "x");
    layout.Add(section, std::make_unique<CoObraz>(CRect(100, 0, 900, -400), layout.Document()))
        .PictureSettings()
        .path = "AutoMapa.BMP";
    ASSERT_TRUE(OnSaveDocument(layout.Document(), root.Tisk("map.rkv")));

    const std::tuple<double, CRect, int> cases[] = {
        {0, {100, 0, 900, -400}, 450},
        {1, {300, 0, 700, -400}, 450},
        {2.5, {100, 0, 900, -320}, 370},
        {8, {100, 0, 900, -100}, 240},
    };
    for (const auto& [ratio, box, height] : cases) {
        const auto document = root.MakeDocument(DocumentUse::HostRun, "1");
        document->Host().autoMapaXY = ratio;
        ASSERT_TRUE(OnOpenDocument(*document, root.Tisk("map.rkv")));
        EXPECT_EQ(document->Layout().GetObjects<CoObraz>().at(0)->Pos(), box);
        EXPECT_EQ(document->Layout().Sections()[0].GetHeight(), height);
    }
}

} // namespace
} // namespace kavina::test
