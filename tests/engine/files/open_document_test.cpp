/*
 * Checks what opening a layout does around the reading itself: the sections of a new layout,
 * binding to the host's record, work without data, and errors reported to the host instead of a
 * prompt. The second half is about the choice between a supplied layout and the user's copy in the
 * Edit folder. That choice rests on file times, revisions, host settings and answers from a
 * scripted wizard. Some answers are remembered by the document, so the order of the opens within a
 * test matters.
 */
#include "engine/data/data_binding.h"
#include "engine/files/file_state.h"
#include "engine/files/group_listing.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/editing.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout_properties.h"
#include "engine/summary/summary_info.h"
#include "engine/support/document_test.h"
#include "objects/items/item_array.h"
#include "platform/system/file_status.h"
#include "platform/system/settings.h"

namespace kavina::test {
namespace {

using namespace std::chrono_literals;
using enum enSectionKind;
using testing::ElementsAre;

using OpenDocument = DocumentTest;

TEST_F(OpenDocument, ANewLayoutStartsWithTheSectionsOfItsKind) {
    // The design area pairs the right edge of the first section with the design height of the
    // whole layout. The kind has to be set before OnNewDocument, which picks the sections by it.
    const struct {
        ReportKind kind;
        std::vector<enSectionKind> sections;
        CSize designArea;
    } cases[] = {
        {ReportKind::Standard, {ReportHeader, PageHeader, Item, ReportFooter, PageFooter}, {1900, 725}},
        {ReportKind::Form, {Page}, {1900, 2785}},
        {ReportKind::Envelope, {Sender, Addressee}, {600, 430}},
        {ReportKind::Labels, {Label}, {700, 375}},
    };
    for (const auto& expected : cases) {
        const auto document = root.MakeDocument(DocumentUse::Designer);
        document->Properties().recID = "Rep2";
        document->PageSetup().typSestavy = expected.kind;
        ASSERT_TRUE(OnNewDocument(*document));

        std::vector<enSectionKind> kinds;
        for (const auto& section : document->Layout().Sections())
            kinds.push_back(section->GetKind());
        EXPECT_EQ(kinds, expected.sections);
        EXPECT_EQ((CSize{document->Layout().Sections()[0].Pos().right, document->Layout().GetDesignHeight()}),
                  expected.designArea);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(OpenDocument, AHostsRunIsBoundToItsRecordAlsoWhenOpenedAgain) {
    LayoutBuilder layout(root);
    layout.AddField(layout.AddSection(Item, 50), {0, 0, 400, -40}, "Polozka.Nazev");
    const auto document = root.OpenForRun(layout.Document(), "2");
    // The field is looked up again on each call, because opening the file a second time loads the
    // layout anew and a reference kept from before would belong to the old one.
    const auto shown = [&] {
        CoField& field = *document->Layout().GetObjects<CoField>().at(0);
        field.Evaluate();
        return field.GetDisplayText();
    };
    EXPECT_EQ(shown(), CString(u8"Pilník"));

    // The record is changed in the host settings alone, so the new text shows that opening reads
    // them again and does not keep the earlier binding.
    document->Host().recordId = "1";
    ASSERT_TRUE(OnOpenDocument(*document, document->File().layoutPath));
    EXPECT_EQ(shown(), CString(u8"Šroubovák"));
}

TEST_F(OpenDocument, WithoutDataALayoutKeepsItsNamesAndAsksNothing) {
    LayoutBuilder layout(root);
    AddLocalVariable(layout.Document(), "Mena");
    // This formula names @Druhy before that formula exists, so loading must not depend on the
    // order in which they are defined.
    layout.AddFormula("Prvni", "<:@Druhy:>;");
    layout.AddFormula("Druhy", "<:Polozka.Kc:>;");
    layout.AddField(layout.AddSection(Page, 50), {0, 0, 400, -40}, "Polozka.Nazev");

    for (const std::string name : {"part.rkv", "part.xml"}) {
        ASSERT_TRUE(OnSaveDocument(layout.Document(), root.Tisk(name)));
        CRpDoc part(DocumentUse::NoData);
        CString failure;
        ASSERT_TRUE(OpenLayoutFile(part, root.Tisk(name), failure)) << failure;

        const CaProm& items = part.GetItems();
        // The field has no data behind it, yet keeps the full key of its column; otherwise saving
        // such a layout again would lose the name.
        EXPECT_EQ(part.Layout().GetObjects<CoField>().at(0)->GetBoundItem()->key, "Polozka.Nazev");
        EXPECT_EQ(items.GetKind(items.FindKey("#Mena")), ItemKind::LocalVariable);
        EXPECT_EQ(items.GetKind(items.FindKey("@Druhy")), ItemKind::Formula);
        EXPECT_TRUE(part.Data().GetDataSets().empty());
    }
    EXPECT_THAT(prompts.messages, ElementsAre());
}

TEST_F(OpenDocument, InTheBackgroundTheHostIsToldWhatIsWrong) {
    LayoutBuilder layout(root);
    // Two unknown fields stand in one text, and the host should hear of the first alone. The check
    // below therefore also demands that "Nazev" is absent from the message.
    layout.AddText(layout.AddSection(Item, 50), {0, 0, 400, -40}, "<:Sklad.Kod:> <:Sklad.Nazev:>");
    ASSERT_TRUE(OnSaveDocument(layout.Document(), root.Tisk("a.rkv")));

    std::map<CString, COleVariant> told;
    const auto document = root.MakeDocument(DocumentUse::HostRun);
    document->Host().callbacks.documentProperty = [&](const CString& name, const COleVariant& value) {
        told[name] = value;
    };
    for (const auto& [name, message] :
         {std::pair{"a.rkv", u8"Neznámé pole Sklad.Kod"}, {"b.rkv", u8"nebyl nalezen"}}) {
        // Clearing keeps the second round from passing on what the first had told.
        told.clear();
        UseBackgroundErrorProcessor();
        EXPECT_FALSE(OnOpenDocument(*document, root.Tisk(name)));
        EXPECT_EQ(told["IsValid"], COleVariant(false));
        EXPECT_THAT(told["ErrorMsg"].GetText(),
                    testing::AllOf(HasText(message), testing::Not(HasText("Nazev"))));
    }
    EXPECT_THAT(prompts.messages, ElementsAre());
}

TEST_F(OpenDocument, OnlyADesignerTakesOverTheFoldersLeftInTheSettings) {
    LayoutBuilder layout(root);
    WriteRegistryString(kSettingsKey, "EditDir", "/edit");
    // A host's run comes first and must leave the folder empty, although the setting is already
    // there; a designer's open afterwards picks it up.
    root.OpenForRun(layout.Document());
    EXPECT_EQ(GetHostEnvironment().editTiskDir, "");
    root.Open(root.Tisk("layout.rkv"), DocumentUse::Designer);
    EXPECT_EQ(GetHostEnvironment().editTiskDir, "/edit");
}

/// A supplied layout and a user's copy of it, an hour older and of another revision.
class UserCopy : public DocumentTest {
protected:
    struct Wizard final : RecordedPrompts {
        std::deque<LayoutUpdate> choices;
        LayoutUpdate ChooseLayoutUpdate(const CString&) override {
            // at(0) throws on an empty queue, so a question that the test did not plan for cannot
            // go unnoticed. The destructor of the fixture catches the reverse, an answer that
            // nobody asked for.
            const LayoutUpdate choice = choices.at(0);
            choices.pop_front();
            return choice;
        }
    };

    UserCopy() {
        std::filesystem::create_directory(root.Tisk("Edit"));
        // The copy starts out older and of another revision, the state in which the user has to be
        // asked. Tests then change the time or the revision to avoid the question. The a.dat file
        // belongs to the copy and has to go when the copy is deleted.
        Write(supplied, "2", kSuppliedTime);
        Write(copy, "1", kSuppliedTime - 1h);
        WriteBytes(root.Tisk("Edit/a.dat"), "<report/>");
    }
    ~UserCopy() override { EXPECT_THAT(wizard.choices, ElementsAre()); }

    void Write(const std::string& path, const CString& revision, FileTime time) {
        LayoutBuilder layout(root);
        // The repeated level 1 header and the #Strana group are there for the group listing, which
        // must name the first once and leave out the second.
        layout.AddGroupHeader(1, "Polozka.Skupina", 50);
        layout.AddGroupHeader(1, "Polozka.Skupina", 50);
        layout.AddGroupHeader(2, "Faktura.Datum", 50);
        layout.AddGroupHeader(3, "#Strana", 50);
        layout.Document().Summary().SetRevNumber(revision);
        OnSaveDocument(layout.Document(), path);
        // The time is set after saving, because writing the file would put the present time back.
        SetFileLastWriteTime(path, time);
    }

    /// The file that was taken; empty when none was.
    std::string Open() {
        // The result is not needed: a refused open leaves the path empty, and that is what the
        // tests compare.
        OnOpenDocument(*document, supplied);
        return document->File().layoutPath.Bytes();
    }

    static constexpr FileTime kSuppliedTime{1'700'000'000s};
    const std::string supplied = root.Tisk("a.rkv");
    const std::string copy = root.Tisk("Edit/a.rkv");
    Wizard wizard;
    const std::unique_ptr<CRpDoc> document = root.MakeDocument(DocumentUse::HostRun);
};

TEST_F(UserCopy, IsTakenWhenNotOlderOrOfTheSameRevision) {
    // Equal times count as not older, so the copy is taken although the revisions still differ.
    SetFileLastWriteTime(copy, kSuppliedTime);
    EXPECT_EQ(Open(), copy);
    EXPECT_TRUE(document->File().userCopy);

    // Now the time is older but the revision is the same. The copy is taken and receives the
    // supplied file's time.
    Write(copy, "2", kSuppliedTime - 1h);
    EXPECT_EQ(Open(), copy);
    EXPECT_EQ(GetFileLastWriteTime(copy), kSuppliedTime);

    // The supplied file is writable here, and still no user's edit.
    const std::unique_ptr<CRpDoc> original = root.Open(supplied, DocumentUse::Designer);
    EXPECT_EQ(original->File().layoutPath, supplied);
    EXPECT_FALSE(original->File().supplied);
    EXPECT_FALSE(original->File().userCopy);
    EXPECT_TRUE(root.Open(copy, DocumentUse::Designer)->File().userCopy);
}

TEST_F(UserCopy, InTheBackgroundOnlyChangeEditDecides) {
    // No answers are queued, so a question in the background would fail the test. The copy is
    // taken in spite of its older time and other revision.
    UseBackgroundErrorProcessor();
    EXPECT_EQ(Open(), copy);
    document->Host().changeEdit = false;
    // Even a copy newer than the supplied file is passed over once changeEdit is off.
    SetFileLastWriteTime(copy, kSuppliedTime + 1h);
    EXPECT_EQ(Open(), supplied);
}

TEST_F(UserCopy, KeepingItAsksOnlyOnce) {
    wizard.choices = {LayoutUpdate::KeepUserCopy};
    EXPECT_EQ(Open(), copy);
    // The single answer was used up by the first open, so this one has to do without asking.
    EXPECT_EQ(Open(), copy);
}

TEST_F(UserCopy, IsDeletedOnlyOnceTheHostHasMadeAReportOfIt) {
    std::function<bool()>& addCustomReport = document->Host().callbacks.addCustomReport;
    // Four answers serve three opens: the first has no callback to call, the second meets an
    // exception, and the last needs two attempts.
    wizard.choices.assign(4, LayoutUpdate::MakeCustomReport);
    EXPECT_EQ(Open(), supplied);
    addCustomReport = []() -> bool { throw 1; };
    EXPECT_EQ(Open(), supplied);
    // Neither a host without the callback nor one that throws may cost the user the copy.
    EXPECT_TRUE(std::filesystem::exists(copy));

    // The counter lives in the lambda and makes it return false once and then true. Both calls
    // have to happen within the one open below, which therefore uses the two remaining answers.
    addCustomReport = [attempts = 0]() mutable { return ++attempts == 2; };
    EXPECT_EQ(Open(), supplied);
    // An empty folder shows that a.dat was removed together with the layout.
    EXPECT_TRUE(std::filesystem::is_empty(root.Tisk("Edit")));
}

TEST_F(UserCopy, CancellingFailsEveryOpenUntilTheGroupsAreListed) {
    wizard.choices = {LayoutUpdate::Cancel};
    EXPECT_EQ(Open(), "");
    // Cancelling is remembered: this open fails as well, with no second answer in the queue.
    EXPECT_EQ(Open(), "");

    wizard.choices = {LayoutUpdate::OpenSupplied};
    // Listing the groups ends the cancelled state. Four group headers give two names, since the
    // repeated one is merged and #Strana is left out.
    EXPECT_EQ(GetGroupy(*document, supplied, GroupNames::Plain), CString("Polozka.Skupina, Faktura.Datum"));
    // Listing must not leave its layout in the document; the sections arrive with the open that
    // follows, all four of them.
    EXPECT_TRUE(document->Layout().Sections().IsEmpty());
    EXPECT_EQ(Open(), supplied);
    EXPECT_EQ(document->Layout().Sections().GetCount(), 4);
}

} // namespace
} // namespace kavina::test
