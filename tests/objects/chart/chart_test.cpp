/*
 * Checks charts from the choice of axis steps to the drawn shapes and the stored records. The
 * fixture links a chart in a group footer to an item section by its caption, feeds it points
 * through document items and makes printed copies of it. Such copies read the series of the
 * template chart, so points collected later still reach a copy made earlier. Drawing goes to a log
 * whose shapes and strings are compared, and archives are written and read in memory.
 */
#include "objects/chart/chart.h"
#include "objects/chart/value_axis.h"
#include "objects/class_table.h"
#include "objects/support/fake_document.h"
#include "objects/support/records.h"
#include "platform/storage/archive.h"
#include "platform/support/drawing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace kavina::test {
namespace {

using testing::ElementsAre;

constexpr double kHuge = std::numeric_limits<double>::max();

TEST(ValueAxis, StepsAreRoundAndFew) {
    struct Case {
        CsValueRange range;
        int room;
        double min, step;
        int intervals;
    };
    // The expected steps are 1, 2, 2.5 or 5 times a power of ten, and the ends move outward to
    // multiples of the step: -3 to 18 becomes -5 to 20 in five steps of 5. That can exceed the
    // room, as -1 to 1 with room for 1 gives two intervals. Equal ends get one interval around the
    // value, 6.95 to 7.05 for 7; at 1e20 such a shift is lost in rounding.
    const Case cases[] = {
        {{0, 30}, 8, 0, 5, 6},
        {{-3, 18}, 8, -5, 5, 5},
        {{0, 17}, 8, 0, 2.5, 7},
        {{0, 0.7}, 8, 0, 0.1, 7},
        {{7, 7}, 8, 6.95, 0.1, 1},
        {{0, 30}, 0, 0, 50, 1},
        {{-1, 1}, 1, -2, 2, 2},
        {{1e20, 1e20}, 8, 1e20, 0.1, 1},
        // 0.6 / 0.2 lies just below 3: its whole intervals, 2, fit the room of 2.
        {{0.5, 0.9}, 2, 0.4, 0.2, 3},
    };
    for (const Case& each : cases) {
        const CsValueAxis axis = ChooseAxisStep(each.range, each.room);
        EXPECT_DOUBLE_EQ(axis.min, each.min) << each.range.max;
        EXPECT_DOUBLE_EQ(axis.step, each.step) << each.range.max;
        EXPECT_EQ(axis.intervals, each.intervals) << each.range.max;
    }
}

class Chart : public testing::Test {
protected:
    Chart() {
        footer.SetGroupField(std::make_unique<CoField>(CRect(), document));
        footer.GetGroupField()->SetItem(group);
        // The caption is the link between the chart and the section whose records supply its
        // points.
        chart.ChartSettings().dataSection = items.Settings().caption;
        chart.FieldX().SetItem(name);
        chart.FieldY().SetItem(amount);
        chart.FieldY().SetSumType(enSumType::Direct);
    }

    // The point is read from the current item values, so these are set before the call. They also
    // stay set afterwards, and the last key collected is the group that the next printed copy
    // belongs to.
    void Collect(const char* key, const char* category, const COleVariant& value) {
        document.items[group].value = key;
        document.items[name].value = category;
        document.items[amount].value = value;
        chart.CollectPoint(items);
    }

    std::unique_ptr<CoGraf> PrintedCopy() {
        // The print level has to be raised before cloning, because that is when the copy is scaled
        // to print units. The level stays raised for the rest of the test.
        document.modes.printLevel = 1;
        auto copy = CloneOf(chart);
        copy->SetSection(&footer);
        copy->Evaluate();
        return copy;
    }

    std::unique_ptr<CoGraf> Reread(CoGraf& source) {
        CArchive out = CArchive::ForStoring();
        UseForObjects(out, document);
        out.WriteObject(&source);
        return Read(std::string(out.GetBytes()));
    }

    std::unique_ptr<CoGraf> Read(const std::string& bytes) {
        CArchive in = CArchive::ForLoading(bytes);
        UseForObjects(in, document);
        auto read = in.ReadRequiredObject<CoGraf>();
        // Bytes left over would mean that the reader and the record disagree about the layout,
        // even if the object itself looks right.
        EXPECT_EQ(in.GetBytesLeft(), 0U);
        return read;
    }

    static std::vector<std::string> TextsOf(CoGraf& shown) {
        DrawingLog log;
        shown.Draw(log.Dc(), {}, nullptr);
        return log.Strings();
    }

    // The document comes first because the members below are created in it; they are initialised
    // in this order and the constructor body uses them.
    FakeDocument document;
    const int group = document.AddItem("T.Skupina");
    const int name = document.AddItem("T.Nazev");
    const int amount = document.AddItem("T.Kc", 0.0, DataType::Double);
    CoSekce& items = document.AddSection(enSectionKind::Item, 50);
    CoSekce& footer = document.AddSection(enSectionKind::GroupFooter, 700, 1);
    CoGraf& chart = document.Add<CoGraf>(footer, {100, -100, 1000, -600});
};

TEST_F(Chart, EachCopyShowsItsOwnGroupAlsoFromAPageAndABackup) {
    chart.FitToSection();
    document.modes.printLevel = 1;
    chart.ClearSeries();
    Collect("A", "jedna", 1.5);
    const auto first = PrintedCopy();
    Collect("B", "dva", "no number");
    // This point of group A arrives after the first copy was evaluated and must still appear in
    // it. The text and the NaN of group B count as 0 but keep their categories.
    Collect("A", "tri", 3);
    Collect("B", "ctyri", std::nan(""));
    const auto second = PrintedCopy();

    EXPECT_THAT(first->GetShownSeries().values, ElementsAre(1.5, 3));
    EXPECT_THAT(second->GetShownSeries().values, ElementsAre(0, 0));
    EXPECT_THAT(second->GetShownSeries().categories, ElementsAre("dva", "ctyri"));
    EXPECT_EQ(&Reread(*first)->Series(), &chart.Series());
    EXPECT_EQ(TextsOf(*Reread(*first)), TextsOf(*first));

    // The template's format changes only after the first copy was cloned, and the template is then
    // taken out of its section. The backup copy must nevertheless show the same values and texts
    // as the first.
    chart.FieldY().Format().number.decimals = 3;
    document.modes.printBackup = true;
    const auto restored = Reread(*first);
    footer.TakeObject(chart);
    EXPECT_EQ(restored->GetShownSeries(), first->GetShownSeries());
    EXPECT_EQ(TextsOf(*restored), TextsOf(*first));
}

TEST_F(Chart, ColumnsStandOnTheZeroLineAndAreHatchedOnlyOutsideThePreview) {
    chart.Series() = {.values = {20, -10}};
    for (const bool preview : {false, true}) {
        document.modes.preview = preview;
        document.modes.colorOutput = preview;
        DrawingLog log;
        PrintedCopy()->Draw(log.Dc(), {}, nullptr);
        // The last two shapes logged are the columns, in the order of the values. They meet at the
        // zero line, and 20 must be twice as high as -10, give or take rounding.
        const auto &up = log.shapes.end()[-2], &down = log.shapes.back();
        EXPECT_EQ(up.shape.box.bottom, down.shape.box.top);
        EXPECT_NEAR(up.shape.box.Height(), 2 * down.shape.box.Height(), 3);
        EXPECT_EQ(up.fill->pattern.has_value(), !preview);
        EXPECT_EQ(down.fill->color, preview ? RGB(0, 255, 0) : RGB(150, 150, 150));
    }
}

TEST_F(Chart, APieLeavesOutWhatIsTooSmallToSee) {
    chart.ChartSettings() = {ChartType::Pie, ChartLabels::Both, ChartLabels::None};
    // The positive values add up to 10000, and the shares are 25, 1.5, 0.05 and 73.45 percent.
    // Subtracting the -40 from the total would turn the last label into 74%. The 1.5 percent slice
    // is drawn without a label, while 5 and -40 get no slice.
    chart.Series() = {.values = {2500, 150, 5, -40, 7345}, .categories = {"a", "b", "c", "d", "e"}};
    DrawingLog log;
    PrintedCopy()->Draw(log.Dc(), {}, nullptr);
    EXPECT_THAT(log.Strings(), ElementsAre("(25%) a", "e (73%)"));
    // Shapes without a fill are dropped so that only the slices are counted.
    std::erase_if(log.shapes, [](const auto& figure) { return !figure.fill; });
    ASSERT_EQ(log.shapes.size(), 3U);
    EXPECT_NEAR(log.shapes[0].shape.sweepAngle, std::numbers::pi / 2, 0.01);

    chart.Series() = {.values = {0, 8}};
    PrintedCopy()->Draw(log.Dc(), {}, nullptr);
    // The log still holds the first pie, so only its last shape counts. A value that takes the
    // whole circle is drawn as an ellipse, not as a slice.
    EXPECT_TRUE(log.shapes.back().shape.kind == ShapeKind::Ellipse && log.shapes.back().fill);
}

TEST_F(Chart, AwkwardValuesAreDrawnInsideTheBox) {
    // These strain the arithmetic: the span or the sum of the huge values overflows to infinity,
    // 0.125 is the smallest step a double can make at 1e15, 5e-324 is the smallest positive
    // double, and two negative values leave a pie nothing to share out.
    const std::vector<double> cases[] = {{0, 0},          {1e6, 1e6},     {1e20, 1e20},
                                         {kHuge, -kHuge}, {kHuge, kHuge}, {1e15, 1e15 + 0.125},
                                         {5e-324, 0},     {-1, -2},       std::vector<double>(3000, 1)};
    for (const CsChartTypeName& kind : kChartTypes) {
        for (const auto& values : cases) {
            chart.ChartSettings() = {kind.type, ChartLabels::Both, ChartLabels::Both};
            chart.Series() = {.values = values};
            DrawingLog log;
            PrintedCopy()->Draw(log.Dc(), {}, nullptr);
            EXPECT_FALSE(log.shapes.empty());
            // The marker of a point may reach a millimetre beyond it.
            EXPECT_TRUE(std::ranges::all_of(log.shapes,
                                            [](const auto& figure) {
                                                const PageRect& box = figure.shape.box;
                                                // The limits are the box of the fixture times five,
                                                // 500 to 5000 across and 500 to 3000 down, with 50
                                                // units more on the right for the marker.
                                                return box.left >= 500 && box.right <= 5050 &&
                                                       box.top >= 500 && box.bottom <= 3000;
                                            }))
                << static_cast<int>(kind.type) << ' ' << values[0];
        }
    }
}

TEST_F(Chart, BothFormsAndACloneKeepSettingsAndFields) {
    const CsChartSettings settings{ChartType::TwoColumns, ChartLabels::Both, ChartLabels::None,
                                   footer.Settings().caption, true};
    chart.ChartSettings() = settings;
    chart.FieldY2().SetItem(amount);
    chart.FieldY2().SetSumType(enSumType::Maximum);
    // The series is emptied before storing, so the five values expected at the end cannot come
    // from the stored data.
    chart.Series() = {};
    document.Load(document.Store());
    document.LoadXml(document.StoreXml());

    const auto clone = CloneOf(*FindCharts(document.sections).at(0));
    EXPECT_EQ(document.sums.GetCount(), 2);
    // Removes the loaded chart, so that the checks below show what the clone holds by itself.
    document.sections[1].TakeObject(document.sections[1].GetObjects()[0]);
    EXPECT_EQ(clone->ChartSettings(), settings);
    EXPECT_EQ(clone->FieldX().GetItem(), name);
    EXPECT_EQ(clone->FieldY2().GetSumType(), enSumType::Maximum);
    EXPECT_EQ(clone->FieldY2().GetSection(), &document.sections[1]);
    EXPECT_THAT(clone->Series().values, ElementsAre(10, 20, 15, 30, 10));
}

TEST_F(Chart, OlderRecordsAndMissingPartsGetTheDefaults) {
    const std::string null = Words({0});
    const std::string key = Text("k");
    // The position in this list is the record version, so a new layout belongs at the end. The
    // leading 1 that appears from version 4 on is what sets groupOnly; the earlier layouts leave
    // it false.
    const std::string heads[] = {"",
                                 Words({30}),
                                 null + Words({30}),
                                 key + null + Words({30}),
                                 Dwords({1}) + key + null + Words({30}),
                                 Dwords({1}) + key + Words({30}),
                                 null + Dwords({1}) + key + Words({30})};
    for (int version = 0; const std::string& head : heads) {
        const auto read = Read(NewClass("CoGraf") + Words({version}) + CommonPart(9, {0, 0, 9, -9}) + head +
                               Words({2, 30}) + null + null + null + Text("Data"));
        EXPECT_EQ(
            read->ChartSettings(),
            (CsChartSettings{.type = ChartType::Line, .dataSection = "Data", .groupOnly = version >= 4}));
        EXPECT_EQ(read->FieldY2().TextSettings().source, "Hodnoty grafu 2");
        ++version;
    }

    CString xml = document.StoreXml();
    // The pattern includes the closing bracket and therefore matches the opening and the closing
    // tag alike, which keeps the XML well formed while the field goes missing.
    xml.Replace("FieldX>", "Other>");
    document.LoadXml(xml);
    EXPECT_EQ(FindCharts(document.sections).at(0)->FieldX().GetItem(), 0);
}

} // namespace
} // namespace kavina::test
