/*
 * Saves the pages of a finished run to a backup file and checks that a document without a database
 * draws the same sheets from it. The fixture builds one ledger with the things a page can hold,
 * Write runs and saves it, and Open reads the file into a fresh document. DrawAll turns the drawn
 * sheets into strings for the comparison. The other tests damage the file or make saving fail, and
 * check the messages, the file left behind and the name offered for it.
 */
#include "engine/drawing/document_painter.h"
#include "engine/files/open_document.h"
#include "engine/items/item_values.h"
#include "engine/run/print_backup.h"
#include "engine/support/document_test.h"
#include "engine/support/ledger.h"
#include "platform/support/drawing.h"
#include "platform/system/file_status.h"
#include "toolkit/dates.h"
#include "toolkit/text/format.h"

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;

/// Where every text, line and shape of every sheet is drawn.
std::vector<CString> DrawAll(CRpDoc& document) {
    std::vector<CString> drawn;
    for (int index = 0; index < document.Pages().GetCount(); ++index) {
        for (int part = 0; part < document.PageSetup().dilu; ++part) {
            DrawingLog log;
            DrawPage(log.Dc(), document, document.Pages().GetPage(index), part);
            // Marks where each sheet begins, so a text that slips to the neighbouring sheet
            // changes the list even if its coordinates stay the same.
            drawn.push_back(FormatInvariant("sheet with %d shapes", log.shapes.size()));
            for (const auto& text : log.texts)
                drawn.push_back(FormatInvariant("%s %g %g", text.text, 1.0 * text.placement.origin.x,
                                                1.0 * text.placement.origin.y));
            for (const auto& line : log.lines)
                drawn.push_back(FormatInvariant("line %g %g", 1.0 * line.from.y, 1.0 * line.to.y));
        }
    }
    return drawn;
}

class PrintBackup : public testing::Test {
protected:
    // Two sheets side by side, a condition, a sum, a wrapping note and a frame from the group's
    // header to its footer: each has to survive without the formulas and data behind it. The text
    // at 2000 is meant for the second sheet.
    PrintBackup() {
        ledger.SetPrintableHeight(400);
        document.PageSetup().dilu = 2;
        CoSekce& header = ledger.Band(GroupHeader, 100, "H<:Radek.A:>", 1);
        header.Settings().condition = {true, ledger.layout.AddFormula("yes", "1;")};
        ledger.AddSum(header);
        CoSekce& item = ledger.Band(Item, 100, "<:Radek.ID:>");
        ledger.AddNote(item);
        ledger.layout.AddText(item, {2000, 0, 2400, -40}, "second sheet");
        ledger.layout.AddFrame(header, {0, 0, 900, -30}, &ledger.Band(GroupFooter, 100, "F", 1));
    }

    /// Without a database or a root folder. Null when it does not open.
    static std::unique_ptr<CRpDoc> Open(const std::string& file) {
        auto opened = std::make_unique<CRpDoc>(DocumentUse::HostRun);
        return OnOpenDocument(*opened, file) ? std::move(opened) : nullptr;
    }

    // The run has to come first, since the backup holds the pages that it made.
    std::string Write() {
        ledger.Run();
        EXPECT_TRUE(WritePrintBackup(document, path));
        return ReadBytes(path);
    }

    // Declared before the references below, which bind to its parts and are initialized in the
    // order of declaration.
    Ledger ledger{
        NumberedRows(20, 8, 8, "'a note that is long enough to wrap in its box, and then some more'")};
    CRpDoc& document = ledger.Document();
    std::vector<CString>& messages = ledger.prompts.messages;
    TempFolder folder;
    const std::string path = folder / "ledger.zkv";
};

TEST_F(PrintBackup, DrawsTheSamePagesWithoutTheData) {
    const std::string bytes = Write();
    // Two bytes of version, low byte first, then a length of 0x13 = 19 and a text of 19
    // characters: 22 bytes in all, which the next test cuts off.
    EXPECT_TRUE(bytes.starts_with(FromHex("0200 13") + "13900.11 (9.1.2025)"));
    const std::vector<CString> expected = DrawAll(document);
    ASSERT_GT(document.Pages().GetCount(), 6);

    const auto backup = Open(path);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->PageSetup().GetPrintableHeight(), 400);
    // The second pass shows that neither printing nor saving changes the opened backup.
    for (int print = 0; print < 2; ++print) {
        const CsPrinting printing(*backup, {});
        ASSERT_TRUE(FillPages(*backup));
        EXPECT_EQ(DrawAll(*backup), expected);
        // A backup of the backup.
        ASSERT_TRUE(WritePrintBackup(*backup, path));
        ASSERT_TRUE(Open(path));
    }
    // Opening and printing a backup must neither report anything nor ask the user.
    EXPECT_THAT(messages, ElementsAre());
    EXPECT_THAT(ledger.prompts.questions, ElementsAre());
}

TEST_F(PrintBackup, ReadsTheOldestVersionAndRefusesANewerOne) {
    const std::string bytes = Write();
    // Version 0 has no text after its number, so all 22 bytes make way for the two of the version.
    WriteBytes(path, FromHex("0000") + bytes.substr(22));
    const auto oldest = Open(path);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->Pages().GetCount(), document.Pages().GetCount());

    WriteBytes(path, FromHex("0300") + bytes.substr(2));
    EXPECT_FALSE(Open(path));
    EXPECT_THAT(messages, ElementsAre(HasText(u8"Verze tiskové zálohy: XXXX")));
}

TEST_F(PrintBackup, RefusesATruncatedFile) {
    const std::string bytes = Write();
    // Cuts within the version number, shortly after the 22 bytes at the start, in the middle, and
    // one byte before the end.
    for (const std::size_t size : std::vector<std::size_t>{0, 1, 30, bytes.size() / 2, bytes.size() - 1}) {
        WriteBytes(path, bytes.substr(0, size));
        CRpDoc backup(DocumentUse::HostRun);
        EXPECT_FALSE(OnOpenDocument(backup, path));
        // A failed load must not leave half of the pages, or the document in print units.
        EXPECT_TRUE(backup.Pages().IsEmpty() && !backup.GetModes().InPrintUnits());
        // Taking the messages out on each pass makes sure that every size reports exactly one.
        EXPECT_THAT(std::exchange(messages, {}), ElementsAre(HasText(u8"Špatný formát souboru."))) << size;
    }
}

TEST_F(PrintBackup, AFailedSaveKeepsTheOldFile) {
    const std::string old = Write();
    {
        // Half the size of the old file stops the save midway; the limit ends with this block, so
        // that the next failure has a different cause.
        const FileSizeLimit fullDisk(old.size() / 2);
        EXPECT_FALSE(WritePrintBackup(document, path));
    }
    EXPECT_FALSE(document.GetModes().printBackup);
    // One more than 16 bits can hold.
    document.PageSetup().strVyska = 0x10000;
    EXPECT_FALSE(WritePrintBackup(document, path));

    EXPECT_EQ(ReadBytes(path), old);
    // Nothing else may stay in the folder, such as a partly written file.
    EXPECT_THAT(folder.Files(), ElementsAre("ledger.zkv"));
    // A file that could not be written says why; a page too large for the backup's header has no such cause.
    const auto notSaved = HasText(u8"Nepodařilo se uložit tiskovou zálohu.");
    EXPECT_THAT(messages, ElementsAre(AllOf(notSaved, HasText(u8"Soubor je příliš velký.")), notSaved));
}

// A file that cannot be made says why under the text that names it.
TEST_F(PrintBackup, AFileThatCannotBeMadeSaysWhy) {
    const std::string old = Write();
    SetReadOnly(path, true);
    const std::string missing = folder / "none/ledger.zkv";
    const std::pair<std::string, CString> cases[] = {
        {path, u8"Do souboru ledger.zkv nelze zapisovat, protože je určen jen pro čtení"},
        {missing, missing + CString(u8"\nTento soubor nebyl nalezen.")},
    };
    for (const auto& [target, cause] : cases) {
        EXPECT_FALSE(WritePrintBackup(document, target));
        EXPECT_THAT(std::exchange(messages, {}),
                    ElementsAre(HasText(CString(u8"Nepodařilo se otevřít soubor '") + target +
                                        u8"' pro zápis.\n\n" + cause)));
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_THAT(folder.Files(), ElementsAre("ledger.zkv"));
}

TEST_F(PrintBackup, AsksForAName) {
    ledger.Run();
    const DateTimeParts today = *GetToday().GetParts();
    const CString ending = FormatInvariant(" - %04d%02d%02d.zkv", today.year, today.month, today.day);
    // No name is chosen here: the call returns false without a message, but the folder for backups
    // has been made by then.
    EXPECT_FALSE(SavePrintBackup(document));
    EXPECT_EQ(ledger.prompts.fileRequests.back().name, "Zaloha" + ending);
    EXPECT_TRUE(std::filesystem::is_directory(ledger.root.Tisk("Zálohy")));

    // The slash and the dot of the report's name become hyphens in the name offered.
    SetPromValue(document, "ReportName", "FV 1/2025 rev.2");
    // A different ending is kept and .zkv added, which gives a.pdf.zkv; a name with .zkv in the
    // middle, as below, is refused instead.
    ledger.prompts.chosenFile = folder / "a.pdf";
    EXPECT_TRUE(SavePrintBackup(document));
    EXPECT_EQ(ledger.prompts.fileRequests.back().name, "FV 1-2025 rev-2" + ending);

    ledger.prompts.chosenFile = folder / "a.zkv.pdf";
    EXPECT_FALSE(SavePrintBackup(document));
    ledger.prompts.chosenFile = folder / "missing/a.zkv";
    EXPECT_FALSE(SavePrintBackup(document));
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf.zkv"));
    EXPECT_THAT(messages, ElementsAre(HasText(u8"s příponou '.zkv'"), HasText(u8"pro zápis")));
}

} // namespace
} // namespace kavina::test
