/*
 * Prints reports divided by recipient and checks which pages and record IDs each recipient gets.
 * AddFormulas switches the document to this kind of run and adds the formulas that supply the
 * addresses and IDs. The run starts a new page for each recipient and leaves the list in the run
 * state, which the tests compare through IsRecipient.
 */
#include "engine/model/run_state.h"
#include "engine/support/document_test.h"
#include "engine/support/ledger.h"

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;

// With all set to false, the formula for the delivery address is left out, which makes the run
// refuse to start.
void AddFormulas(Ledger& ledger, bool all = true) {
    ledger.Document().Run().byRecipient = true;
    ledger.layout.AddFormula("##GroupEmail", "<:Radek.B:>;");
    ledger.layout.AddFormula("##GroupRecordID", "<:Radek.Kc:>;");
    if (all)
        ledger.layout.AddFormula("##GroupEmailDod", "<:Radek.Pozn:>;");
}

auto IsRecipient(int firstPage, int lastPage, const char* email, const char* delivery,
                 CsList<std::int32_t> ids) {
    return testing::FieldsAre(firstPage, lastPage, CString(email), CString(delivery), ids, CString(), 0, 0);
}

TEST(Recipients, GetPagesOfTheirOwn) {
    for (const bool pageBefore : {false, true}) {
        Ledger ledger(
            "VALUES (1, NULL, 'n@x', 10, NULL), (2, 'a', 'a@x', 21, 'd@x'), (3, 'a', '', 20, NULL), "
            "(4, 'a', '', 21, NULL), (5, 'b', 'b@x', 21, NULL)");
        ledger.SetPrintableHeight(400);
        AddFormulas(ledger);
        ledger.Band(PageHeader, 100, "PH<:Radek.A:>");
        CsSectionSettings& header = ledger.Band(GroupHeader, 100, "H<:Radek.A:>", 1).Settings();
        header.pageBefore = pageBefore;
        header.togetherPrev = header.printOnNextPage = true;
        ledger.Band(Item, 100, "<:Radek.ID:>");
        ledger.layout.AddSection(GroupFooter, 0, 1).Settings().together = true;
        ledger.Band(ReportFooter, 300, "RF");

        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(ledger.Run(), "PH H 1 | PHa Ha 2 3 | PHa Ha 4 | PHb Hb 5 | PHb Hb RF");
            // Records 2 to 4 hold the IDs 21, 20 and 21, and the repeated one is listed once. The
            // address comes from record 2, the blank ones after it change nothing. The second run
            // must replace the list, not add to it.
            EXPECT_THAT(ledger.Document().Run().recipients,
                        ElementsAre(IsRecipient(1, 1, "n@x", "", {10}),
                                    IsRecipient(2, 3, "a@x", "d@x", {21, 20}),
                                    IsRecipient(4, 5, "b@x", "", {21})));
        }
    }
}

TEST(Recipients, NeedTheirFormulasAndSomeData) {
    for (const bool hasFormulas : {false, true}) {
        Ledger ledger("");
        AddFormulas(ledger, hasFormulas);
        ledger.Band(Item, 100, "i");
        // Neither case has data, but without the formula the prompt speaks of the formula, so that
        // check comes first.
        EXPECT_ANY_THROW(ledger.Run());
        EXPECT_TRUE(ledger.Document().Pages().IsEmpty());
        EXPECT_THAT(ledger.prompts.messages,
                    ElementsAre(HasText(
                        hasFormulas ? u8"sestava neobsahuje žádná data"
                                    : u8"'##GroupEmailDod', který vrací: Dodací e-mail odběratele.")));
    }
}

} // namespace
} // namespace kavina::test
