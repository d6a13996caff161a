/*
 * Checks the running sums that fields and formulas keep while records go by, against totals worked
 * out by hand and, in one test, against those of sqlite3. Tests add their fields first, feed
 * records through NextRecord and then print, because a sum covers the records that passed since it
 * was made or last reset. Resets, page breaks, copying and rebinding are played in between to see
 * what the sums keep.
 */
#include "objects/field/field_fixture.h"
#include "support/program.h"

#include <random>

namespace kavina::test {
namespace {

using enum enSumType;

class FieldSums : public FieldTest {
protected:
    CoField& AddPageSum(int source, enSumType type, CoSekce* section) {
        CoField& field = AddField(source, type, section);
        field.SumReset().kind = enSectionKind::PageHeader;
        field.RebuildAggregateFields();
        return field;
    }

    void ResetSums() {
        for (CiSum* sum : sums)
            sum->GetField().ResetRunningSum();
    }

    const int item = AddItem("T.x", {}, DataType::Currency);
};

TEST_F(FieldSums, AgreeWithSql) {
    const int mixed = AddFormula("mixed", "if <:T.x:> > 0 then <:T.x:> else 0;");
    // The SQL works in hundredths and divides each total by 100.0, so a count is first multiplied
    // by 100. Null records do not upset the mixed totals: SQL's max(null, 0) is null and is
    // skipped, and a 0 in its place would change nothing, as negative values bring in zeros
    // anyway.
    const std::pair<CoField&, std::string> totals[] = {
        {AddField(item, Count), "count(x) * 100"},
        {AddField(item, Sum), "sum(x)"},
        {AddField(item, Minimum), "min(x)"},
        {AddField(item, Maximum), "max(x)"},
        {AddField(mixed, Sum), "sum(max(x, 0))"},
        {AddField(mixed, Minimum), "min(max(x, 0))"},
        {AddField(mixed, Maximum), "max(max(x, 0))"},
        {AddField(AddFormula("a", "Sum(<:T.x:>) - Sum(<:@mixed:>);")), "sum(min(x, 0))"},
        {AddField(AddFormula("b", "Max(<:T.x:>) - Min(<:T.x:>) + Count(<:T.x:>);")),
         "max(x) - min(x) + count(x) * 100"},
    };

    // In hellers, so that the judge adds exactly.
    std::string sql = "create table t(x integer);";
    std::minstd_rand random;
    for (int record = 0; record < 500; ++record) {
        const std::int64_t hellers = static_cast<std::int64_t>(random() % 20'000'000) - 9'000'000;
        const bool isNull = record % 7 == 0;
        // A heller is 0.01 and the currency counts in 0.0001, so 150 hellers become 15,000 scaled,
        // which is 1.5.
        NextRecord(item, isNull ? COleVariant::Null() : COleCurrency::FromScaled(hellers * 100));
        sql += "insert into t values(" + (isNull ? "null" : std::to_string(hellers)) + ");";
    }
    std::string printed;
    for (const auto& [field, expression] : totals) {
        field.Format().number = {
            .roundAt = 2, .decimals = 2, .groupThousands = false, .decimalSeparator = "."};
        printed += Printed(field).Bytes() + '\n';
        sql += "select printf('%.2f', (" + expression + ") / 100.0) from t;";
    }
    EXPECT_EQ(printed, OutputOf({"sqlite3"}, {.input = sql}));
}

TEST_F(FieldSums, CombineValuesInTheWidestType) {
    struct Case {
        enSumType type;
        std::vector<COleVariant> values;
        COleVariant result;
    };
    const COleVariant null = COleVariant::Null();
    const COleDateTime morning(2024, 3, 1, 10);
    const COleDateTime afternoon(2024, 3, 1, 15);
    const COleDateTime later(2024, 3, 2);
    // In a sum true adds -1, so 200 + 32767 - 1 = 32966, while texts and dates add nothing. Two
    // amounts of 9e14 exceed the currency range and go on as a double. DistinctCount counts
    // changes between neighbours: A, A, B, A, null, A gives 4, as the null ends a run without
    // counting, and two times on one day are one value. Texts do not follow Czech order, since č
    // comes after z, and a number beats texts on either side of it.
    const Case cases[] = {
        {Sum, {}, {}},
        {Sum, {null}, {}},
        {Sum, {std::uint8_t{200}, std::int16_t{32767}, true}, 32966},
        {Sum, {2'000'000'000, 2'000'000'000, 1}, 4'000'000'001.0},
        {Sum, {1, Money(0.25), 2, "", later}, Money(3.25)},
        {Sum, {0.5, Money(0.25), 2}, 2.75},
        {Sum, {Money(9e14), Money(9e14)}, 1.8e15},
        {Count, {5, null, "", 7}, 3},
        {Count, {null}, 0},
        {DistinctCount, {"A", "A", "B", "A", null, "A"}, 4},
        {DistinctCount, {morning, afternoon, later}, 2},
        {Minimum, {null, 5, null, 3, 8}, 3},
        {Minimum, {Money(2.5), 2, 3}, Money(2)},
        {Maximum, {-5, -2.5, -7}, -2.5},
        {Maximum, {afternoon, later, morning}, later},
        {Minimum, {"b", null, "ab", "c"}, "ab"},
        {Maximum, {"z", u8"č", "9"}, u8"č"},
        {Maximum, {"", 4, "x"}, 4},
    };
    for (const Case& row : cases) {
        const CoField& field = AddField(item, row.type);
        for (const COleVariant& value : row.values)
            NextRecord(item, value);
        EXPECT_EQ(PrintCopy(field)->GetValue(), row.result) << testing::PrintToString(row.values);
    }
}

TEST_F(FieldSums, StartAgainAfterAResetAndInANewRun) {
    CoField& distinct = AddField(item, DistinctCount);
    const CoField& page = AddPageSum(item, Sum, nullptr);
    NextRecord(item, 5);
    distinct.ResetRunningSum();
    EXPECT_EQ(Printed(distinct), "");
    // The same 5 counts as 1 again, because the reset forgets the last value seen as well as the
    // count.
    NextRecord(item, 5);
    EXPECT_EQ(Printed(distinct), "1");

    sums.ResetAll();
    ResetSums();
    NextRecord(item, 2);
    EXPECT_EQ(Printed(page), "2");
}

TEST_F(FieldSums, ARecordThatMovesToTheNextPageTakesItsShareAlong) {
    CoSekce& footer = AddSection(enSectionKind::PageFooter, 50);
    const int doubled = AddFormula("doubled", "Sum(<:T.x:>) * 2;");
    const CoField& total = AddPageSum(doubled, Direct, &footer);
    const CoField& running = AddPageSum(doubled, Direct, nullptr);
    const CoField& plain = AddPageSum(AddFormula("plain", "<:T.x:>;"), Direct, nullptr);

    NextRecord(item, 10);
    reevaluating = true;
    const auto totalCopy = PrintCopy(total);
    reevaluating = false;
    // Empties the share gathered since the last printing, as if the 10 had been printed already.
    // Reevaluate then finds the 3 alone and gives 3 * 2 = 6, where the first printing gave (10 +
    // 3) * 2 = 26.
    running.GetSummaryFields()[0].GetRunningSum()->sincePrinted.Clear();

    NextRecord(item, 3);
    const auto runningCopy = PrintCopy(running);
    const auto plainCopy = PrintCopy(plain);
    EXPECT_EQ(runningCopy->GetDisplayText(), "26");

    for (CoField* copy : {totalCopy.get(), runningCopy.get(), plainCopy.get()})
        copy->Reevaluate();
    EXPECT_EQ(totalCopy->GetDisplayText(), "20");
    EXPECT_EQ(runningCopy->GetDisplayText(), "6");
    EXPECT_EQ(plainCopy->GetDisplayText(), "3");

    ResetSums();
    NextRecord(item, 1);
    // The 3 now belongs to the new page and outlives the reset: (3 + 1) * 2 = 8.
    EXPECT_EQ(Printed(total), "8");
}

TEST_F(FieldSums, AReportTotalInAPageHeaderShowsWhatTheRunSets) {
    CoField& field = AddField(item, Sum, &AddSection(enSectionKind::PageHeader, 50));
    NextRecord(item, 10);
    NextRecord(item, 3);
    // The value beforeRecord lacks the last record, so it is 10 and not 13, and printing must keep
    // a value set this way.
    field.SetValue(field.GetRunningSum()->beforeRecord);
    field.FormatValue();
    EXPECT_EQ(Printed(field), "10");
}

TEST_F(FieldSums, AFormulaInsertedInATextSumsToo) {
    AddFormula("total", "Sum(<:T.x:>);");
    auto& text = Add<CoText>(AddSection(enSectionKind::ReportFooter, 50), CRect(0, 0, 300, -40));
    text.TextSettings().source = "Celkem <:@total:>";
    text.TextSettings().hasFields = true;
    text.SetSampleContent();
    NextRecord(item, 10);
    NextRecord(item, 3);
    EXPECT_EQ(Printed(text), "Celkem 13");
}

TEST_F(FieldSums, AFormulaThatSumsItselfEnds) {
    const CoField& field = AddField(AddFormula("self", "Sum(<:@self:>) + 1;"));
    NextRecord(item, 0);
    NextRecord(item, 0);
    // Each of the two records adds 1 to the inner sum and the formula adds 1 more: 2 + 1 = 3.
    EXPECT_EQ(Printed(field), "3");
}

TEST_F(FieldSums, OnlyDesignerCopiesGetSumsOfTheirOwn) {
    const CoField& summary = AddField(item, Sum);
    const CoField& formula = AddField(AddFormula("f", "Sum(<:T.x:>) + Count(<:T.x:>);"));
    {
        const auto copies = std::pair(summary.Clone(), formula.Clone());
        // The originals have one sum and two sums, and a clone of each doubles these 3 to 6. The
        // extra ones go with the clones at the end of the block.
        EXPECT_EQ(sums.GetCount(), 6);
    }
    summary.CreateRuntimeCopy();
    NextRecord(item, 10);
    const auto printed = PrintCopy(formula);
    EXPECT_EQ(sums.GetCount(), 3);

    sections.DeleteAll();
    EXPECT_EQ(sums.GetCount(), 0);
    // The copy's section went with DeleteAll, so the copy has to let go of it before it is used.
    // It still gives 10 + 1 = 11 with no sum left in the document.
    printed->SetSection(nullptr);
    printed->Evaluate();
    EXPECT_EQ(printed->GetDisplayText(), "11");
}

TEST_F(FieldSums, FollowTheirFormulaWhenItIsBoundAgain) {
    CoField& field = AddField(AddFormula("f", "Sum(<:T.x:>) + Min(<:T.x:>);"));
    formulas[0].SetText("Max(<:T.x:>);");
    CompileFormula(formulas[0]);
    formulas[0].Bind(*this);
    NextRecord(item, 1);
    EXPECT_EQ(Printed(field), "");

    field.RebuildAggregateFields();
    NextRecord(item, 4);
    NextRecord(item, 2);
    EXPECT_EQ(Printed(field), "4");
    EXPECT_EQ(sums.GetCount(), 1);
}

} // namespace
} // namespace kavina::test
