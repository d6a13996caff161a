/*
 * Records are put together byte by byte for the versions of the format, read into objects and
 * compared with the expected settings; records of the newest version are also written back and
 * compared as bytes. The record functions use If to include just the fields that a version has,
 * and Read insists that nothing is left over. What a record contains depends on the modes of the
 * document as well, such as old units, printed pages or print backups, so a test sets them before
 * it reads or writes.
 */
#include "objects/class_table.h"
#include "objects/field/field.h"
#include "objects/line.h"
#include "objects/persistence.h"
#include "objects/support/fake_document.h"
#include "objects/support/records.h"
#include "platform/storage/archive.h"
#include "platform/support/prompts.h"

namespace kavina::test {
namespace {

using testing::HasSubstr;

// Vertical positions are negative and fall towards the bottom of the page, so the top is -20 and
// the bottom -90.
const CRect kBox(100, -20, 700, -90);

std::string If(bool present, const std::string& bytes) {
    return present ? bytes : "";
}

class ArchiveForms : public testing::Test {
protected:
    ArchiveForms() {
        // The order matters: the default font gets index 0 and Courier New index 1, which is the
        // index that text records from version 5 on refer to.
        document.fonts.FindOrAddDefaultFont(document);
        document.fonts.FindOrAddFont({.lfHeight = 120, .lfFaceName = "Courier New"});
    }

    // Fails if the object reads less than the whole record. Too short a record throws on the way,
    // and the exception reaches the test.
    template <typename T>
    std::unique_ptr<T> Read(const std::string& bytes) {
        auto object = std::make_unique<T>();
        CArchive archive = CArchive::ForLoading(bytes);
        // Has to come before Serialize, as the records depend on the document's fonts, items and
        // modes.
        UseForObjects(archive, document);
        object->Serialize(archive);
        EXPECT_EQ(archive.GetBytesLeft(), 0U);
        return object;
    }

    std::string Write(CoObj& object) {
        CArchive archive = CArchive::ForStoring();
        UseForObjects(archive, document);
        object.Serialize(archive);
        return archive.TakeBytes();
    }

    FakeDocument document;
    // Declared after the document because it is initialized from it. Records name the item as
    // "FA.Paid", and reading must turn that name into this index.
    const int paid = document.AddItem("FA.Paid");
};

// Before version 3 a record holds a whole pen.
std::string ObjectRecord(int version, int unit = 1, int penWidth = 4) {
    // The unit scales the lengths and nothing else, and the pen width is present only before
    // version 3. Version 1 brought the id, 77 here, version 2 one more word and version 4 the
    // condition with the name of its item.
    return Words({version}) + If(version >= 4, Dwords({1}) + Text("FA.Paid")) + If(version >= 2, Words({1})) +
           If(version >= 1, Dwords({77})) + Words({1}) +
           Dwords(
               {30 * unit, 40 * unit, 100 * unit, -20 * unit, 700 * unit, -90 * unit, 26 * unit, 27 * unit}) +
           Words({2}) + If(version < 3, Dwords({6, penWidth, penWidth})) + Dwords({0xFF0000}) + Words({1}) +
           Dwords({2, 0x00FF00, 4});
}

TEST_F(ArchiveForms, ReadsEveryVersionOfTheCommonPart) {
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE(version);
        // Version 0 stores no id, so the object takes 500 from the document and moves the counter
        // to 501. From version 1 on it keeps the stored 77 and the counter stays.
        document.nextId = 500;
        const auto object = Read<CoObj>(ObjectRecord(version));
        EXPECT_EQ(object->GetId(), version == 0 ? 500 : 77);
        EXPECT_EQ(document.nextId, version == 0 ? 501 : 500);
        EXPECT_EQ(object->Pos(), kBox);
        EXPECT_EQ(object->GetMinSize(), (CSize{26, 27}));
        EXPECT_EQ(object->Condition(), (version == 4 ? CsCondition{true, paid} : CsCondition{}));
        EXPECT_EQ(object->Style(), (CsObjectStyle{enObjShape::RoundRect,
                                                  {30, 40},
                                                  PenWeight::Thin,
                                                  0xFF0000,
                                                  true,
                                                  {2, 0x00FF00, 4},
                                                  version >= 2}));
    }
    // Only the newest version can match byte for byte, since that is the one that is written.
    EXPECT_EQ(Write(*Read<CoObj>(ObjectRecord(4))), ObjectRecord(4));
}

TEST_F(ArchiveForms, ConvertsTheLengthsAndPensOfOldFiles) {
    document.modes.oldUnits = true;
    // Old files store ten times the length, so a record made with the unit 10 must give the same
    // box as one with the unit 1.
    const auto object = Read<CoObj>(ObjectRecord(2, 10));
    EXPECT_EQ(object->Pos(), kBox);
    EXPECT_EQ(object->Style().corner, (CSize{30, 40}));
    EXPECT_EQ(object->GetMinSize(), (CSize{26, 27}));
    // From version 3 on the common part is already in the new unit and must not be divided again,
    // even with the mode set.
    EXPECT_EQ(Read<CoObj>(ObjectRecord(3))->Pos(), kBox);

    // Stored widths fall into steps: 2 and 15 both become 4, 16 becomes 6, and 26 and 900 both
    // become 7.
    for (const auto& [stored, width] : {std::pair(0, 0), {1, 1}, {2, 4}, {15, 4}, {16, 6}, {26, 7}, {900, 7}})
        EXPECT_EQ(Read<CoObj>(ObjectRecord(1, 10, stored))->GetPenWidth(), width) << stored;

    // The common part is of version 3 and stays as it is, but the 450 of the frame itself follows
    // the mode: -45 in old units and -450 otherwise.
    const std::string frame = Words({0}) + ObjectRecord(3) + Words({450}) + Text("End");
    EXPECT_EQ(Read<CoRamec>(frame)->End().bottom, -45);
    document.modes.oldUnits = false;
    EXPECT_EQ(Read<CoRamec>(frame)->End().bottom, -450);
}

// Each of the versions 2, 3 and 4 puts its new flag in front of those of the versions before.
// Version 0 has two more words, 8 and 9, which have to be read past and show up in no setting. The
// objects of the section come last.
std::string SectionRecord(int version, const std::string& objects = ListOf(0)) {
    return Words({version}) + CommonPart(3, {0, -215, 1900, -200}, 6) + If(version >= 4, Words({1})) +
           If(version >= 3, Words({1})) + If(version >= 2, Words({1})) + Text("FA.Paid") +
           Words({1, 1, 0, 1, 0, 1}) + Text("Own  ") + Words({0xFFFF, 2}) + If(version == 0, Words({8, 9})) +
           Words({0}) + objects;
}

TEST_F(ArchiveForms, ReadsEveryVersionOfASection) {
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const auto section = Read<CoSekce>(SectionRecord(version));
        // A flag that the version does not have yet must come out as false and not take the value
        // of the field after it.
        EXPECT_EQ(section->Settings(), (CsSectionSettings{.kind = enSectionKind::Custom,
                                                          .groupId = 2,
                                                          .caption = "Own  ",
                                                          .condition = {true, paid},
                                                          .hidden = true,
                                                          .pageAfter = true,
                                                          .together = true,
                                                          .togetherPrev = version >= 2,
                                                          .notPrintHeaders = version >= 3,
                                                          .printOnNextPage = version >= 4}));
        EXPECT_EQ(section->GetHeight(), 200);
    }
}

TEST_F(ArchiveForms, ASectionOwnsTheLineThatItReadsAndWritesItBack) {
    const std::string line = NewClass("CoLinka") + Words({0, 0}) + CommonPart(9, kBox, 4) + Words({90}) +
                             Text("Own  ") + Words({1});
    const auto section = Read<CoSekce>(SectionRecord(4, ListOf(1) + line));
    // Throws if the object in the list is of another class. The reference points into the section,
    // which must outlive it.
    const auto& read = dynamic_cast<CoLinka&>(section->GetObjects().GetHead());
    // The record does not say which section a line belongs to; reading the list has to set it.
    EXPECT_EQ(read.GetSection(), section.get());
    EXPECT_TRUE(read.IsOblique());
    EXPECT_EQ(read.End().bottom, -90);
    EXPECT_EQ(Write(*section), SectionRecord(4, ListOf(1) + line));
}

// Fields of newer versions come before older ones. The printed text is stored in versions 1 to 3
// in any case, and from version 4 on just for a printed page, which in turn has no list at the
// end. Before version 5 the record holds a whole font, later the index of one in the document.
std::string TextRecord(int version, bool onPage = false) {
    return Words({version}) + CommonPart(5, kBox) + If(version >= 11, Dwords({1})) +
           If(version >= 10, Dwords({1, 1}) + Text("<B>")) + If(version >= 9, Dwords({12})) +
           If(version >= 8, Dwords({1})) + If(version >= 7, Dwords({1})) +
           If(version >= 6, Text("-") + Words({1, 8})) + If(version >= 3, Words({6, 2})) +
           If(version >= 2, Words({0})) + If(version >= 4 ? onPage : version >= 1, Text("Shown")) +
           Words({1}) + Text("; ") + Text("Source") + Dwords({0x0000FF}) +
           (version >= 5 ? Words({1}) : FontRecord("Times New Roman", 110)) + Words({140, 1, 1, 2, 1, 1}) +
           If(!onPage, ListOf(0));
}

TEST_F(ArchiveForms, ReadsEveryVersionOfAText) {
    for (int version = 0; version <= 11; ++version) {
        SCOPED_TRACE(version);
        const auto text = Read<CoText>(TextRecord(version));
        // Fields that a version lacks get fixed values: word breaking is on before version 2, and
        // before version 6 there are five cells filled with "0".
        EXPECT_EQ(text->TextSettings(), (CsTextSettings{.source = "Source",
                                                        .hasFields = true,
                                                        .dropEmptyLines = true,
                                                        .replaceLineBreaks = true,
                                                        .lineBreakReplacement = "; ",
                                                        .alignment = TextAlignment::Right,
                                                        .color = kRed,
                                                        .formatted = version >= 7,
                                                        .hasTags = version >= 10,
                                                        .wordBreak = version < 2,
                                                        .multiLine = true,
                                                        .forceBreak = version >= 11,
                                                        .grows = true,
                                                        .keepWhole = version >= 8,
                                                        .inCells = version >= 6,
                                                        .cellCount = version >= 6 ? 8 : 5,
                                                        .cellFiller = version >= 6 ? "-" : "0"}));
        EXPECT_EQ(text->SumReset(),
                  (version >= 3 ? CsSumReset{enSectionKind::GroupHeader, 2} : CsSumReset{}));
        EXPECT_EQ(text->Split(), (CsTextSplit{version >= 9 ? 12 : 0, version >= 10 ? "<B>" : ""}));
        // Versions 1 to 3 do contain "Shown", but in a layout that has not been printed it is read
        // past and the source is displayed.
        EXPECT_EQ(text->GetDisplayText(), "Source");
        EXPECT_EQ(text->GetLogFont().lfFaceName, version >= 5 ? "Courier New" : "Times New Roman");
        // The text has a height of its own, which overrides that of the font, 120 or 110 here.
        EXPECT_EQ(text->GetLogFont().lfHeight, 140);
    }
    // Two fonts from the fixture and one from the records. Versions 0 to 4 each bring Times New
    // Roman, which must be added once and then found again.
    EXPECT_EQ(document.fonts.GetCount(), 3);
    EXPECT_EQ(Write(*Read<CoText>(TextRecord(11))), TextRecord(11));
}

TEST_F(ArchiveForms, AStoredPageKeepsWhatWasPrinted) {
    // This mode stands for a printed page: the text record now contains the printed text, and both
    // reading and writing must expect it there.
    document.modes.printLevel = 1;
    const auto text = Read<CoText>(TextRecord(11, true));
    EXPECT_EQ(text->GetDisplayText(), "Shown");
    EXPECT_EQ(Write(*text), TextRecord(11, true));

    const std::string record = Words({0}) + ObjectRecord(4) + Words({0, 1, 450}) + Text("End");
    const auto frame = Read<CoRamec>(record);
    // The first of the three words after the common part is the switch of the top edge, 0 here.
    EXPECT_FALSE(frame->Edges().top);
    EXPECT_EQ(frame->GetPenWidth(), 5);
    EXPECT_EQ(Write(*frame), record);
    EXPECT_EQ(Read<CoSekce>(SectionRecord(4))->Pos().top, -275);
}

TEST_F(ArchiveForms, APrintBackupHasShortRecords) {
    // Both modes together select the short layout, which has version numbers of its own.
    document.modes = {.printLevel = 1, .printBackup = true};
    const auto record = [](int version) {
        // The three words and the text "<I>" came with version 2. Version 1 has no flag for
        // showing markup, so it must be read as off.
        return Words({version}) + CommonPart(5, kBox) + If(version == 2, Words({1, 1, 0}) + Text("<I>")) +
               Text("") + Words({0, 5, 1}) + Text("<B>x") + Dwords({0}) + Words({1, 120, 0, 1, 1});
    };
    EXPECT_FALSE(Read<CoText>(record(1))->IsMarkupShown());
    const auto text = Read<CoText>(record(2));
    EXPECT_TRUE(text->IsMarkupShown());
    EXPECT_EQ(text->GetDisplayText(), "<B>x");
    // Writing uses version 2, so only that record can come back unchanged.
    EXPECT_EQ(Write(*text), record(2));

    const std::string frame = Words({1}) + CommonPart(6, kBox) + Words({1, 0});
    EXPECT_FALSE(Read<CoRamec>(frame)->Edges().bottom);
    EXPECT_EQ(Write(*Read<CoRamec>(frame)), frame);
}

TEST_F(ArchiveForms, ABackupKeepsTheLinesOfATextThatBreaksInsideWords) {
    document.modes = {.printLevel = 1, .printBackup = true};
    CoText text({0, 0, 500, -100}, document);
    text.TextSettings() = {.forceBreak = true, .grows = true};
    // Twenty letters without a space in a box 500 wide have to be broken inside the word. If the
    // backup lost that setting or the text, the bottom calculated after reading would differ.
    text.SetDisplayText(CString('W', 20));
    EXPECT_EQ(Read<CoText>(Write(text))->CalcBottom(), text.CalcBottom());
}

TEST_F(ArchiveForms, TheClipboardCarriesPositionsInTheLayoutAndWholeFonts) {
    document.AddSection(enSectionKind::PageHeader, 300);
    auto& text = document.Add<CoText>(document.AddSection(enSectionKind::Item, 200), kBox);
    text.SetLogFont({.lfHeight = 150, .lfFaceName = "Verdana"});
    // Stores the font itself and not its index, which would mean another font or none in the
    // document that pastes.
    document.modes.fullFonts = true;
    CArchive out = CArchive::ForStoring();
    UseForObjects(out, document);
    ClObj::StoreWithOrigin(out, std::array<CoObj*, 1>{&text});
    // Storing works with positions in the whole layout, but must leave the object where it was in
    // its section.
    EXPECT_EQ(text.Pos(), kBox);

    FakeDocument other;
    // Must be set for reading as well, so that both sides expect a whole font in the record.
    other.modes.fullFonts = true;
    CArchive in = CArchive::ForLoading(out.GetBytes());
    UseForObjects(in, other);
    ClObj pasted;
    pasted.Serialize(in);
    // The position has moved down by 315: the 300 of the page header above and 15 more.
    EXPECT_EQ(pasted.GetHead().Pos(), (kBox + CPoint{0, -315}));
    EXPECT_EQ(other.fonts.GetAt(0)->GetLogFont(), text.GetLogFont());
}

TEST_F(ArchiveForms, RefusesNewerRecordsWithAMessage) {
    // Each call records its own prompts, so exactly one message is expected from each. The
    // exception is thrown in addition to the message and has to be the one for users.
    const auto refused = [&](auto read) {
        RecordedPrompts prompts;
        EXPECT_THROW(read(), CsUserException);
        ASSERT_EQ(prompts.messages.size(), 1U);
        EXPECT_THAT(prompts.messages[0].ToUtf8(), HasSubstr("v novější verzi"));
    };
    refused([&] { Read<CoObj>(ObjectRecord(5)); });
    refused([&] { Read<CoSekce>(SectionRecord(5)); });
    // Here the section itself is of a known version and the list of objects inside it is too new.
    refused([&] { Read<CoSekce>(SectionRecord(4, Words({1}) + Dwords({0}))); });
    refused([&] { Read<CoText>(TextRecord(12)); });
    refused([&] { Read<CoLinka>(Words({1})); });
    refused([&] { document.Load(Words({2, 0})); });
    document.modes.printBackup = true;
    refused([&] { Read<CoRamec>(Words({2}) + CommonPart(6, kBox) + Words({1, 1})); });
    // An older record than any that is read is no newer one.
    RecordedPrompts prompts;
    EXPECT_THROW(Read<CoRamec>(Words({0}) + CommonPart(6, kBox) + Words({1, 1})), CArchiveException);
    EXPECT_THAT(prompts.messages, testing::IsEmpty());
}

TEST_F(ArchiveForms, RefusesDamagedRecords) {
    const std::string section = SectionRecord(4, ListOf(1) + NewClass("CoText") + TextRecord(11));
    // Cuts the record after each possible number of bytes. A missing end must be noticed wherever
    // it falls, including inside the nested text.
    for (std::size_t length = 0; length < section.size(); ++length)
        EXPECT_THROW(Read<CoSekce>(section.substr(0, length)), CArchiveException) << length;

    // In turn: a count far beyond what the archive contains, an empty place in the list, an
    // unknown class, and a section inside a section.
    for (const std::string& objects :
         {ListOf(0x7FFFFFFF), ListOf(1) + Words({0}), ListOf(1) + NewClass("CoElse"),
          ListOf(1) + NewClass("CoSekce") + SectionRecord(4)})
        EXPECT_THROW(Read<CoSekce>(SectionRecord(4, objects)), CArchiveException);

    // The bytes are complete here but the values make no sense, which is a malformed layout and
    // not a damaged archive.
    EXPECT_THROW(Read<CoObj>(CommonPart(1, {0, 0, 0x7FFFFFFF, -10})), CsMalformedLayout);
    // With the fonts gone, index 1 in the record points to nothing and must be refused when the
    // text is read.
    document.fonts.DeleteAll();
    EXPECT_THROW(Read<CoText>(TextRecord(11)), CsMalformedLayout);
}

} // namespace
} // namespace kavina::test
