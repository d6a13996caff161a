/*
 * Tests pictures, company logos and stamps on a layout, with the drawing calls collected in a log.
 * The fixture makes a temporary root folder with a picture of 40 x 20 pixels and a document with
 * one picture object. Tests change settings and document modes, clone and draw the object as a
 * print run would, and examine what was drawn. The modes decide whether a logo or stamp appears as
 * a labelled box, as the real picture or not at all, and how a failure is told.
 */
#include "objects/content_switch.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "objects/support/fake_document.h"
#include "objects/support/records.h"
#include "platform/storage/archive.h"
#include "platform/support/drawing.h"
#include "platform/support/prompts.h"
#include "platform/values/scope.h"
#include "support/files.h"
#include "toolkit/graphics/rendering_cache.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

void WritePicture(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // QImage::save makes no folders, so WriteBytes has to set up the path first. A failing ASSERT
    // below leaves just this function, and the calling test goes on.
    WriteBytes(path, "");
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
}

CSize SizeOf(const DrawingLog::Picture& picture) {
    return {static_cast<int>(picture.rect.Width()), static_cast<int>(picture.rect.Height())};
}

class Pictures : public testing::Test {
protected:
    Pictures() {
        document.rootFolder = folder.Path().string();
        WritePicture(folder / "Tisk/wide.png", 40, 20);
        picture.PictureSettings().path = "wide.png";
    }

    /// As the print run makes it.
    std::unique_ptr<CoObj> Print(const CoObj& object, DrawingLog& log) {
        // The print level holds for this one printing. The order counts: Evaluate settles what is
        // shown, CalcBottom fits the box to it, and Draw uses that box.
        const CsScopedValue printing(document.modes.printLevel, 1);
        auto copy = object.Clone();
        copy->Evaluate();
        copy->CalcBottom();
        copy->Draw(log.Dc(), {}, nullptr);
        return copy;
    }

    TempFolder folder;
    FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 300);
    CoObraz& picture = document.Add<CoObraz>(section, {100, 0, 400, -100});
};

TEST_F(Pictures, TheBoxFollowsThePictureAsItsPlacementSays) {
    using enum PicturePlacement;
    WritePicture(folder / "Tisk/strip.png", 60, 10);
    // A printed copy has five units for each one of the design, so the box of 300 x 100 becomes
    // 1500 x 500. The wide picture is 2:1: limited by the height it takes 1000 x 500, by the width
    // 1500 x 750. The strip is 6:1, so the width limits it to 1500 x 250 and AlignRight has no
    // room to move the left edge.
    const std::tuple<PicturePlacement, const char*, CRect, CSize> cases[] = {
        {FixedSize, "wide.png", {500, 0, 2000, -500}, {1000, 500}},
        {FixedWidth, "wide.png", {500, 0, 2000, -750}, {1500, 750}},
        {AlignLeft, "wide.png", {500, 0, 1500, -500}, {1000, 500}},
        {AlignRight, "wide.png", {1000, 0, 2000, -500}, {1000, 500}},
        {AlignRight, "strip.png", {500, 0, 2000, -250}, {1500, 250}},
    };
    for (const auto& [placement, path, box, drawn] : cases) {
        picture.PictureSettings() = {.path = path, .placement = placement};
        DrawingLog log;
        EXPECT_EQ(Print(picture, log)->Pos(), box);
        EXPECT_EQ(SizeOf(log.pictures.at(0)), drawn);
    }
}

TEST_F(Pictures, ARecordNamesAFileOnlyWithinTheHostsFolder) {
    WritePicture(folder / "stock/img_1.png", 10, 10);
    WriteBytes(folder / "stock/broken.png", "\x89PNG");
    const int item = document.AddItem("Zbozi.Obr");
    const std::string wide = folder / "Tisk/wide.png";
    // Prefix and value are joined as plain text, so "stock/img_" and "1.png" make one name. The
    // result must stay in the folder of its rule: "../Tisk" leaves stock although it remains under
    // the root, and "stock/." with "./Tisk" forms the two dots just by joining. An empty value or
    // a damaged file prints nothing and does not fall back to the wide.png set as the path.
    const std::tuple<PictureFolder, const char*, CString, bool> cases[] = {
        {PictureFolder::Stock, "stock/", "img_1.png", true},
        {PictureFolder::Company, "stock/img_", "1.png", true},
        {PictureFolder::None, "", folder / "stock/../Tisk/wide.png", true},
        {PictureFolder::Stock, "stock/", "../Tisk/wide.png", false},
        {PictureFolder::Stock, "stock", "\\..\\Tisk\\wide.png", false},
        {PictureFolder::Stock, "stock/.", "./Tisk/wide.png", false},
        {PictureFolder::Stock, "stock/", "broken.png", false},
        {PictureFolder::Stock, "stock/", "", false},
        {PictureFolder::None, "", "/dev/zero", false},
    };
    for (const auto& [rule, prefix, value, prints] : cases) {
        picture.PictureSettings() = {"wide.png", PictureSource::Item, item, rule};
        document.pictureFolder = folder / prefix;
        document.items[item].value = value;
        DrawingLog log;
        Print(picture, log);
        EXPECT_EQ(log.pictures.size(), prints) << value;
        EXPECT_EQ(log.shapes.size(), prints) << value;
    }
}

TEST_F(Pictures, CopiesShareOneDecodingUntilTheFileChanges) {
    document.modes.colorOutput = false;
    DrawingLog log;
    Print(picture, log);
    Print(picture, log);
    WritePicture(folder / "Tisk/wide.png", 400, 400);
    Print(picture, log);
    // Equal cache keys mean that both images share the same pixels, here even after turning gray.
    // The new file is 400 wide, so the width shows that it was decoded afresh.
    EXPECT_EQ(log.pictures.at(0).image.cacheKey(), log.pictures.at(1).image.cacheKey());
    EXPECT_TRUE(log.pictures.at(0).image.allGray());
    EXPECT_EQ(log.pictures.at(2).image.width(), 400);
}

TEST_F(Pictures, TheCacheForgetsWhatWasUnusedForLongest) {
    // Each picture has 100 * 100 = 10,000 pixels, so the limit holds two. Loading c pushes out b,
    // because a was used again after b. The next a is therefore the kept image and the last b a
    // new one.
    CsPictureCache cache(20'000);
    DrawingLog log;
    for (const char* name : {"a.png", "b.png", "c.png"})
        WritePicture(folder / name, 100, 100);
    for (const char* name : {"a.png", "b.png", "a.png", "c.png", "a.png", "b.png"})
        cache.Load(folder / name).Draw(log.Dc(), {0, 0, 100, -100});
    EXPECT_EQ(log.pictures.at(4).image.cacheKey(), log.pictures.at(0).image.cacheKey());
    EXPECT_NE(log.pictures.at(5).image.cacheKey(), log.pictures.at(1).image.cacheKey());
}

TEST_F(Pictures, OnlyTheDesignersScreenObeysTheContentSwitch) {
    ASSERT_TRUE(picture.LoadImage());
    const CsScopedValue hidden(g_bShowObjectContent, false);
    DrawingLog screen(DeviceInfo{});
    picture.Draw(screen.Dc(), {}, nullptr);
    EXPECT_EQ(screen.lines.size(), 1U);
    EXPECT_TRUE(screen.pictures.empty());
    Print(picture, screen);
    EXPECT_EQ(screen.pictures.size(), 1U);
}

TEST_F(Pictures, NaturalSizesKeepTheWidth) {
    CoLogo& logo = document.Add<CoLogo>(section, {0, 0, 600, -10});
    CoStamp& stamp = document.Add<CoStamp>(section, {0, 0, 390, -10});
    EXPECT_TRUE(picture.SetNaturalSize() && logo.SetNaturalSize() && stamp.SetNaturalSize());
    // A width of 300 at 2:1 gives a height of 150, and the stamp's 390 x 130 is 3:1. The section
    // grew from 300 to 400, which neither of these needs, so the logo's height caused it.
    // SetPictureSize goes by the pixels instead: 40 x 20 become 60 x 30.
    EXPECT_EQ(picture.Pos(), CRect(100, 0, 400, -150));
    EXPECT_EQ(stamp.Pos().bottom, -130);
    EXPECT_EQ(section.GetHeight(), 400);
    picture.SetPictureSize();
    EXPECT_EQ(picture.Pos(), CRect(100, 0, 160, -30));
}

TEST_F(Pictures, BothFormsKeepPicturesLogosAndStamps) {
    const CsPictureSettings settings{"wide.png", PictureSource::Item, document.AddItem("Zbozi.Obr"),
                                     PictureFolder::Company, PicturePlacement::AlignRight};
    picture.PictureSettings() = settings;
    document.Add<CoLogo>(section, {0, 0, 30, -20});
    document.Add<CoStamp>(section, {0, 0, 39, -13});
    // The second form stores what the first one loaded, so a loss in either shows at the end. The
    // fixture's picture and section belong to the layout before loading, hence the new look into
    // sections.
    document.Load(document.Store());
    document.LoadXml(document.StoreXml());

    const ClObj& objects = document.sections[0].GetObjects();
    EXPECT_EQ(dynamic_cast<CoObraz&>(objects[0]).PictureSettings(), settings);
    EXPECT_EQ(dynamic_cast<CoLogo&>(objects[1]).Pos().right, 30);
    EXPECT_EQ(dynamic_cast<CoStamp&>(objects[2]).Pos().right, 39);
}

TEST_F(Pictures, OlderRecordsAreRead) {
    const int item = document.AddItem("Zbozi.Obr");
    const std::string source = Dwords({1}) + Text("Zbozi.Obr");
    // The place in this array is the version number, so the rows must stay in order. Settings that
    // a version does not hold have to read as defaults.
    const std::pair<std::string, CsPictureSettings> versions[] = {
        {"", {"wide.png"}},
        {source, {"wide.png", PictureSource::Item, item}},
        {Dwords({2}) + source, {"wide.png", PictureSource::Item, item, {}, PicturePlacement::AlignLeft}},
        {Dwords({3, 0}) + source, {"wide.png", PictureSource::Item, item, PictureFolder::Stock}},
    };
    for (int version = 0; const auto& [fields, settings] : versions) {
        const std::string bytes =
            Words({version++}) + CommonPart(7, {0, 0, 9, -9}) + fields + Text("wide.png") + Dwords({0, 0, 0});
        CArchive archive = CArchive::ForLoading(bytes);
        archive.SetContext<IObjectDocument>(&document);
        CoObraz read;
        read.Serialize(archive);
        EXPECT_EQ(read.PictureSettings(), settings);
        EXPECT_EQ(read.GetImage().GetWidth(), 40);
        EXPECT_EQ(archive.GetBytesLeft(), 0U);
    }
}

TEST_F(Pictures, ADesignersLogoIsALabelledBoxThatDoesNotPrint) {
    const CoLogo logo({0, 0, 300, -200}, document);
    DrawingLog log;
    Print(logo, log);
    EXPECT_TRUE(log.shapes.empty());
    document.modes.preview = true;
    Print(logo, log);
    EXPECT_THAT(log.Strings(), testing::ElementsAre("Logo"));
}

// A host that starts the designer may lend it the company's pictures, which then print there as well.
TEST_F(Pictures, ADesignersLentPicturesPrintButItsScreenShowsTheBoxes) {
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromFile(folder / "Tisk/wide.png"));
    document.companyPictures = {.logo = &image, .stamp = &image};
    CoLogo logo({0, 0, 100, -100}, document);
    const CoStamp stamp({0, 0, 100, -100}, document);
    DrawingLog log;
    Print(logo, log);
    document.modes.preview = true;
    Print(stamp, log);
    EXPECT_EQ(log.pictures.size(), 2U);
    EXPECT_THAT(log.Strings(), testing::IsEmpty());

    // Without a print level or preview the lent picture is left aside and the labelled box is
    // drawn.
    document.modes.preview = false;
    logo.Draw(log.Dc(), {}, nullptr);
    EXPECT_EQ(log.pictures.size(), 2U);
    EXPECT_THAT(log.Strings(), testing::ElementsAre("Logo"));
}

TEST_F(Pictures, TheHostsLogoMayStretchButItsStampNever) {
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromFile(folder / "Tisk/wide.png"));
    document.modes.hostDriven = true;
    const CoLogo logo({0, 0, 100, -100}, document);
    const CoStamp stamp({0, 0, 100, -100}, document);
    DrawingLog log;
    // No company picture is set yet, so this printing draws nothing, and the four printings leave
    // three pictures.
    Print(stamp, log);
    document.companyPictures = {.logo = &image, .stamp = &image};
    Print(logo, log);
    Print(stamp, log);
    document.companyPictures.logoKeepsProportions = true;
    Print(logo, log);

    ASSERT_EQ(log.pictures.size(), 3U);
    // The box of 100 x 100 prints as 500 x 500. The logo fills it until logoKeepsProportions
    // brings it to the picture's own 2:1, which the stamp keeps without being told.
    EXPECT_EQ(SizeOf(log.pictures[0]), (CSize{500, 500}));
    EXPECT_EQ(SizeOf(log.pictures[1]), (CSize{500, 250}));
    EXPECT_EQ(SizeOf(log.pictures[2]), (CSize{500, 250}));
}

// A size kept in the rendering cache stands in for parsing the text, which the reader may then fail to
// render.
TEST_F(Pictures, AHostsPictureThatLoadsButDoesNotRenderFailsTheRun) {
    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect";
    // This has to come before LoadFromMemory, which then has a size for the picture although the
    // text breaks off inside a tag.
    rendering_cache::KeepNaturalSize(rendering_cache::KeyOf(text), {100, 50});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(text, true));
    document.modes.hostDriven = true;
    document.companyPictures = {.logo = &image, .stamp = &image};
    const CoLogo logo({0, 0, 100, -100}, document);
    const CoStamp stamp({0, 0, 100, -100}, document);
    DrawingLog log;
    Print(logo, log);
    Print(stamp, log);
    EXPECT_THAT(log.pictures, testing::IsEmpty());
    ASSERT_EQ(document.runProblems.size(), 2U);
    EXPECT_TRUE(document.runProblems[0].StartsWith("Logo nelze vykreslit"));
    EXPECT_TRUE(document.runProblems[1].StartsWith(CString(u8"Razítko nelze vykreslit")));
}

TEST_F(Pictures, AMetafileLogoPlaysForItsBoxAndADamagedOneIsAFrameAndOneMessage) {
    RecordedPrompts prompts;
    document.modes.hostDriven = true;
    document.companyPictures.logoKind = LogoKind::Metafile;
    document.companyPictures.logoMetafile = ReadBytes(SourceFolder() / "fuzz/seeds/metafile_wmf/wide.wmf");
    const CoLogo logo({0, 0, 1000, -1000}, document);
    DrawingLog log;
    Print(logo, log);
    Print(logo, log);
    ASSERT_EQ(log.pictures.size(), 2U);
    const QImage& played = log.pictures[0].image;
    const CSize size = SizeOf(log.pictures[0]);
    EXPECT_EQ(size.cx, size.cy); // The whole box, with the picture in its top half.
    EXPECT_EQ(played.width(), played.height());
    EXPECT_EQ(played.pixelColor(played.width() / 2, played.height() / 4), QColor(Qt::red));
    EXPECT_EQ(played.pixelColor(played.width() / 2, played.height() * 3 / 4).alpha(), 0);
    EXPECT_TRUE(log.shapes.empty());

    // Cutting the bytes is not enough, because the played image is kept: playedLogo must be
    // cleared before the metafile is played again. The two printings that follow draw two frames,
    // but the failure is told once.
    document.companyPictures.logoMetafile.resize(60);
    document.companyPictures.playedLogo.Clear();
    Print(logo, log);
    Print(logo, log);
    EXPECT_EQ(log.pictures.size(), 2U);
    EXPECT_EQ(log.shapes.size(), 2U);
    EXPECT_EQ(prompts.messages.size(), 1U);
}

} // namespace
} // namespace kavina::test
