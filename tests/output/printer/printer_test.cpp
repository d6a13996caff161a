/*
 * Checks printer selection, raw printing and the settings derived from a page setup. Printers runs
 * against a print server of its own, whose printers the tests select by name; a selection lasts
 * beyond the call that made it, so later steps depend on earlier ones.
 */
#include "engine/model/print_options.h"
#include "engine/support/document_test.h"
#include "kavina/printer.h"
#include "output/printer/printer_selection.h"
#include "support/print_server.h"

namespace kavina {
namespace {

using test::HasText;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

class Printers : public test::DocumentTest {
protected:
    // The selection outlives the fixture and would otherwise carry over to the next test.
    ~Printers() override { ResetPrinterSelection(); }

    test::PrintServer server;
};

TEST_F(Printers, SwitchingBackRestoresTheSettingsButForDuplex) {
    CsPrinter laser = GetApplicationPrinter().value();
    EXPECT_EQ(laser.info.name, "Laser");
    laser.settings = {.media = MediaOfSize({2970, 4200}), .duplex = Duplex::Vertical, .color = false};
    SetApplicationPrinter(laser);

    ASSERT_TRUE(RpSelectPrinter("Pokladna"));
    EXPECT_FALSE(RpSelectPrinter("Nikde"));
    EXPECT_EQ(GetApplicationPrinter()->info.name, "Pokladna");
    EXPECT_EQ(GetApplicationPrinter()->settings.media, (PrinterMedia{"iso_a5_148x210mm", {1480, 2100}}));

    ASSERT_TRUE(RpSelectPrinter("Laser"));
    // Media and colour come back with the printer, but duplex returns to the printer's own
    // default.
    laser.settings.duplex = Duplex::PrinterDefault;
    EXPECT_EQ(GetApplicationPrinter()->settings, laser.settings);

    EXPECT_EQ(RpIsDuplexPrintSupported("Laser"), 1);
    EXPECT_EQ(RpIsDuplexPrintSupported("Pokladna"), 0);
    EXPECT_EQ(RpIsDuplexPrintSupported("Nikde"), -1);
}

TEST_F(Printers, RawTextArrivesByteForByteAndAFailureIsShown) {
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string receipt("\x1B@\xC8\xE1stka\0\r\n\x1DV", 13);
    ASSERT_TRUE(PrintRawText(receipt, 2, nullptr));
    const test::PrintedJob job = server.NextJob();
    // Two copies are the bytes sent twice in one job, whose own number of copies stays 1.
    EXPECT_EQ(job.bytes, receipt + receipt);
    EXPECT_EQ(job.copies, 1);

    ASSERT_TRUE(RpSelectPrinter("Plna"));
    const CsRunResult refused = PrintRawText(receipt, 1, nullptr);
    // The job above is refused at its start and the one below fails at opening, so this has to
    // stand between them.
    server.Stop();
    const CsRunResult unreached = PrintRawText(receipt, 1, nullptr);
    EXPECT_FALSE(refused || unreached);
    EXPECT_THAT(DescribeRunProblems(refused.failure),
                ElementsAre(AllOf(HasText(u8"znakovou tiskárnu"), HasText("\n- start: "))));
    EXPECT_THAT(DescribeRunProblems(unreached.failure), ElementsAre(HasText("\n- printer: Plna\n- open: ")));
    // Nobody is told until the run is concluded.
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST(PrinterSettings, FollowTheLayoutAndWhatThePrinterCanDo) {
    CRpDoc document;
    CsPageSetup& page = document.PageSetup();
    page.strFormat = PaperFormat::Custom;
    page.strOrient = Orientation::Landscape;
    // Tenths of a millimetre. The medium is named and measured upright, 90 by 180.5, and the turn
    // is left to the landscape flag.
    page.paperSize = {1805, 900};
    document.PrintOptions().copies = true;
    const tsPrintChoices choices{.copies = 3, .duplex = Duplex::Horizontal};

    CsPrinter able{.info = {.duplex = true, .maxCopies = 99}};
    ApplyPageSetupToDevMode(document, choices, able);
    EXPECT_EQ(able.settings,
              (PrinterSettings{{"Custom.90x180.5mm", {900, 1805}}, true, 3, Duplex::Horizontal}));

    // This one claims neither duplex nor copies, so both choices are dropped.
    CsPrinter plain;
    page.strFormat = PaperFormat::EnvelopeDL;
    ApplyPageSetupToDevMode(document, choices, plain);
    EXPECT_EQ(plain.settings, (PrinterSettings{{"iso_dl_110x220mm", {1100, 2200}}, true}));
}

} // namespace
} // namespace kavina
