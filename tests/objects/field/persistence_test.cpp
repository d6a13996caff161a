/*
 * Checks that a field and its settings survive storage in the binary archive and in XML, and that
 * older archives still read. One group of tests runs in both forms: it sets up fields, sends the
 * whole document through the form and examines the loaded copies, including what print modes leave
 * out. The other group spells out a field's bytes for a chosen version, to compare them with what
 * the field writes or to read them back. Those bytes use the field's own base class for the text
 * part, so they pin down just what the field adds.
 */
#include "objects/class_table.h"
#include "objects/field/field_fixture.h"
#include "platform/storage/archive.h"
#include "platform/support/prompts.h"

namespace kavina::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// No setting has its default, and no two numbers are alike.
CsFieldFormat UnusualFormat() {
    return {.number = {3, RoundingKind::Floor, 8, false, true, "'", ";", CurrencySymbol::Own, "EUR", true},
            .dateMask = 19,
            .trueText = u8"Zajisté",
            .falseText = "",
            .text = {false, 5, 9, "key"},
            .list = {true, true, true, HostListPart::Second}};
}

enum class Form { Archive, Xml };

class FieldForms : public FieldTest, public testing::WithParamInterface<Form> {
protected:
    // Sends the document through the form under test. Tests fetch the loaded fields through
    // FieldAt afterwards, since references taken before the call belong to the document as it was.
    void StoreAndLoad() { GetParam() == Form::Xml ? LoadXml(StoreXml()) : Load(Store()); }
    CoField& FieldAt(int index) { return dynamic_cast<CoField&>(sections.GetHead().GetObjects()[index]); }

    const int item = AddItem("T.RelX", 2, DataType::Long);
    // Two rows share the value 0 and one value is negative, so a form that kept rows by value, or
    // values without their sign, would not give back an equal list.
    const CaSezn list{{{0, "null"}, {0, "other"}, {-2, u8"hotově", "host"}, {2, "card", "", 0}}};
};

TEST_P(FieldForms, EverySettingSurvives) {
    CoField& field = AddField(item, enSumType::Maximum);
    field.Format() = UnusualFormat();
    field.SetValueList(list);
    field.ListTexts().Add(std::make_unique<CoText>(CRect(), *this)).TextSettings().source = "list text";
    AddField(item, enSumType::Count).Format().number.rounding = RoundingKind::Ceiling;
    StoreAndLoad();

    const CoField& loaded = FieldAt(0);
    EXPECT_EQ(loaded.Format(), UnusualFormat());
    EXPECT_EQ(loaded.GetItem(), item);
    EXPECT_EQ(loaded.GetSumType(), enSumType::Maximum);
    EXPECT_EQ(loaded.GetValueList(), list);
    EXPECT_EQ(loaded.ListTexts()[0].TextSettings().source, "list text");
    EXPECT_EQ(loaded.ListTexts()[0].GetParent(), &loaded);
    EXPECT_EQ(FieldAt(1).GetSumType(), enSumType::Count);
    EXPECT_EQ(FieldAt(1).Format().number.rounding, RoundingKind::Ceiling);
    EXPECT_EQ(FieldAt(1).Format().trueText, "Ano");
}

TEST_P(FieldForms, LoadedFieldsSumAndStoreTheSameAgain) {
    AddField(item, enSumType::Sum);
    AddField(AddFormula("f", "Sum(<:T.RelX:>) * Count(<:T.RelX:>);"));
    StoreAndLoad();
    // Taken after the first loading, and in the archive form whatever the parameter. Binding the
    // formula again and going round once more must not change these bytes or leave surplus sums:
    // one for the plain field and two for the formula's Sum and Count make 3.
    const std::string first = Store();
    formulas[0].Bind(*this);
    StoreAndLoad();
    EXPECT_EQ(Store(), first);
    EXPECT_EQ(sums.GetCount(), 3);

    NextRecord(item, 5);
    NextRecord(item, 6);
    EXPECT_EQ(Printed(FieldAt(0)), "11");
    // The sum is 5 + 6 = 11 and the count is 2, so the formula gives 11 * 2 = 22.
    EXPECT_EQ(Printed(FieldAt(1)), "22");
}

TEST_P(FieldForms, ALetterZeroIsTheFirstInEitherForm) {
    CsTextPart& part = AddField(item).Format().text;
    part = {.whole = false, .firstLetter = 0, .lastLetter = 0};
    StoreAndLoad();
    EXPECT_EQ(FieldAt(0).Format().text, (CsTextPart{.whole = false, .firstLetter = 1, .lastLetter = 1}));
}

TEST_P(FieldForms, AFilledPageKeepsTheTextButNoListsOrSums) {
    CoField& field = AddField(item, enSumType::Sum);
    field.Format().dateMask = 4;
    field.SetValueList(list);
    field.SetDisplayText("printed");
    modes.printLevel = 1;
    StoreAndLoad();
    EXPECT_EQ(FieldAt(0).GetDisplayText(), "printed");
    EXPECT_EQ(FieldAt(0).Format().dateMask, 4);
    EXPECT_EQ(FieldAt(0).GetValueList(), CaSezn());
    EXPECT_EQ(sums.GetCount(), 0);
}

TEST_P(FieldForms, APrintBackupKeepsOnlyTheText) {
    CoField& field = AddField(CoField::kNoItem);
    field.Format() = UnusualFormat();
    field.SetDisplayText("printed");
    // This flag is also what lets a field without an item through: stored without the flag, such a
    // field raises an exception.
    modes.printBackup = true;
    StoreAndLoad();
    EXPECT_EQ(FieldAt(0).GetDisplayText(), "printed");
    EXPECT_EQ(FieldAt(0).Format(), CsFieldFormat());
}

TEST_P(FieldForms, AnUnboundFieldCannotBeStored) {
    AddField(CoField::kNoItem);
    EXPECT_THROW(StoreAndLoad(), CsException);
}

INSTANTIATE_TEST_SUITE_P(, FieldForms, testing::Values(Form::Archive, Form::Xml),
                         [](const auto& form) { return form.param == Form::Xml ? "Xml" : "Archive"; });

class FieldPersistence : public FieldTest {
protected:
    /// A field of `UnusualFormat` as that version wrote it, restarting its sums at group 7 if it can.
    std::string HandMade(int version, int decimals = 8) {
        CArchive archive = CArchive::ForStoring();
        UseForObjects(archive, *this);
        const auto words = [&](std::initializer_list<int> values) {
            for (const int value : values)
                archive.WriteWord(value);
        };
        const auto emptyList = [&] { words({0, 0, 0}); };

        words({version});
        source.CoText::Serialize(archive);
        // From here on the version decides which parts exist, and parts of newer versions stand
        // nearer to the front. A reader has to test the version in this same order or it loses its
        // place in the bytes.
        if (version >= 9)
            archive.WriteString("key");
        if (version >= 8) {
            archive.WriteString("'");
            archive.WriteString(";");
        }
        if (version >= 5)
            words({4});
        if (version >= 4)
            words({1});
        if (version >= 2)
            emptyList();
        // Versions 1 and 2 alone carry this pair, which reads back as a restart of the sums at
        // group 7. Versions 0 and 3 have no such restart.
        if (version == 1 || version == 2)
            words({6, 7});
        emptyList();
        emptyList();
        words({1, 1, 1, 5, 0, 5, 9});
        archive.WriteString("T.x");
        words({1, 1, 0, decimals, 3, 2});
        for (const char8_t* text : {u8"EUR", u8"Zajisté", u8""})
            archive.WriteString(text);
        words({19});
        return archive.TakeBytes();
    }

    std::unique_ptr<CoField> Read(std::string_view bytes) {
        CArchive archive = CArchive::ForLoading(bytes);
        UseForObjects(archive, *this);
        auto field = std::make_unique<CoField>();
        field->Serialize(archive);
        EXPECT_EQ(archive.GetBytesLeft(), 0u);
        return field;
    }

    CoField& source = AddField(AddItem("T.x"));
};

TEST_F(FieldPersistence, WritesTheAgreedBytes) {
    source.Format() = UnusualFormat();
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, *this);
    source.Serialize(archive);
    EXPECT_EQ(archive.GetBytes(), HandMade(9));
}

TEST_F(FieldPersistence, ReadsEveryOlderVersion) {
    CsFieldFormat expected = UnusualFormat();
    // The lambda sees expected by reference, and the test changes it step by step. Each difference
    // therefore carries on to the older versions checked after it: version 7 lacks the separators
    // and, like version 8, the key.
    const auto check = [&](std::initializer_list<int> versions, CsSumReset reset = {}) {
        for (const int version : versions) {
            const auto field = Read(HandMade(version));
            EXPECT_EQ(field->Format(), expected) << "version " << version;
            EXPECT_EQ(field->SumReset(), reset) << "version " << version;
            EXPECT_EQ(field->GetItem(), source.GetItem()) << "version " << version;
        }
    };
    check({9});
    expected.text.translationKey = "";
    check({8});
    expected.number.thousandsSeparator = expected.number.decimalSeparator = "";
    check({7});
    // The bytes stay the same while their meaning shifts: roundAt 3 and decimals 8 read as 4 and 9
    // from version 6, and as 5 and 10 from version 5 and older.
    expected.number.roundAt = 4;
    expected.number.decimals = 9;
    check({6});
    expected.number.roundAt = 5;
    expected.number.decimals = 10;
    check({5});
    expected.number.rounding = RoundingKind::Nearest;
    check({4});
    expected.list.hostPart = HostListPart::First;
    check({3, 0});
    check({2, 1}, {enSectionKind::GroupHeader, 7});
}

TEST_F(FieldPersistence, OldChoicesOfDecimalsKeepTheirMeaning) {
    // Version 5 uses 5 for kWords and version 6 uses 6, so a stored 5 means words in the one and
    // five decimals in the other.
    EXPECT_EQ(Read(HandMade(5, 4))->Format().number.decimals, 4);
    EXPECT_EQ(Read(HandMade(5, 5))->Format().number.decimals, CsNumberFormat::kWords);
    EXPECT_EQ(Read(HandMade(6, 5))->Format().number.decimals, 5);
    EXPECT_EQ(Read(HandMade(6, 6))->Format().number.decimals, CsNumberFormat::kWords);
}

TEST_F(FieldPersistence, RefusesANewerVersion) {
    RecordedPrompts prompts;
    // Apart from the version word these bytes equal those of version 9, so the number alone causes
    // the refusal.
    EXPECT_THROW(Read(HandMade(10)), CsUserException);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(FieldPersistence, XmlLeavesOutWhatIsUsual) {
    source.Format().falseText = "";
    const std::string xml = StoreXml().Bytes();
    EXPECT_THAT(xml, HasSubstr(R"(<oField ZaokrTyp="2" SumTyp="5" bCelyText="1" prom="T.x" Tisice="1" )"
                               R"(iRound="6" strNe="" indexDatum="1">)"));
    EXPECT_THAT(xml, Not(HasSubstr("aSezn")));
}

} // namespace
} // namespace kavina::test
