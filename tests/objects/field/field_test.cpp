/*
 * Checks how a field turns the current value of its item into printed text, and which defaults,
 * samples and descriptions it derives from the item's type. The fixture is itself the document: a
 * test changes an item's value or the field's format and prints again, and each print evaluates a
 * fresh copy, so one field serves many cases. The derived fixture also plays the host and echoes
 * its arguments, which makes the printed text show what the field asked for.
 */
#include "objects/field/field_fixture.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "support/comma_locale.h"

namespace kavina::test {
namespace {

using Field = FieldTest;

TEST_F(Field, PrintsEachTypeOfValue) {
    const int item = AddItem("#v");
    CoField& field = AddField(item);
    field.Format().number = {.roundAt = 4, .thousandsSeparator = " "};
    field.Format().falseText = "";
    const std::pair<COleVariant, CString> cases[] = {
        {std::uint8_t{255}, "255"},
        {std::int16_t{-3000}, "-3 000"},
        {70000, "70 000"},
        {1.25f, "1,25"},
        {1.005, "1,01"},
        {Money(1234.567), "1 234,57"},
        {COleDateTime(2024, 12, 30), "30.12.2024"},
        {"a  \r\nb ", "a\r\nb "},
        {true, "Ano"},
        {false, ""},
        {COleVariant::Null(), ""},
        {{}, ""},
        {Decimal96::FromInteger(5), ""},
    };
    for (const auto& [value, text] : cases) {
        items[item].value = value;
        EXPECT_EQ(Printed(field), text) << value;
    }
    // The double nearest to 2.675 lies slightly below it, so rounding the stored bits would give
    // 2,67.
    items[item].value = 2.675;
    decimalArithmetic = true;
    EXPECT_EQ(Printed(field), "2,68");
}

TEST_F(Field, PrintsTheSameUnderAnyLocaleOfTheProcess) {
    const CommaLocale locale;
    // ToNumber takes a comma as well as a point. The sum is 1236.25, and the default format rounds
    // it to whole units.
    const CoField& number = AddField(AddFormula("n", "1234,5 + ToNumber(\"0,25\") + ToNumber(\"1.5\");"));
    // A number joined to text is written with a decimal comma and trailing zeros, so the digits of
    // Halere follow directly after them.
    const CoField& text = AddField(AddFormula("t", u8"Slovy(4) + ToUpper(\"šť\") + 0,5 + Halere(0,07);"));
    EXPECT_EQ(Printed(number), u8"1\u00A0236");
    EXPECT_EQ(Printed(text), u8"ČtyřiŠŤ0,50000007");
}

TEST_F(Field, PrintsARangeOfLettersAndGoesOnAfterAPageBreak) {
    CoField& field = AddField(AddItem("T.Text", "ABCDEF"));
    // Letters count from 1 and both ends are included. An end past the text is cut to its length;
    // a start past it, or a reversed range, prints nothing.
    const std::tuple<int, int, CString> cases[] = {{2, 4, "BCD"}, {2, 99, "BCDEF"}, {7, 9, ""}, {4, 2, ""}};
    for (const auto& [first, last, text] : cases) {
        field.Format().text = {.whole = false, .firstLetter = first, .lastLetter = last};
        EXPECT_EQ(Printed(field), text) << first << " to " << last;
    }
    field.Format().text = {};
    // The number of letters already printed before the break: ABCD are done, so EF remain.
    field.Split().position = 4;
    EXPECT_EQ(Printed(field), "EF");
}

TEST_F(Field, LooksCodesUpInItsOwnList) {
    AddItem("T.Name", "Eva");
    const int item = AddItem("T.RelKind", {}, DataType::Long);
    CoField& field = AddField(item);
    // The first entry serves null and the second any code not listed, whatever codes they carry
    // themselves: 0 prints as "other", not as "null". The last member of an entry is the index of
    // a list text, and only index 0 exists here.
    field.SetValueList({{{0, "null"}, {7, "other"}, {1, "cash"}, {2, "card", "", 0}, {3, "bad", "", 1}}});
    CoText& listText = field.ListTexts().Add(std::make_unique<CoText>(CRect(), *this));
    listText.TextSettings().source = "by <:T.Name:>";
    listText.TextSettings().hasFields = true;
    const auto printed = [&](const COleVariant& code) {
        items[item].value = code;
        return Printed(field);
    };

    EXPECT_EQ(printed(1), "1");
    field.Format().list.enabled = true;
    EXPECT_EQ(printed(1), "cash");
    EXPECT_EQ(printed(2), "card");
    EXPECT_EQ(printed(0), "other");
    EXPECT_EQ(printed(COleVariant::Null()), "null");
    field.Format().list.useListTexts = true;
    // This entry has no list text, so its own word is still used.
    EXPECT_EQ(printed(1), "cash");
    EXPECT_EQ(printed(2), "by Eva");
    // Entry 3 points to list text 1, which does not exist.
    EXPECT_THROW(printed(3), CsMalformedLayout);
    field.SetValueList({});
    EXPECT_THROW(printed(1), CsMalformedLayout);
}

TEST_F(Field, AReferenceColumnIsALongNamedRelOrRef) {
    // The name after the last dot must start with Rel or Ref in exactly this case, and a table
    // part has to come before it. A shorter integer type does not qualify.
    const std::tuple<CString, DataType, bool> cases[] = {
        {"T.RelX", DataType::Long, true}, {"a.b.RefY", DataType::Long, true},
        {"RelX", DataType::Long, false},  {"T.relX", DataType::Long, false},
        {"Rel.X", DataType::Long, false}, {"T.RelY", DataType::Integer, false},
    };
    for (const auto& [key, type, expected] : cases)
        EXPECT_EQ(AddField(AddItem(key, {}, type)).IsReferenceColumn(), expected) << key;
}

/// The host answers with what it was asked.
class FieldWithHost : public FieldTest {
protected:
    CString Translate(const CString& text, const CString& key) const override { return key + ':' + text; }
    bool HasCodeLists() const override { return hasCodeLists; }
    bool AddsRefVPrTable() const override { return true; }
    COleVariant GetTaxDate() override { return COleDateTime(2024, 1, 31); }

    std::optional<double> GetVatPercent(const CString& dataSet, const CString& column) override {
        return dataSet == "Pol" && column == "RelSzDPH" ? std::optional(21.0) : std::nullopt;
    }

    // Code 0 stands for one the host does not know. The tab separates the two parts of the answer,
    // which hostPart chooses from, and the hint is echoed in the second.
    std::optional<CString> LookUpCode(const CString& column, const COleVariant& hint, int code) override {
        if (code == 0)
            return std::nullopt;
        return column + '\t' + hint.ToText().value() + '/' + std::to_string(code);
    }

    CoField& AddCodeField(const CString& table, const CString& column, const COleVariant& code) {
        const int item = AddItem(table + '.' + column, code, DataType::Long);
        items[item].group = table;
        items[item].description = "Source";
        CoField& field = AddField(item);
        field.Format().list = {.enabled = true, .fromHost = true, .hostPart = HostListPart::Both};
        return field;
    }

    bool hasCodeLists = true;
};

TEST_F(FieldWithHost, AsksTheHostForCodes) {
    // With a known VAT percentage the field asks for another column and passes the percentage as
    // the hint. The host has none for the Fa table, so there the tax date is passed. With both
    // parts wanted, the tab between them prints as a space.
    EXPECT_EQ(Printed(AddCodeField("Pol", "RelSzDPH", 2)), "ProcentoDPH 21/2");
    EXPECT_EQ(Printed(AddCodeField("Fa", "RelSzDPH", 2)), "RelSzDPH 31.01.2024/2");
    // Here the hint is the item's description followed by a tab. Only the first tab separates the
    // parts, so this one stays in the text.
    EXPECT_EQ(Printed(AddCodeField("Fa", "RefVPrA", 2)), "RefVPrA Source\t/2");
    EXPECT_EQ(Printed(AddCodeField("Fa", "RelUnknown", 0)), "");
    EXPECT_EQ(Printed(AddCodeField("Fa", "RelNull", COleVariant::Null())), "");

    CoField& field = AddCodeField("Fa", "RelForma", 5);
    field.Format().list.hostPart = HostListPart::Second;
    EXPECT_EQ(Printed(field), "/5");
    field.Format().list.hostPart = HostListPart::First;
    // The letters are cut before translating: RelForma from letter 4 is Forma, and the host gets
    // that. The other way round the result would be "RelForma".
    field.Format().text = {.whole = false, .firstLetter = 4, .lastLetter = 20, .translationKey = "en"};
    EXPECT_EQ(Printed(field), "en:Forma");
    hasCodeLists = false;
    // This notice is printed whole, neither cut to the letters nor translated.
    EXPECT_EQ(Printed(field), u8"Načte se z Kaviny.");
}

TEST_F(Field, TakesTheDefaultsOfItsTypeAndShowsASample) {
    struct Case {
        DataType type;
        enSumType sum;
        CString typeName;
        CString sample;
        TextAlignment alignment = TextAlignment::Right;
    };
    using enum enSumType;
    const Case cases[] = {
        {DataType::Boolean, Direct, u8"Logická hodnota", "Ano"},
        {DataType::Byte, Direct, u8"Celé číslo", "255"},
        {DataType::Byte, Sum, u8"Celé číslo", "255 555"},
        {DataType::Integer, Direct, u8"Celé číslo", "25 555"},
        {DataType::Currency, Sum, u8"Peníze", "-255 555 555,55"},
        {DataType::Single, Direct, u8"Reálné číslo", "255 555,55556"},
        {DataType::Date, Maximum, "Datum", "01.01.1999", TextAlignment::Left},
        {DataType::Text, Direct, "Text [15]", CString('X', 15), TextAlignment::Left},
        {DataType::Text, Count, u8"Celé číslo", "255 555"},
        {DataType::Memo, Direct, u8"Poznámka", u8"XXXXX Poznámka XXXXX", TextAlignment::Left},
        {DataType::Binary, Direct, u8"Neznámý typ", "before", TextAlignment::Center},
    };
    decimalArithmetic = true;
    for (const Case& row : cases) {
        CoField& field = AddField(AddItem("T.x", {}, row.type), row.sum);
        field.SetDisplayText("before");
        field.TextSettings().alignment = TextAlignment::Center;
        // Fills the format with values that would show in the samples if the defaults did not
        // replace them: mask 8 prints a weekday and trueText "yes". For a type without defaults,
        // such as Binary, the text "before" and the centred alignment set above must survive.
        field.Format() = {.number = {.roundAt = 9, .thousandsSeparator = " ", .symbol = CurrencySymbol::Own},
                          .dateMask = 8,
                          .trueText = "yes",
                          .text = {.whole = false},
                          .list = {.enabled = true}};
        EXPECT_EQ(field.ApplyTypeDefaults(FieldType::Unbound), row.typeName);
        EXPECT_EQ(field.GetDisplayText(), row.sample) << row.typeName;
        EXPECT_EQ(field.TextSettings().alignment, row.alignment) << row.typeName;
        EXPECT_FALSE(field.Format().list.enabled);
    }
}

TEST_F(Field, AFormulaKeepsTheFormatOfTheMoneyItReplaces) {
    CoField& field = AddField(AddFormula("f", "1;"));
    field.Format().number.decimals = 2;
    // The argument is the type the field had before. Coming from Currency the two decimals are
    // kept; coming from Double, below, they are reset.
    EXPECT_EQ(field.ApplyTypeDefaults(FieldType::Currency), "Vzorec");
    EXPECT_EQ(field.Format().number.decimals, 2);
    EXPECT_EQ(field.GetDisplayText(), "XXXXX Vzorec XXXXX");
    field.ApplyTypeDefaults(FieldType::Double);
    EXPECT_EQ(field.Format().number.decimals, 0);
}

TEST_F(Field, DescribesItself) {
    const int item = AddItem("T.RefX", {}, DataType::Long);
    EXPECT_EQ(AddField(item, enSumType::Minimum).GetDescription(), "Pole: Minimum T.RefX");
    CoField& field = AddField(item);
    // T.RefX is a reference column, so the defaults leave its list switched on, unlike that of the
    // plain T.x columns above.
    field.Format().list.enabled = true;
    EXPECT_EQ(field.ApplyTypeDefaults(FieldType::Long), "Seznam");
    EXPECT_EQ(field.GetDisplayText(), "XXXXX Seznam XXXXX");
    EXPECT_EQ(field.GetFormatCategory(), FormatCategory::List);
    EXPECT_EQ(field.GetDescription(), "Pole: T.RefX");
}

TEST_F(Field, ASheetForASummaryAndADirectFieldOffersNeitherSource) {
    const int item = AddItem("T.x", {}, DataType::Long);
    ObjectPageSet pages;
    AddField(item, enSumType::Sum).LoadProperties(pages);
    EXPECT_FALSE(pages.IsExcluded(ObjectPage::Summary));
    // Exclusions add up over the loaded objects: the summary rules out the page for direct fields,
    // and this direct field rules out the one for summaries.
    AddField(item).LoadProperties(pages);
    for (const ObjectPage page : {ObjectPage::Text, ObjectPage::Field, ObjectPage::List, ObjectPage::Summary})
        EXPECT_TRUE(pages.IsExcluded(page));
    EXPECT_FALSE(pages.IsExcluded(ObjectPage::Format));
}

} // namespace
} // namespace kavina::test
