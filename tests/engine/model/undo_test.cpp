/*
 * Checks undo at two levels: on real documents, whose layout is stored and restored as an archive,
 * and on the bare history class with a plain string as its document. A state is recorded after
 * each change, so undoing restores the state before it, and the first recorded state is the base
 * to return to. The document tests also follow the modified flag and the summary properties, which
 * have rules of their own.
 */
#include "engine/data/data_binding.h"
#include "engine/files/layout_archive.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/editing.h"
#include "engine/model/undo.h"
#include "engine/summary/summary_info.h"
#include "engine/summary/summary_sheet.h"
#include "engine/support/document_test.h"
#include "engine/support/layout_builder.h"
#include "engine/support/layout_bytes.h"
#include "objects/frame.h"

namespace kavina::test {
namespace {

using DocumentUndo = DocumentTest;

TEST_F(DocumentUndo, FourStepsAreRestoredExactlyAlsoAfterAFailedOpen) {
    const auto document = root.MakeDocument(DocumentUse::Designer);
    const std::string old = LayoutBytes{.version = 5}.Make();
    // Thirty bytes are cut off the end so that this open fails. The document must then open the
    // whole file as if nothing had happened, with no step to undo.
    WriteBytes(root.Tisk("cut.rkv"), old.substr(0, old.size() - 30));
    WriteBytes(root.Tisk("a.rkv"), old);
    ASSERT_FALSE(OnOpenDocument(*document, root.Tisk("cut.rkv")));
    ASSERT_TRUE(OnOpenDocument(*document, root.Tisk("a.rkv")));
    COXUndo& history = document->History();
    EXPECT_FALSE(history.CanUndo());
    // Kept to show that undo and redo restore the layout without replacing the data set.
    const CRpRecordset* dataSet = document->Data().GetMainDataSet();

    CsLayout& layout = document->Layout();
    const std::function<void()> changes[] = {
        [&] { SetPaperColor(*document, kBlack); },
        [&] { AddLocalVariable(*document, "Mena"); },
        [&] { DeleteItem(*document, document->GetPromIndex("@Sazba")); },
        [&] { layout.InsertSection(std::make_unique<CoSekce>(enSectionKind::Item, 0, 70, *document)); },
        [&] { layout.DeleteObject(layout.Sections()[1]); },
    };
    const auto state = [&] { return StoreLayout(*document, LayoutCarrier::UndoState); };
    std::vector<std::string> states;
    for (const auto& change : changes) {
        change();
        document->SaveUndo("krok");
        states.push_back(state());
    }

    // Opening and five changes make six states, but four steps are kept. From states[4] undo thus
    // reaches states[0] and stays there, and the state as opened is out of reach. Redo likewise
    // stops at states[4].
    for (const int expected : {3, 2, 1, 0, 0}) {
        history.Undo();
        EXPECT_EQ(state(), states[expected]);
    }
    for (const int expected : {1, 2, 3, 4, 4}) {
        history.Redo();
        EXPECT_EQ(state(), states[expected]);
    }
    EXPECT_EQ(document->Data().GetMainDataSet(), dataSet);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentUndo, UndoingBackToTheFileAsSavedLeavesNothingToSave) {
    const auto document = root.MakeDocument(DocumentUse::Designer);
    WriteBytes(root.Tisk("a.rkv"), LayoutBytes{}.Make());
    ASSERT_TRUE(OnOpenDocument(*document, root.Tisk("a.rkv")));
    const auto change = [&](COLORREF color) {
        SetPaperColor(*document, color);
        document->SaveUndo("barva");
    };
    change(kBlack);
    EXPECT_TRUE(document->IsModified());
    document->History().Undo();
    EXPECT_FALSE(document->IsModified()) << "back at the file as opened";
    document->History().Redo();
    EXPECT_TRUE(document->IsModified());

    // Saving moves the point that counts as unmodified but keeps the history. Undoing the white
    // paper returns to the black one just saved; one more undo goes back to the state as opened,
    // which now differs from the file.
    ASSERT_TRUE(OnSaveDocument(*document, root.Tisk("a.rkv")));
    change(RGB(255, 255, 255));
    document->History().Undo();
    EXPECT_FALSE(document->IsModified()) << "back at the file as saved";
    document->History().Undo();
    EXPECT_TRUE(document->IsModified()) << "the state as opened is no longer the file";
}

TEST_F(DocumentUndo, TheStepOfTheDocumentsPropertiesUndoesThem) {
    const auto document = root.MakeDocument(DocumentUse::Designer);
    WriteBytes(root.Tisk("a.rkv"), LayoutBytes{}.Make());
    ASSERT_TRUE(OnOpenDocument(*document, root.Tisk("a.rkv")));
    const CString createDate = document->Summary().GetCreateDate();
    tsSummarySheet sheet = tsSummarySheet::LoadFrom(document->Summary(), false, false);
    sheet.title = u8"Přehled";
    sheet.history = "oprava";
    sheet.security = 3;
    // Records an undo step by itself, so SaveUndo follows only after the paper colour. The history
    // then holds two steps, with the colour on top.
    ApplySummarySheet(*document, sheet);
    SetPaperColor(*document, kBlack);
    document->SaveUndo("barva");

    COXUndo& history = document->History();
    history.Undo();
    EXPECT_EQ(document->Summary().GetTitle(), u8"Přehled") << "undoing another step keeps them";
    // The text names the step that the next undo takes back, here the edit of the properties.
    EXPECT_EQ(history.GetUndoText(), CString(u8"Zpět editovat info"));
    history.Undo();
    EXPECT_EQ(document->Summary().GetTitle() + document->Summary().GetHistory(), "");
    EXPECT_EQ(document->Summary().GetSecurity(), 1);
    // The creation date is not part of what the step takes back.
    EXPECT_EQ(document->Summary().GetCreateDate(), createDate);
    history.Redo();
    EXPECT_EQ(document->Summary().GetTitle(), u8"Přehled");
    EXPECT_EQ(document->Summary().GetSecurity(), 3);
}

TEST_F(DocumentUndo, AFrameEndsWhereItEndedThoughAFileCouldNotHoldIt) {
    LayoutBuilder builder(root);
    CRpDoc& document = builder.Document();
    // The height leaves room for a frame end at -68,000, past the 65,535 that an RKV file can
    // hold. An undo state has to carry the full value.
    CoSekce& tall = builder.AddSection(enSectionKind::Item, 70'000);
    const CoRamec& frame = builder.AddFrame(tall, {0, 0, 400, -68'000});
    ASSERT_EQ(frame.End().bottom, -68'000);
    // This document was built in memory and not opened, so its base state is recorded by hand.
    document.SaveUndo({});
    SetPaperColor(document, kBlack);
    document.SaveUndo("barva");

    document.History().Undo();
    // Undo loads the layout from the stored state, so the frame is looked up again instead of
    // using the earlier reference.
    const std::vector<CoRamec*> frames = document.Layout().GetObjects<CoRamec>();
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0]->End().bottom, -68'000);
    EXPECT_EQ(frames[0]->Pos().bottom, -68'000);
}

class Undo : public testing::Test {
protected:
    // Records "start" as the base; without it the first change would have no state to go back to.
    Undo() { history.SaveState({}, 0); }

    void Change(const std::string& to, int changeId = 0) {
        text = to;
        history.SaveState("write " + to, changeId);
    }

    std::string text = "start";
    // Keeps up to four steps. The restoring function clears the text before it throws, like a load
    // that fails halfway, so a test can see whether the history repairs the damage.
    COXUndo history{4, [this] { return text; },
                    [this](std::string_view bytes, bool) {
                        text.clear();
                        if (bytes == "unreadable")
                            throw CsUserException();
                        text = bytes;
                    }};
};

TEST_F(Undo, ChangesOfOneKindAreOneStepUntilAnUndo) {
    // Successive changes with the same nonzero ID merge into one step, which keeps the latest
    // description. Changes with ID 0 stay separate, as the next test relies on.
    Change("a", 7);
    Change("ab", 7);
    history.Undo();
    EXPECT_EQ(text, "start");
    EXPECT_EQ(history.GetUndoText(), CString(u8"Zpět"));
    EXPECT_TRUE(history.GetRedoText().EndsWith(" ab"));

    history.Redo();
    // The undo and redo in between ended the merging. This change has the same ID but becomes a
    // step of its own, so undoing it gives "ab" and not "start".
    Change("abc", 7);
    history.Undo();
    EXPECT_EQ(text, "ab");
    Change("x");
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(Undo, AStateThatCannotBeRestoredLosesNothing) {
    Change("unreadable");
    Change("now");
    // The restore has already emptied the text when it throws. The history must put the current
    // state back before it passes the exception on, and must not move its position, so there is
    // nothing to redo.
    EXPECT_THROW(history.Undo(), CsUserException);
    EXPECT_EQ(text, "now");
    EXPECT_FALSE(history.CanRedo());
}

} // namespace
} // namespace kavina::test
