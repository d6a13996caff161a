/*
 * Saves layout documents and checks what reaches the disk, what a refused or failed save leaves as
 * it was, and which prompts the user sees. The fixture writes a fresh a.rkv for each test, and
 * most tests open it for the designer and change the number of copies from 2 to 9. Reading the
 * file back then tells a save that happened (9) from one that did not (2). Answers are queued in
 * the recorded prompts before the call that consumes them.
 */
#include "engine/document_observer.h"
#include "engine/files/file_state.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/layout.h"
#include "engine/summary/summary_info.h"
#include "engine/support/document_test.h"
#include "engine/support/layout_builder.h"
#include "engine/support/layout_bytes.h"
#include "objects/frame.h"
#include "platform/system/file_status.h"
#include "support/program.h"

namespace kavina::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class SaveDocument : public DocumentTest {
protected:
    SaveDocument() { WriteBytes(path, LayoutBytes().Make()); }

    // The page setup is written directly through a reference, so the modified flag is set by hand;
    // SaveModified asks nothing about a document without it. The caller owns the result, and a
    // document used as a temporary is closed at the end of its statement, before the next line
    // reads the file.
    std::unique_ptr<CRpDoc> OpenAndChange() {
        auto document = root.Open(path, DocumentUse::Designer);
        document->PageSetup().kopie = 9;
        document->SetModifiedFlag();
        return document;
    }

    // Loads the file into a new document, so the number comes from the disk and not from the
    // document under test.
    int CopiesIn(const std::string& file) { return root.Open(file, DocumentUse::NoData)->PageSetup().kopie; }

    const std::string path = root.Tisk("a.rkv");
};

TEST_F(SaveDocument, AnotherProgramReadsBothStreams) {
    const auto document = OpenAndChange();
    document->Summary().SetTitle(u8"Přehled dokladů");
    document->Summary().SetAuthor(u8"Jiří Šťastný");
    document->Summary().SetRevNumber("12");
    ASSERT_TRUE(OnFileSave(*document));

    EXPECT_FALSE(document->IsModified());
    // The gsf tool of libgsf reads the compound file independently of the engine's own reader.
    EXPECT_THAT(OutputOf({"gsf", "list", path}),
                AllOf(HasSubstr("Contents"), HasSubstr("SummaryInformation")));
    // The tool prints bytes outside ASCII as octal escapes: "ř" is C5 99 in UTF-8, hence \305\231.
    EXPECT_THAT(OutputOf({"gsf", "props", path, "dc:title", "dc:creator", "meta:editing-cycles"}),
                AllOf(HasSubstr(R"(P\305\231ehled doklad\305\257)"), HasSubstr(R"(Ji\305\231\303\255)"),
                      HasSubstr("\"12\"")));
    EXPECT_EQ(ReadFileSummaryInfo(path).value().GetLastAuthor(), CString(u8"Jiří Šťastný"));
}

TEST_F(SaveDocument, WhatElseAFileHoldsSurvives) {
    const TempFolder parts;
    WriteBytes(parts / "Contents", LayoutBytes().Make());
    WriteBytes(parts / "Embedding 1/Data", "kept");
    // Replaces the fixture's file with a compound file that has an extra storage beside the layout
    // stream. The save must carry that storage over, not write a file of its own streams alone.
    OutputOf({"gsf", "createole", path, "Contents", "Embedding 1"}, {.folder = parts.Path()});

    ASSERT_TRUE(OnFileSave(*OpenAndChange()));
    EXPECT_EQ(OutputOf({"gsf", "cat", path, "Embedding 1/Data"}), "kept");
    EXPECT_EQ(CopiesIn(path), 9);
}

TEST_F(SaveDocument, AFailedSaveLosesNothingAndKeepsTheDocumentOpen) {
    const auto document = OpenAndChange();
    // Listed before the failures, so the comparison below also catches a temporary file that a
    // failed save leaves behind.
    const std::vector<std::string> files = root.Folder().Files();
    {
        const FileSizeLimit fullDisk(200);
        prompts.answers = {Answer::Yes};
        EXPECT_FALSE(SaveModified(*document));
        EXPECT_FALSE(OnSaveDocument(*document, root.Tisk("b.xml")));
    }
    // This save runs after the block with the size limit and fails for another reason: its target
    // folder does not exist. All three failures report the temporary file.
    EXPECT_FALSE(OnSaveDocument(*document, root.Tisk("missing/b.rkv")));

    EXPECT_THAT(prompts.messages, AllOf(testing::SizeIs(3), testing::Each(HasText(u8"dočasný soubor"))));
    EXPECT_EQ(root.Folder().Files(), files);
    EXPECT_EQ(ReadBytes(path), LayoutBytes().Make());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->File().layoutPath, path);
    EXPECT_EQ(document->Summary().GetLastSaveDate(), "");
}

TEST_F(SaveDocument, AFrameEndingBeyondWhatACompoundFileHoldsIsSavedOnlyAsXml) {
    LayoutBuilder layout(root);
    CoSekce& header = layout.AddSection(enSectionKind::ReportHeader, 100);
    CoSekce& items = layout.AddSection(enSectionKind::Item, 100);
    // The frame ends 70,000 below the top of its end section, while an RKV file holds 0 to 65,535.
    // XML takes the value; saving the same document as RKV is refused before the existing file
    // changes.
    layout.AddFrame(header, {0, 0, 500, -70'000}, &items);
    CRpDoc& document = layout.Document();
    const std::string xml = root.Tisk("far.xml");
    ASSERT_TRUE(OnSaveDocument(document, xml));
    // Opening for the designer also records an undo state, an archive of the same form.
    const auto reopened = root.Open(xml, DocumentUse::Designer);
    ASSERT_EQ(reopened->Layout().GetObjects<CoRamec>().size(), 1U);
    EXPECT_EQ(reopened->Layout().GetObjects<CoRamec>()[0]->End().bottom, -70'000);
    EXPECT_THAT(prompts.messages, ElementsAre());

    EXPECT_FALSE(OnSaveDocument(*reopened, path));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"soubor RKV unese 0 až 65535")));
    EXPECT_EQ(ReadBytes(path), LayoutBytes().Make());
}

TEST_F(SaveDocument, ALayoutInTheTemporaryFolderStaysThere) {
    const std::string target = (std::filesystem::temp_directory_path() / "saved-layout.rkv").string();
    // The target lies in the system's own temporary folder. It is read after the document is gone,
    // so neither the save nor the closing may remove it.
    ASSERT_TRUE(OnSaveDocument(*OpenAndChange(), target));
    EXPECT_EQ(CopiesIn(target), 9);
}

TEST_F(SaveDocument, OnlyOneDesignerMayWriteAFile) {
    auto first = OpenAndChange();
    ASSERT_TRUE(OnFileSave(*first));
    // The first designer still has the file open after its save, so the second one gets it
    // read-only. A plain save and a save to the explicit path are both refused, with different
    // messages; saving under another name makes the second document writable.
    const auto second = OpenAndChange();
    EXPECT_FALSE(first->File().readOnly);
    EXPECT_TRUE(second->File().readOnly);

    EXPECT_FALSE(OnFileSave(*second));
    EXPECT_FALSE(OnSaveDocument(*second, path));
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasText(u8"pouze čtení"), HasText(u8"otevřen jiným uživatelem")));

    prompts.chosenFile = root.Tisk("b.rkv");
    EXPECT_TRUE(OnFileSaveAs(*second));
    EXPECT_FALSE(second->File().readOnly);

    first.reset();
    // A run for the host keeps its document open here, yet a designer can still open the file for
    // writing.
    const auto hostRun = root.Open(path, DocumentUse::HostRun);
    EXPECT_FALSE(OpenAndChange()->File().readOnly);
}

TEST_F(SaveDocument, ASuppliedLayoutIsSavedAsTheUsersCopy) {
    SetReadOnly(path, true);
    const std::string copy = root.Tisk("Edit/a.rkv");
    const auto document = OpenAndChange();

    prompts.answers = {Answer::No};
    EXPECT_TRUE(SaveModified(*document));
    EXPECT_FALSE(std::filesystem::exists(copy));

    prompts.answers = {Answer::Yes};
    // The supplied file is read-only, so the changes go to the Edit folder and the document moves
    // to that copy. The supplied file keeps its bytes.
    EXPECT_TRUE(SaveModified(*document));
    EXPECT_EQ(document->File().layoutPath, copy);
    EXPECT_EQ(CopiesIn(copy), 9);
    EXPECT_EQ(ReadBytes(path), LayoutBytes().Make());

    // The user keeps the older copy, and then cancels "Uložit jako".
    prompts.answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(SaveModified(*OpenAndChange()));
    EXPECT_EQ(prompts.fileRequests.size(), 1U);
}

TEST_F(SaveDocument, ClosingAsksOnlyAboutChanges) {
    EXPECT_TRUE(SaveModified(*root.Open(path, DocumentUse::Designer)));
    EXPECT_THAT(prompts.questions, ElementsAre());

    // The order matters: Yes comes last because it changes the file, and the two cases before it
    // expect the original 2 copies.
    for (const auto& [answer, closes, copies] :
         {std::tuple{Answer::Cancel, false, 2}, {Answer::No, true, 2}, {Answer::Yes, true, 9}}) {
        prompts.answers = {answer};
        EXPECT_EQ(SaveModified(*OpenAndChange()), closes);
        EXPECT_EQ(CopiesIn(path), copies);
    }
}

TEST_F(SaveDocument, APrintingDocumentIsNeitherSavedNorClosed) {
    struct Preview final : IDocumentObserver {
        std::function<void()> close;
        void OnCloseRequested() override { close(); }
    } preview;
    const auto document = root.Open(path, DocumentUse::Designer);
    document->Modes().printLevel = 1;

    EXPECT_FALSE(OnSaveDocument(*document, path));
    EXPECT_FALSE(SaveModified(*document));
    EXPECT_THAT(prompts.messages,
                ElementsAre(HasText(u8"během tisku nelze uložit"), HasText(u8"zavřít během tisku")));

    // The observer ends the printing when asked to close. SaveModified therefore has to notify
    // observers before it decides on the print level; without an observer the same call was
    // refused above.
    preview.close = [&] { document->Modes().printLevel = 0; };
    document->AddObserver(preview);
    EXPECT_TRUE(SaveModified(*document));
}

} // namespace
} // namespace kavina::test
