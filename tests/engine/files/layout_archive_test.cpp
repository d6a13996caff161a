/*
 * Checks how the binary layout archive is read and written back, across its versions and with
 * damaged input. LayoutBytes supplies the archive bytes, with a version or a field changed where a
 * test needs it. The fixture writes them to one path and opens them into one document, which is
 * reused from call to call, so a test also shows that an earlier open leaves nothing behind.
 * Refusals go through one helper that looks at the message, the emptied document and the untouched
 * file.
 */
#include "engine/files/file_state.h"
#include "engine/files/layout_archive.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/layout_properties.h"
#include "engine/summary/summary_info.h"
#include "engine/support/document_test.h"
#include "engine/support/layout_bytes.h"
#include "objects/items/item_array.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

class LayoutArchive : public DocumentTest {
protected:
    // Messages are cleared before the open, so a test sees those of the latest file alone.
    bool Open(const std::string& bytes) {
        WriteBytes(path, bytes);
        prompts.messages.clear();
        return OnOpenDocument(*document, path);
    }

    // A refused file must take the document back to its defaults, even if an earlier open had
    // filled it: no sections, a default page setup and no path. The bytes on disk must stay as
    // they were, since the user may still need them.
    void ExpectRefused(const std::string& bytes, const CString& message) {
        EXPECT_FALSE(Open(bytes));
        EXPECT_THAT(prompts.messages, ElementsAre(HasText(message)));
        EXPECT_TRUE(document->Layout().Sections().IsEmpty());
        EXPECT_EQ(document->PageSetup(), CsPageSetup());
        EXPECT_EQ(document->File().layoutPath, "");
        EXPECT_EQ(ReadBytes(path), bytes);
    }

    const std::string path = root.Tisk("a.rkv");
    std::unique_ptr<CRpDoc> document = root.MakeDocument(DocumentUse::Designer);
};

TEST_F(LayoutArchive, TheCurrentVersionIsWrittenBackByteForByte) {
    const std::string bytes = LayoutBytes().Make();
    ASSERT_TRUE(Open(bytes));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPromValue(document->GetPromIndex("@Sazba"), nullptr), COleVariant(21));

    ASSERT_TRUE(OnFileSave(*document));
    // The archive was opened as bare bytes, but saving wraps it in a compound file. The comparison
    // therefore takes the Contents stream out first; the whole file would differ from the input.
    EXPECT_EQ(*ParseCompoundFile(ReadBytes(path)).FindStream("Contents"), bytes);
}

TEST_F(LayoutArchive, EveryVersionLoadsAsTheSameLayout) {
    // The loop covers versions 1 to 9, and what an older one lacks has to come out as a usable
    // value. A new archive version needs its own round here, and the version 10 used as "newer"
    // further down would have to move up with it.
    for (int version = 1; version <= 9; ++version) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Open(LayoutBytes{.version = version}.Make()));
        EXPECT_THAT(prompts.messages, ElementsAre());
        // What is pasted later must not shrink.
        EXPECT_FALSE(document->GetModes().oldUnits);

        // The left margin is the one page value that depends on the version: 170 before version 8
        // and 100 from then on, because older margins are converted on loading.
        EXPECT_EQ(document->PageSetup(), (CsPageSetup{.sizecx = 2700,
                                                      .dilu = 2,
                                                      .strSirka = 2970,
                                                      .strVyska = 2100,
                                                      .strOrient = Orientation::Landscape,
                                                      .strFormat = PaperFormat::Custom,
                                                      .dolniOkraj = 210,
                                                      .horniOkraj = 110,
                                                      .levyOkraj = version < 8 ? 170 : 100,
                                                      .pravyOkraj = 130,
                                                      .stitMezerH = 21,
                                                      .stitMezerV = 22,
                                                      .stitPrvni = 4,
                                                      .stitSmer = LabelDirection::Down,
                                                      .stitX = 3,
                                                      .stitY = 7,
                                                      .kopie = 2,
                                                      .paperColor = 0xF0FFFF}));
        const CsLayoutProperties& properties = document->Properties();
        EXPECT_EQ(properties.recID, "Rep1");
        EXPECT_EQ(properties.repUseDecimal, version >= 9);
        EXPECT_EQ(properties.groupCount, version >= 2 ? 8 : 5);
        // From version 3 the counter comes out as 77. Versions 2 and 1 give 6 and 5 instead, and
        // new objects take their IDs from there.
        EXPECT_EQ(properties.selIDCounter, version >= 3 ? 77 : version == 2 ? 6 : 5);
        EXPECT_GE(document->GetItems().Find(u8"Poznámka", ItemKind::LocalVariable), 0);

        const ClSekce& sections = document->Layout().Sections();
        ASSERT_EQ(sections.GetCount(), 2);
        EXPECT_TRUE(sections[0].Settings().pageBefore);
        EXPECT_EQ(document->Layout().GetDesignHeight(), 380);

        const auto& text = dynamic_cast<const CoText&>(sections[0].GetObjects()[0]);
        EXPECT_EQ(text.GetDisplayText(), CString(u8"Příliš žluťoučký"));
        // Heights run downwards as negative numbers, so a bottom of -120 lies below a top of -50.
        EXPECT_EQ(text.Pos(), CRect(100, -50, 1100, -120));
        EXPECT_EQ(text.GetLogFont().lfWeight, 700);
        EXPECT_EQ(document->GetFonts().GetCount(), 1);
        if (version >= 8) {
            EXPECT_EQ(text.Condition(), (CsCondition{true, document->GetPromIndex("@Sazba")}));
        }

        const auto& frame = dynamic_cast<const CoRamec&>(sections[0].GetObjects()[1]);
        // The frame starts in the first section and ends in the second. Its bottom of -355 is
        // measured from the section where it starts and still lies within the design height of
        // 380.
        EXPECT_EQ(frame.Pos(), CRect(10, -20, 900, -355));
        EXPECT_EQ(frame.GetEndSection(), &sections[1]);
        EXPECT_EQ(frame.Style().pen, PenWeight::Medium);
        ASSERT_EQ(sections[1].GetObjects().GetCount(), 1);
        EXPECT_EQ(sections[1].GetObjects()[0].Pos(), CRect(0, -45, 2700, -45));
    }
}

TEST_F(LayoutArchive, TheOldLeftMarginOfLabelsAllowsForEveryColumn) {
    CsPageSetup labels{.typSestavy = ReportKind::Labels,
                       .sizecx = 700,
                       .strSirka = 2970,
                       .strOrient = Orientation::Landscape,
                       .strFormat = PaperFormat::Custom,
                       .stitMezerH = 20,
                       .stitX = 3};
    // The two setups differ in the report kind alone, so the different results come from it: with
    // three columns the labels get 690, while the envelope ends at 100.
    CsPageSetup envelope = labels;
    envelope.typSestavy = ReportKind::Envelope;
    labels.ConvertOldLeftMargin();
    envelope.ConvertOldLeftMargin();
    EXPECT_EQ(labels.levyOkraj, 690);
    EXPECT_EQ(envelope.levyOkraj, 100);
}

TEST_F(LayoutArchive, WhatCannotBeReadLeavesAnEmptyDocumentAndTheFileAlone) {
    const CString newer = u8"v novější verzi programu";
    const CString format = u8"Neočekávaný formát souboru";
    // Only a file that this program saved can be a newer layout; other bytes are damaged or foreign.
    const auto saved = [](const std::string& contents) {
        // The summary stream next to the contents is what marks a file as saved by this program.
        return SerializeCompoundFile(
            {.streams = {{"Contents", contents}, {CSummInfo::kStreamName, CSummInfo().WriteToStream()}}});
    };
    ExpectRefused(saved(LayoutBytes{.version = 10}.Make()), newer);
    ExpectRefused(saved(LayoutBytes{.version = 0}.Make()), format);
    // The same version 10 as above, first as a bare archive and then in a compound file without
    // the summary stream. Neither counts as a newer layout, so the message speaks of the format.
    ExpectRefused(LayoutBytes{.version = 10}.Make(), format);
    ExpectRefused(SerializeCompoundFile({.streams = {{"Contents", LayoutBytes{.version = 10}.Make()}}}),
                  format);
    ExpectRefused(LayoutBytes{.dilu = 0}.Make(), u8"neplatné rozměry");
    ExpectRefused(LayoutBytes{.textClass = "CiVzorec"}.Make(), format);
    ExpectRefused(LayoutBytes{.textClass = "CoNic"}.Make(), format);
    // The count is far larger than the bytes can back up, and reading has to end in the ordinary
    // format message.
    ExpectRefused(LayoutBytes{.sectionCount = 0xFFFFFFFF}.Make(), format);
    ExpectRefused(LayoutBytes{.oleItemCount = 1}.Make(), format);

    const std::string withoutContents = SerializeCompoundFile({.streams = {{"Other", "x"}}});
    ExpectRefused(withoutContents, format);
    ExpectRefused(withoutContents.substr(0, 700), format);

    // After all these refusals the same document must still take a good file.
    EXPECT_TRUE(Open(LayoutBytes().Make()));
}

TEST_F(LayoutArchive, AnArchiveCutAtAnyLengthIsRefused) {
    document = root.MakeDocument(DocumentUse::NoData);
    const std::string bytes = LayoutBytes().Make();
    // Length 0, the empty file, is included, and the full length is left out because it would
    // open. The loop stops at the first failure, or one broken check would be reported again for
    // the remaining lengths.
    for (std::size_t length = 0; length < bytes.size() && !HasFailure(); ++length) {
        SCOPED_TRACE(length);
        ExpectRefused(bytes.substr(0, length), u8"Neočekávaný formát souboru");
    }
}

TEST_F(LayoutArchive, ADamagedByteGivesALayoutOrAnError) {
    document = root.MakeDocument(DocumentUse::NoData);
    for (const int version : {3, 9}) {
        const std::string bytes = LayoutBytes{.version = version}.Make();
        for (std::size_t position = 0; position < bytes.size(); ++position) {
            std::string damaged = bytes;
            // XOR with 0xFF flips all eight bits, so the byte is certain to change. Some damage
            // still gives a readable layout, such as another letter in a text, so both outcomes
            // are accepted. What must not happen is a failed open without a message, or an
            // exception that ends the test.
            damaged[position] = static_cast<char>(damaged[position] ^ 0xFF);
            const bool opened = Open(damaged);
            EXPECT_TRUE(opened || !prompts.messages.empty()) << "version " << version << " at " << position;
        }
    }
}

} // namespace
} // namespace kavina::test
