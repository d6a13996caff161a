/*
 * Checks a document's font list: which fonts count as the same, how repeated fonts are stored, and
 * when the installation's ini file overrides face and quality.
 */
#include "objects/support/fake_document.h"
#include "objects/support/records.h"
#include "support/files.h"

namespace kavina::test {
namespace {

const std::string kArial = FontRecord("Arial", 90);
const std::string kBoldTimes = FontRecord("Times New Roman", 120, 700);
const std::string kRepeatingTable = Words({1, 4}) + kArial + kArial + kBoldTimes + kArial + ListOf(0);

TEST(FontTable, FontsDifferInTheCaseOfTheFaceButNotInQuality) {
    CFontList fonts;
    const FontEntry arial = fonts.FindOrAddFont({.lfHeight = 90, .lfFaceName = "Arial"});
    EXPECT_EQ(fonts.FindOrAddFont({.lfHeight = 90, .lfQuality = 2, .lfFaceName = "Arial"}), arial);
    EXPECT_NE(fonts.FindOrAddFont({.lfHeight = 90, .lfFaceName = "ARIAL"}), arial);
    // Two fonts have been added, so index 2 is past the end and falls back to the first.
    EXPECT_EQ(fonts.GetAt(2), arial);
}

TEST(FontTable, OnlyACompactingSaveDropsRepeatedFonts) {
    FakeDocument document;
    CFontList& fonts = document.fonts;
    document.Load(kRepeatingTable);
    EXPECT_EQ(fonts.FindOrAddDefaultFont(document), fonts.GetAt(0));
    EXPECT_EQ(document.Store(), kRepeatingTable);

    fonts.SetCompacting(true);
    EXPECT_EQ(document.Store(), Words({1, 2}) + kArial + kBoldTimes + ListOf(0));
    // GetAt still counts the four loaded positions while IndexOf gives the compacted ones: the
    // bold font at 2 is stored as 1, the repeated Arial at 3 as 0.
    EXPECT_EQ(fonts.IndexOf(*fonts.GetAt(2)), 1);
    EXPECT_EQ(fonts.IndexOf(*fonts.GetAt(3)), 0);
    fonts.SetCompacting(false);
    EXPECT_EQ(fonts.IndexOf(*fonts.GetAt(3)), 3);
}

TEST(FontTable, OnlyAHostsRunTakesTheInstallationsOverrides) {
    const TempFolder root;
    WriteBytes(root / "KelRp.ini", "[Fonts]\r\nFaceName=Verdana\r\nQuality=5\r\n");
    FakeDocument document;
    document.rootFolder = root.Path().string();
    document.Load(kRepeatingTable);
    LOGFONT expected = document.fonts.GetAt(2)->GetLogFont();
    EXPECT_EQ(expected.lfFaceName, "Times New Roman");
    const CString xml = document.StoreXml();

    expected.lfFaceName = "Verdana";
    expected.lfQuality = 5;
    // The mode has to be set before loading, as the overrides are taken then. Height and weight
    // stay as stored.
    document.modes.hostDriven = true;
    document.Load(kRepeatingTable);
    EXPECT_EQ(document.fonts.GetAt(2)->GetLogFont(), expected);
    document.LoadXml(xml);
    EXPECT_EQ(document.fonts.GetAt(2)->GetLogFont(), expected);
}

} // namespace
} // namespace kavina::test
