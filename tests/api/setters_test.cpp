/*
 * Exercises the functions by which a host program creates a report, sets its properties and opens
 * it. The fixture makes a view and a document against a sandbox database; the tests call one
 * setter or command and then read the document, the prompts or a global to see what changed. A
 * separate test at the end follows how PDF settings are first taken over from a PDF printer's
 * file.
 */
#include "engine/data/data_binding.h"
#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "engine/model/print_options.h"
#include "engine/support/document_test.h"
#include "formula/dual_currency.h"
#include "kavina/document_setters.h"
#include "kavina/library.h"
#include "kavina/pdf_settings_loader.h"
#include "output/job/print_job.h"
#include "output/pdf/user_settings.h"
#include "toolkit/files/special_folders.h"

namespace kavina {
namespace {

using namespace test;
using testing::SizeIs;

class HostInterface : public DocumentTest {
protected:
    HostInterface() {
        // A root folder is set first, so that a test can check that the new view leaves rootDirSet
        // false.
        RpSetDir("/elsewhere");
        RpNewReportView(&view, &document,
                        {.rootFolder = root.Folder().Path().string(),
                         .database = &root.Database(),
                         .permissions = {.backup = false}});
    }
    // The view is null here when a test has released it itself.
    ~HostInterface() override { RpReleaseReport(view); }

    // Saves a layout grouped by Faktura.Datum and returns its path. Several tests rely on that one
    // group.
    CString SaveGroupedLayout() {
        LayoutBuilder layout(root, "Rep2");
        layout.AddGroupHeader(1, "Faktura.Datum", 50);
        layout.AddSection(enSectionKind::Item, 50);
        layout.AddSection(enSectionKind::GroupFooter, 50, 1);
        const CString path = root.Tisk("grouped.rkv");
        EXPECT_TRUE(OnSaveDocument(layout.Document(), path));
        return path;
    }

    CsPrintJob* view = nullptr;
    CRpDoc* document = nullptr;
};

TEST_F(HostInterface, NewReportIsTheHostsAndLeavesItsDatabaseOpen) {
    EXPECT_TRUE(view->IsHostDriven());
    EXPECT_EQ(document->Host().recordId, "");
    EXPECT_TRUE(document->Host().zalohovatPromtMsg);
    EXPECT_FALSE(GetHostEnvironment().rootDirSet);

    ASSERT_TRUE(RpOpenReport(document, SaveGroupedLayout()));
    // The exchange leaves null in the member, so the destructor does not release the same view
    // twice.
    RpReleaseReport(std::exchange(view, nullptr));
    EXPECT_TRUE(root.Database().IsOpen());
}

TEST_F(HostInterface, RefusesACommandWithoutAnOpenReport) {
    // Set to true beforehand, so that false afterwards proves the refused command reset it.
    view->Settings().pdf->ExportOk = true;
    EXPECT_FALSE(RpSendCommand(view, ReportCommand::ExportPdf));
    EXPECT_FALSE(view->Settings().pdf->ExportOk);
    EXPECT_THAT(prompts.messages, SizeIs(1));
}

TEST_F(HostInterface, JobShiftsMarginsWithinTheLimit) {
    CsPageSetup& page = document->PageSetup();
    CsPageSetup expected = page;
    // Shifts are stored tenfold: 5 adds 50 to the top margin and -3 takes 30 from the left. The
    // 250 must leave no trace on this report.
    RpSetJob(document, kKeepJobValue, 5, -3, 250);
    expected.horniOkraj += 50;
    expected.levyOkraj -= 30;
    EXPECT_EQ(page, expected);

    page.typSestavy = expected.typSestavy = ReportKind::Envelope;
    // On an envelope the same shift also moves the opposite margin: 2 adds 20 on the left and
    // takes 20 on the right. Here the last value counts, -200 taking 2000 from the bottom.
    RpSetJob(document, 4, kKeepJobValue, 2, -200);
    expected.kopie = 4;
    expected.levyOkraj += 20;
    expected.pravyOkraj -= 20;
    expected.dolniOkraj -= 2000;
    EXPECT_EQ(page, expected);
}

TEST_F(HostInterface, IgnoresValuesOutsideTheirRange) {
    RpSetDupplex(document, 2);
    // Neither 4 nor -1 may disturb the value left by the call before.
    RpSetDupplex(document, 4);
    RpSetDupplex(document, -1);
    EXPECT_EQ(document->PrintOptions().duplex, Duplex::Vertical);

    RpSetDocProperty(document, "AutoMapaXY", 1.5);
    RpSetDocProperty(document, "AutoMapaXY", 3);
    EXPECT_EQ(document->Host().autoMapaXY, 1.5);

    // Success is returned although nothing changes, so the result does not prove that a property
    // was set. The next call differs both in the case of the name and in the type of the value.
    EXPECT_TRUE(RpSetDocProperty(document, "hidenakceny", true));
    EXPECT_FALSE(document->Host().hideNakCeny);
    // OLE Automation writes true as -1 in 16 bits.
    RpSetDocProperty(document, "HideNakCeny", std::int16_t{-1});
    EXPECT_TRUE(document->Host().hideNakCeny);

    // A number is no pointer.
    EXPECT_TRUE(RpSetDocProperty(document, "Sql4Rep", 12345));
    EXPECT_FALSE(RpSetPDFExportSettings(view, nullptr));
    EXPECT_NE(view->Settings().pdf, nullptr);
}

TEST_F(HostInterface, CopiesRecordsThatArePassedByPointer) {
    // The setter takes a document but writes this global, which must be put back for later tests.
    const CsScopedValue restored(g_EuroDual, {});
    auto dual = std::make_unique<_tagEURO_DUAL>();
    dual->rate = 25.3;
    RpSetDocProperty(document, "EuroDual", COleVariant::FromPointer(dual.get()));
    // The source is freed before the check, so the rate can only come from a copy.
    dual.reset();
    EXPECT_EQ(g_EuroDual.rate, 25.3);

    const tsSavedQuery query{.queryName = "Faktura", .rpGetGroupy = true, .groupLayout = SaveGroupedLayout()};
    RpSetDocProperty(document, "Sql4Rep", COleVariant::FromPointer(&query));
    EXPECT_THAT(document->Data().GetSavedQuery().groupSort, HasText("`Faktura`.`Datum`"));
}

TEST_F(HostInterface, ListsGroupsAndCanThenOpen) {
    const CString path = SaveGroupedLayout();
    CString groups;
    // Starts as true, so that false must have been written by the call.
    bool cancelled = true;
    ASSERT_TRUE(RpGetGroupy(document, path, groups, cancelled));
    EXPECT_EQ(groups, "Faktura.Datum");
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(RpOpenReport(document, path));

    EXPECT_FALSE(RpGetGroupy(document, root.Tisk("missing.rkv"), groups, cancelled));
    // A failed call empties the list instead of leaving the groups of the previous one.
    EXPECT_EQ(groups, "");
}

TEST_F(HostInterface, CollectsMessagesInTheBackground) {
    std::map<CString, COleVariant> told;
    RpGetDocPropertyInit(document,
                         [&](const CString& name, const COleVariant& value) { told[name] = value; });
    // From here a failure reaches the host through the callback and the return value, with no
    // message shown.
    RpSetDocProperty(document, "SetBackgroundEp", {});
    EXPECT_FALSE(RpOpenReport(document, root.Tisk("missing.rkv")));
    EXPECT_THAT(prompts.messages, SizeIs(0));
    EXPECT_EQ(told["IsValid"].ToBool(), false);

    RpSetDocProperty(document, "ResBackgroundEp", {});
    EXPECT_FALSE(RpOpenReport(document, root.Tisk("missing.rkv")));
    // One message in total: the one held back earlier is not shown afterwards.
    EXPECT_THAT(prompts.messages, SizeIs(1));
}

TEST(UserPdfSettings, AreTakenFromThePdfPrinterOnlyOnce) {
    // Nothing to import yet. This load must not count as the one import, or the next would not
    // find Jana.
    EXPECT_EQ(RpLoadPdfExportSettings()->Author, "");

    const std::string printerFile =
        RpPathToNative(GetAppDataFolder()) + "/PDF Writer/BRELANDIX PDF Printer/settings.ini";
    WriteBytes(printerFile, "[PDF Printer]\r\nauthor=Jana\r\n");
    EXPECT_EQ(RpLoadPdfExportSettings()->Author, "Jana");
    EXPECT_THAT(GetPdfExportIniPath({}), HasText("/BRELANDIX/PdfExport.ini"));

    WriteBytes(printerFile, "[PDF Printer]\r\nauthor=Petr\r\n");
    // The default ini file already has its settings, so the printer's new author is ignored. The
    // import happens once for each ini file, which is why Other.ini still gets Petr.
    EXPECT_EQ(RpLoadPdfExportSettings()->Author, "Jana");
    EXPECT_EQ(RpLoadPdfExportSettings("Other.ini")->Author, "Petr");
}

} // namespace
} // namespace kavina
