/*
 * Inserts, merges, groups and deletes the sections of a report, and checks their order, the
 * objects in them and the charts fed by them. A group is a header and a footer that share one
 * field, so both have to change and go together. Charts name their section by its caption, and
 * captions shift when sections come and go. The tests therefore run the report and compare what
 * the charts draw. Page setup and paper colour are covered at the end.
 */
#include "designer/support/editing_fixture.h"
#include "engine/run/printing.h"
#include "objects/chart/chart.h"

namespace kavina::test {
namespace {

using Command = DesignerCommand;
using testing::ElementsAre;
using enum enSectionKind;

class DesignerSections : public EditingTest {
protected:
    // Without a key the dialog is cancelled, but only after it has changed the field, so the
    // command has to discard that change. The key is captured by value because the callback runs
    // after this method has returned.
    void GroupBy(std::optional<CString> key) {
        context.dialogs.editGroupField = [this, key](CRpView&, CoField& field) {
            field.SetItem(builder.Item(key.value_or("Faktura.ID")));
            return key.has_value();
        };
    }

    // The chart is put into the last section and stores just the caption of `feed`, not a pointer.
    // Renumbered sections would leave it with a stale name unless the commands update it.
    CoGraf& AddChart(const CoSekce& feed, const CString& category) {
        auto chart = std::make_unique<CoGraf>(CRect(0, 0, 900, -150), document);
        chart->ChartSettings().dataSection = feed.Settings().caption;
        chart->FieldX().SetItem(builder.Item(category));
        chart->FieldY().SetItem(builder.Item("Polozka.Kc"));
        chart->FieldY().SetSumType(enSumType::Direct);
        return builder.Add(document.Layout().Sections().GetTail(), std::move(chart));
    }

    /// What each chart of the layout, saved and filled for invoice 1, has drawn: "Nářadí|Služby".
    std::vector<CString> ChartCategories() {
        const auto report = root.OpenForRun(document, "1");
        const CsPrinting printing(*report, {});
        EXPECT_TRUE(FillPages(*report));
        std::vector<CString> drawn;
        for (const CoGraf* chart : FindCharts(report->Layout().Sections())) {
            CString categories;
            for (const CString& category : chart->Series().categories)
                categories += (categories.IsEmpty() ? "" : "|") + category;
            drawn.push_back(categories);
        }
        return drawn;
    }
};

TEST_F(DesignerSections, ASectionIsInsertedMergedAndDeletedUntilOneIsLeft) {
    EXPECT_FALSE(State(Command::InsertSection).enabled);
    Select({"A"});
    // Nothing was selected before, so there was no place to insert at. The new section takes the
    // kind of the one that A lies in.
    ExpectStep(u8"vložit sekci", Command::InsertSection);
    Run(Command::InsertSection);
    EXPECT_THAT(SectionKinds(), ElementsAre(ReportHeader, ReportHeader, ReportHeader, Item, ReportFooter));

    builder.AddText(Section(1), {0, -10, 200, -50}, "D");
    builder.AddFrame(Section(0), {1500, -100, 1600, -20}, &Section(1));
    view.Select(&Section(0));
    ExpectStep("spojit sekce", Command::MergeSections);
    // The upper section is 300 high and the lower one 50. What lay in the lower one moves down by
    // 300: D from -10 to -310, and the bottom of the frame, measured in its end section, from -20
    // to -320.
    EXPECT_EQ(Section(0).GetHeight(), 350);
    EXPECT_EQ(Text("D").Pos(), CRect(0, -310, 200, -350));
    EXPECT_EQ(document.Layout().GetObjects<CoRamec>().at(0)->Pos(), CRect(1500, -100, 1600, -320));

    // The section below this one is the item band, and sections of different kinds cannot be
    // merged.
    view.Select(&Section(1));
    EXPECT_FALSE(State(Command::MergeSections).enabled);
    view.Select(&Section(0));
    ExpectStep("smazat sekci", Command::DeleteSection);
    // The objects of the section go with it, which leaves the text in the item band. The section
    // that is now first is the last report header and has to stay.
    EXPECT_EQ(CountObjects(), 1);
    view.Select(&Section(0));
    EXPECT_FALSE(State(Command::DeleteSection).enabled);
}

TEST_F(DesignerSections, GroupsNestAndChangeAndGoTogether) {
    GroupBy(std::nullopt);
    ExpectNoStep([&] { Run(Command::InsertGroup); });
    GroupBy("Polozka.Skupina");
    ExpectStep(u8"vložit skupinu", Command::InsertGroup);
    // This is the footer of the group just made. With it selected, the new group goes round the
    // old one, so RefAg ends up outside at 1 and 5.
    view.Select(&Section(3));
    GroupBy("Polozka.RefAg");
    Run(Command::InsertGroup);
    EXPECT_THAT(SectionKinds(), ElementsAre(ReportHeader, GroupHeader, GroupHeader, Item, GroupFooter,
                                            GroupFooter, ReportFooter));
    const auto itemOf = [&](int section) { return Section(section).GetGroupField()->GetItem(); };
    EXPECT_EQ(itemOf(1), builder.Item("Polozka.RefAg"));
    EXPECT_EQ(itemOf(5), itemOf(1));

    view.Select(&Section(2));
    GroupBy(std::nullopt);
    ExpectNoStep([&] { Run(Command::EditGrouping); });
    GroupBy("Polozka.Nazev");
    ExpectStep(u8"editovat seskupování", Command::EditGrouping);
    // Section 4 is the footer of the group whose header was selected, so the change has reached
    // both ends.
    EXPECT_EQ(itemOf(4), builder.Item("Polozka.Nazev"));

    ExpectStep("smazat skupinu", Command::DeleteGroup);
    EXPECT_THAT(SectionKinds(), ElementsAre(ReportHeader, GroupHeader, Item, GroupFooter, ReportFooter));
    EXPECT_EQ(itemOf(1), builder.Item("Polozka.RefAg"));
    view.Select(&Section(0));
    EXPECT_FALSE(State(Command::InsertGroup).enabled);
}

TEST_F(DesignerSections, ChartsStayOnTheirSectionsThroughEveryChange) {
    GroupBy("Polozka.Skupina");
    Run(Command::InsertGroup);
    AddChart(Section(1), "Polozka.Skupina");
    AddChart(Section(2), "Polozka.Nazev");
    const std::vector<CString> drawn{u8"Nářadí|Služby", u8"Šroubovák|Kleště|Montáž"};
    ASSERT_EQ(ChartCategories(), drawn);
    // The history starts here so that the two undos below take back the new group and the new
    // band, not the charts.
    StartHistory();

    // An outer group takes the numbers of the inner one, and a second item band the item's letter.
    view.Select(&Section(1));
    GroupBy("Polozka.RefAg");
    Run(Command::InsertGroup);
    view.Select(&Section(3));
    Run(Command::InsertSection);
    ASSERT_THAT(SectionKinds(), ElementsAre(ReportHeader, GroupHeader, GroupHeader, Item, Item, GroupFooter,
                                            GroupFooter, ReportFooter));
    // The charts were set up on sections 1 and 2, which are now 2 and 3. Unchanged drawings show
    // that the stored captions followed, and the undos and redos must carry them along too.
    EXPECT_EQ(ChartCategories(), drawn);
    view.Undo();
    EXPECT_EQ(ChartCategories(), drawn);
    view.Undo();
    EXPECT_EQ(ChartCategories(), drawn);
    view.Redo();
    view.Redo();
    EXPECT_EQ(ChartCategories(), drawn);

    // The band merged into another feeds the chart as that one.
    FindCharts(document.Layout().Sections()).at(1)->ChartSettings().dataSection =
        Section(4).Settings().caption;
    view.Select(&Section(3));
    Run(Command::MergeSections);
    EXPECT_EQ(ChartCategories(), drawn);

    // The inner group feeds the first chart. Once it is gone, the chart has no section and draws
    // nothing, while the second one is unaffected.
    view.Select(&Section(2));
    Run(Command::DeleteGroup);
    EXPECT_EQ(FindCharts(document.Layout().Sections()).at(0)->ChartSettings().dataSection, "");
    EXPECT_EQ(ChartCategories(), (std::vector<CString>{"", drawn[1]}));
}

TEST_F(DesignerSections, AGroupRoundItemsThatComeFirstStartsTheLayout) {
    // With the report header gone, the items come first and the group header has to go in front of
    // them.
    document.Layout().DeleteObject(Section(0));
    GroupBy("Polozka.Skupina");
    Run(Command::InsertGroup);
    EXPECT_THAT(SectionKinds(), ElementsAre(GroupHeader, Item, GroupFooter, ReportFooter));
}

TEST_F(DesignerSections, AFormGetsAPageAfterAQuestion) {
    document.PageSetup().typSestavy = ReportKind::Form;
    // The answers are used in order: No calls off the first attempt, Yes lets the second go on.
    prompts.answers = {Answer::No, Answer::Yes};
    ExpectNoStep([&] { Run(Command::InsertGroup); });
    ExpectStep(u8"vložit skupinu", Command::InsertGroup);
    EXPECT_EQ(Section(3).GetKind(), Page);
    EXPECT_EQ(Section(3).GetHeight(), 2770);
}

TEST_F(DesignerSections, PageSetupAndPaperColourCanBeUndone) {
    document.PageSetup().typSestavy = ReportKind::Labels;
    bool accept = false;
    context.dialogs.editPageSetup = [&](CRpView&, CsPageSetupValues& values) {
        // The values are written even when the dialog is refused, so the command must not apply
        // them before it knows the answer.
        values.page.sizecx = 635;
        values.page.dilu = 2;
        values.labelHeight = 381;
        return accept;
    };
    ExpectNoStep([&] { Run(Command::PageSetup); });
    accept = true;
    ExpectStep(u8"nastavení stránky", Command::PageSetup);
    EXPECT_EQ(Section(0).GetHeight(), 381);
    // Two labels of 635 side by side make 1270. The same values entered again change nothing and
    // leave no step.
    EXPECT_EQ(Section(2).Pos().right, 1270);
    ExpectNoStep([&] { Run(Command::PageSetup); });

    context.dialogs.choosePaperColor = [](CRpView&, COLORREF) { return RGB(255, 255, 200); };
    ExpectStep(u8"barva papíru", Command::PaperColor);
}

} // namespace
} // namespace kavina::test
