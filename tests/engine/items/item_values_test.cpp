/*
 * Evaluates items against a small stock table and checks which values the user gets to see: hidden
 * purchase prices, answers from host callbacks, values the host sets, and column captions. The
 * fixture selects a record by its ID and requeries the data, after which values are read through
 * the document by item key. Host settings are changed in the middle of a test to compare the same
 * record before and after.
 */
#include "engine/document_data.h"
#include "engine/files/file_state.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/support/ledger.h"
#include "objects/items/item_array.h"
#include "toolkit/variants.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

// The prices 1, 2, 4 and 8 differ so that a joined string shows which of them were visible. The
// records differ in RelOP, RelSKZpAg and their dates, which decide the outcomes below.
constexpr const char* kStockSql = R"(
CREATE TABLE qSKlist (ID INTEGER PRIMARY KEY, NakupC INTEGER, Kc2 INTEGER, Kc4 INTEGER, PohKc INTEGER,
                      RelOP INTEGER, RelSKZpAg INTEGER, DatZdPln DATETIME, Datum DATETIME);
INSERT INTO qSKlist VALUES (1, 1, 2, 4, 8, 2, 7, '2024-12-31', '2025-01-15'), (2, 1, 2, 4, 8, 1, 7, NULL, '2025-01-15'),
                           (3, 1, 2, 4, 8, 2, 9, NULL, NULL);
)";

class ItemValues : public testing::Test {
protected:
    ItemValues() { Select("1"); }

    // The record ID takes effect with the requery, so both steps belong together.
    void Select(const char* id) {
        document.Host().recordId = id;
        RequeryDataSets(document);
    }
    COleVariant Value(const CString& key) { return document.GetPromValue(layout.Item(key), nullptr); }
    CString Text(const CString& key) { return VariantToString(Value(key)); }

    ReportRoot root{kStockSql, "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=qSKlist\ntab0=qSKlist\n"};
    LayoutBuilder layout{root};
    CRpDoc& document = layout.Document();
};

TEST_F(ItemValues, PurchasePricesStayHiddenAlsoInFormulasAndSums) {
    layout.AddFormula("cost", "<:qSKlist.NakupC:>;");
    CoField& sum =
        layout.AddField(layout.AddSection(enSectionKind::Item, 50), {}, "qSKlist.Kc2", enSumType::Sum);
    layout.AddFormula("total", "Sum(<:@cost:>);");
    CoField& total = layout.AddField(*sum.GetSection(), {}, "@total");
    // Resetting first makes each call start from zero, and accumulating once counts the current
    // record once. The fields are evaluated last, when their sums are ready.
    const auto totals = [&] {
        document.GetSums().ResetAll();
        for (CiSum* running : document.GetSums())
            running->GetField().AccumulateSum();
        sum.Evaluate();
        total.Evaluate();
        return sum.GetDisplayText() + '|' + total.GetDisplayText();
    };
    const auto shown = [&] {
        return Text("qSKlist.NakupC") + Text("@cost") + Text("qSKlist.Kc2") + Text("qSKlist.Kc4") +
               Text("qSKlist.PohKc");
    };
    // In order: NakupC 1, the formula on it 1, Kc2 2, Kc4 4 and PohKc 8.
    EXPECT_EQ(shown(), "11248");
    EXPECT_EQ(totals(), "2|1");

    document.Host().hideNakCeny = true;
    // NakupC, the formula and Kc2 are now empty. PohKc stays visible for record 1, which has RelOP
    // 2 and RelSKZpAg 7; the other two records differ in one of these and show Kc4 alone.
    EXPECT_EQ(shown(), "48");
    EXPECT_EQ(totals(), "|");
    for (const char* purchase : {"2", "3"}) {
        Select(purchase);
        EXPECT_EQ(shown(), "4");
    }
}

TEST_F(ItemValues, TheHostAnswersForTheTaxDate) {
    EXPECT_EQ(Text("#Firma"), "Firma");
    // The value arrives holding the date to judge and leaves holding the answer. Returning false
    // means the host has none, as for #Firma, which comes without a date.
    document.Host().callbacks.predefinedVariable = [](int id, COleVariant& value) {
        const auto date = value.GetType() == VarType::Date ? value.ToDate() : std::nullopt;
        if (date)
            value = id == 36 ? COleVariant(date->GetYear()) : COleVariant(date->GetYear() == 2025);
        return date.has_value();
    };
    EXPECT_EQ(Text("#Firma"), "!!PromID.h!!#Firma");
    // Record 1 has both dates, and DatZdPln (2024) wins over Datum (2025). Record 2 has no
    // DatZdPln, so its year comes from Datum.
    EXPECT_EQ(Text("#SzDPH1"), "2024");
    EXPECT_EQ(Value("#JePlatce"), COleVariant(false));

    Select("2");
    EXPECT_EQ(Text("#SzDPH1"), "2025");
    EXPECT_EQ(Value("#JePlatce"), COleVariant(false)) << "it is asked once";
    Select("3");
    EXPECT_EQ(Value("#NeniPlatce"), COleVariant(true)) << "a record without a date";
}

TEST_F(ItemValues, WhatTheHostSetsOverridesEveryRule) {
    EXPECT_EQ(Value("#Strana"), COleVariant(0));
    EXPECT_EQ(Text("#EuroDualKurz"), "1,0000");
    EXPECT_TRUE(SetPromValue(document, "Strana", 7));
    EXPECT_EQ(Value("#Strana"), COleVariant(7));

    // False here does not mean that the value was lost: the caller's name goes into the host's
    // texts instead of an item.
    EXPECT_FALSE(SetPromValue(document, "CallerName", "FA"));
    EXPECT_EQ(document.Host().texts.callerName, "FA");

    document.File().layoutPath = "/a/b.rkv";
    SetTitleFromReportName(document);
    // Without a report name the title falls back to the path.
    EXPECT_EQ(document.File().GetTitle(), "/a/b.rkv");
    SetPromValue(document, "ReportName", "Sklad");
    SetTitleFromReportName(document);
    EXPECT_EQ(document.File().GetTitle(), "Sklad");
}

TEST(FieldCaptions, AreBuiltInUnlessTheHostHasItsOwn) {
    // No caption and an empty caption are different results: FA.RelZacJ has a built-in empty one.
    // The same column can be named differently by table, as Kc0 in DPHEVD and FA.
    const struct {
        const char* table;
        const char* field;
        std::optional<CString> caption;
    } cases[] = {
        {"MZ", "KcHrubaM", u8"Kč hrubá mzda"},
        {"CPZalohy", "KcCelkem", u8"Kč"},
        {"DPHEVD", "Kc0", u8"ZD nulová"},
        {"FA", "Kc0", u8"Kč 0"},
        {"AD", "#RefAD", "Osoba"},
        {"", "RefAD", "Vazba adresy"},
        {"SkRekl", "Cm", std::nullopt},
        {"FA", "RelZacJ", ""},
        {"FA", "cislo", std::nullopt},
        {"FA", "", std::nullopt},
    };
    CRpDoc document;
    for (const auto& c : cases)
        EXPECT_EQ(GetFieldCaption(document, c.table, c.field), c.caption) << c.table << '.' << c.field;

    // Once the host has a callback, its refusal is final and the built-in captions are not
    // consulted.
    document.Host().callbacks.findName = [](const CString&, const CString&, CString&) { return false; };
    EXPECT_EQ(GetFieldCaption(document, "AD", "RefAD"), std::nullopt);
}

} // namespace
} // namespace kavina::test
