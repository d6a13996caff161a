/*
 * Checks the totals that bands show against outlines worked out by hand and against sums made by
 * SQL. A total may stand in a header that is printed before its records are read, or on a page
 * that loses a record to the next one, so the tests place page breaks where these cases meet.
 * GeneratedLedger builds a random table and layout from a seed, prints it, and gathers IDs, words
 * and totals page by page to compare them with the database.
 */
#include "engine/support/ledger.h"
#include "platform/data/recordset.h"
#include "toolkit/variants.h"

#include <gmock/gmock.h>

#include <random>
#include <sstream>

namespace kavina::test {
namespace {

using enum enSectionKind;

TEST(Totals, OfAPageCountTheRecordsThatStayOnIt) {
    Ledger ledger(NumberedRows(7, 3));
    ledger.SetPrintableHeight(700);
    CoSekce& header = ledger.Band(PageHeader, 100, "<:Radek.ID:>");
    ledger.AddSum(header).SumReset().kind = ReportHeader;
    CoSekce& item = ledger.Band(Item, 100, "i");
    ledger.AddSum(item).SumReset().kind = PageHeader;
    // Five items fit between the page header and footer. Items 6 and 7 would both fit on page 2,
    // but the report footer of 400 does not fit below them and takes item 7 along to page 3. Page
    // 2 must then give up record 7 and show 6 and 15 + 6 = 21, not 13 and 28.
    ledger.Band(ReportFooter, 400, "RF").Settings().togetherPrev = true;
    CoSekce& footer = ledger.Band(PageFooter, 100, "PF<:#Strana:>");
    ledger.AddSum(footer);
    ledger.AddSum(footer).SumReset().kind = ReportHeader;

    // The header names the page's last record and brings the total forward; the items add up within the page.
    EXPECT_EQ(ledger.Run(), "5=0 i=1 i=3 i=6 i=10 i=15 PF1=15=15 | 6=15 i=6 PF2=6=21 | 7=21 i=7 RF PF3=7=28");
}

TEST(Totals, IncludeItemsThatDoNotPrint) {
    Ledger ledger(NumberedRows(6, 3));
    ledger.Band(GroupHeader, 100, "H", 1).Settings().pageBefore = true;
    CoSekce& item = ledger.Band(Item, 100, "<:Radek.ID:>");
    item.Settings().condition = {true, ledger.layout.AddFormula("shown", "<:Radek.ID:> == 2;")};
    ledger.layout.AddText(item, {0, 0, 99, -40}, "never").Condition() = {
        true, ledger.layout.AddFormula("no", "0;")};
    ledger.AddSum(ledger.Band(ReportFooter, 100, "RF"));
    ledger.AddSum(ledger.Band(PageFooter, 100, "PF"));
    // Records 1 to 3 add up to 6 on the first page although record 2 alone is printed. The second
    // page prints no item and still shows 4 + 5 + 6 = 15.
    EXPECT_EQ(ledger.Run(), "H 2 PF=6 | H RF=21 PF=15");
}

TEST(Totals, OfAGroupReachThePageFooterBeforeTheNextGroupRestartsThem) {
    Ledger ledger(NumberedRows(5, 2));
    ledger.Band(GroupHeader, 100, "H", 1).Settings().pageBefore = true;
    ledger.Band(Item, 100, "<:Radek.ID:>");
    // The page ends because record 3 opens a new group, so that record has been read when the
    // footer prints. The footer still has to show 1 + 2 = 3.
    ledger.AddSum(ledger.Band(PageFooter, 100, "PF")).SumReset() = {GroupHeader, 1};
    EXPECT_EQ(ledger.Run(), "H 1 2 PF=3 | H 3 4 PF=7 | H 5 PF=5");
}

// Such a total shows the page's last record, also when the next record is what ends the page.
TEST(Totals, OfAPageFooterThatRestartAtItemsShowThePagesLastRecord) {
    const struct {
        const char* name;
        bool secondBand; ///< Kept together with the first.
        const char* pages;
    } cases[] = {
        {"one item band", false, "1 2 PF=2 | 3 4 PF=4 | 5 PF=5"},
        {"two, moved together", true, "1 j PF=1 | 2 j PF=2 | 3 j PF=3 | 4 j PF=4 | 5 j PF=5"},
    };
    for (const auto& c : cases) {
        Ledger ledger(NumberedRows(5));
        ledger.SetPrintableHeight(300);
        // The footer leaves 200 for items. Record 1 takes 50 + 100 with both bands, and the first
        // band of record 2 would still fit, but it moves on with its second. The footer must then
        // go back to record 1.
        ledger.Band(Item, c.secondBand ? 50 : 100, "<:Radek.ID:>").Settings().together = c.secondBand;
        if (c.secondBand)
            ledger.Band(Item, 100, "j");
        ledger.AddSum(ledger.Band(PageFooter, 100, "PF")).SumReset().kind = Item;
        EXPECT_EQ(ledger.Run(), c.pages) << c.name;
    }
}

TEST(Totals, InAHeaderRepeatedAboveAnOuterFooterStayThoseOfItsGroup) {
    Ledger ledger(NumberedRows(3, 2, 2));
    ledger.SetPrintableHeight(400);
    ledger.Band(GroupHeader, 100, "H", 1).Settings().pageBefore = true;
    CoSekce& inner = ledger.Band(GroupHeader, 100, "h", 2);
    inner.Settings().printOnNextPage = true;
    ledger.AddSum(inner);
    ledger.Band(Item, 100, "<:Radek.ID:>");
    ledger.Band(GroupFooter, 100, "F", 1);
    // The sum is 3 in both groups, as 1 + 2 and as 3 alone. The count, 2 against 1, tells whose
    // total the repeated header shows above the outer footer.
    ledger.AddSum(inner, "Radek.ID", enSumType::Count);
    EXPECT_EQ(ledger.Run(), "H h=3=2 1 2 | h=3=2 F | H h=3=1 3 F");
}

TEST(Totals, ReachHeadersThatHaveLongLeftMemory) {
    Ledger ledger(NumberedRows(14, 12));
    ledger.SetPrintableHeight(300);
    ledger.layout.AddFormula("twice", "Sum(<:Radek.Kc:>) * 2;");
    ledger.AddSum(ledger.Band(ReportHeader, 200, "RH"), "Radek.ID", enSumType::Count);
    CoSekce& header = ledger.Band(GroupHeader, 100, "H<:@twice:>", 1);
    header.Settings().printOnNextPage = header.Settings().together = true;
    ledger.AddSum(header);
    ledger.Band(Item, 100, "i");

    std::string expected = "RH=14";
    for (int page = 0; page < 6; ++page)
        expected += " | H156=78 i i";
    // Records 1 to 12 add up to 78, doubled 156, and fill six pages by twos. Records 13 and 14
    // give 27 and 54.
    EXPECT_EQ(ledger.Run(), expected + " | H54=27 i i");
}

TEST(Totals, InAHeaderThatCrossesPagesLeaveItsTextWhole) {
    Ledger ledger(NumberedRows(2, 9, 9, "'a' || char(10) || 'b' || char(10) || 'c'"));
    ledger.SetPrintableHeight(90);
    ledger.layout.AddFormula("sum", "Sum(<:Radek.Kc:>) * 1000;");
    CoSekce& header = ledger.layout.AddGroupHeader(1, "Radek.A", 50);
    ledger.layout.AddText(header, {0, 0, 600, -40}, "x<:@sum:>\n<:Radek.Pozn:>").TextSettings().grows = true;
    ledger.layout.AddSection(Item, 0);
    // The header is split across two pages before the sum of 3000 is known. Filling it in must not
    // lose or move a line. The pattern accepts whatever separator stands between the 3 and the
    // zeros.
    EXPECT_THAT(ledger.Run(), testing::MatchesRegex("x3[^0]*000\na \\| b\nc"));
}

/// A ledger with nested groups, nulls, long notes and whichever break flags its seed brings.
class GeneratedLedger {
public:
    // Members are set up in the order they are declared, and m_rows and m_keepsTogether both draw
    // from m_random. Moving them, or adding a draw, changes what each seed builds. Seeds divisible
    // by ten give an empty table. The ledger is made in the body, since MakeRows also fills
    // m_words.
    explicit GeneratedLedger(unsigned seed) : m_random(seed), m_rows(seed % 10 == 0 ? 0 : 1 + Pick(70)) {
        m_ledger.emplace(MakeRows());
        Ledger& ledger = *m_ledger;
        ledger.SetPrintableHeight(m_height = std::array{520, 777, 1500}[seed % 3]);
        const auto add = [&](enSectionKind kind, const char* name, int group = 0) -> CoSekce& {
            CoSekce& section = ledger.Band(kind, 45 + Pick(40), name, group);
            ledger.AddSum(section, "Radek.Kc", kind == Item ? enSumType::Direct : enSumType::Sum);
            if (kind != PageHeader && kind != PageFooter)
                SetFlags(section.Settings());
            return section;
        };
        add(ReportHeader, "RH");
        add(PageHeader, "PH");
        add(GroupHeader, "H:<:Radek.A:>", 1);
        add(GroupHeader, "H:<:Radek.A:>/<:Radek.B:>", 2);
        ledger.AddNote(add(Item, "<:Radek.ID:>"));
        add(GroupFooter, "F:<:Radek.A:>/<:Radek.B:>", 2);
        add(GroupFooter, "F:<:Radek.A:>", 1);
        add(ReportFooter, "RF");
        add(PageFooter, "PF");
    }

    void Check() {
        m_ledger->Run();
        for (int index = 0; index < m_ledger->Document().Pages().GetCount(); ++index) {
            SCOPED_TRACE(testing::Message() << "page " << index + 1);
            CheckPage(m_ledger->Page(index));
        }
        EXPECT_EQ(m_ids, Select("SELECT ID FROM Radek ORDER BY ID"));
        EXPECT_EQ(m_printedWords, m_words);
        EXPECT_EQ(m_pageTotals, Sum("1 = 1"));
        // Each group prints its footer once, so the count is that of the outer groups plus that of
        // the inner ones.
        if (m_rows > 0) {
            EXPECT_EQ(m_footers, Select("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM Radek GROUP BY A)) + "
                                        "(SELECT COUNT(*) FROM (SELECT 1 FROM Radek GROUP BY A, B))")[0]);
        }
    }

private:
    int Pick(int choices) { return static_cast<int>(m_random() % choices); }

    void SetFlags(CsSectionSettings& section) {
        section.together = m_keepsTogether && Pick(3) == 0;
        section.togetherPrev = m_keepsTogether && Pick(3) == 0;
        section.printOnNextPage = Pick(2) == 0;
        section.pageBefore = Pick(12) == 0;
        section.pageAfter = Pick(12) == 0;
        section.bottomPrint = Pick(12) == 0;
    }

    std::string MakeRows() {
        std::ostringstream sql;
        for (int id = 1, a = 0, b = 0; id <= m_rows; ++id) {
            // The inner value may stay the same across a change of the outer one.
            a += Pick(12) == 0;
            b += Pick(4) == 0;
            sql << (id == 1 ? "VALUES (" : ", (") << id << ", "
                << (a ? "'a" + std::to_string(a) + "'" : "NULL") << ", 'b" << b << "', "
                << (Pick(6) ? std::to_string(Pick(2000) - 500) : "NULL") << ", '";
            // One note in eight may run to 299 words, enough to cross pages. Odd records break
            // lines often, even ones seldom, so their lines have to wrap. The words are numbered
            // through the whole table, which makes a lost, repeated or misplaced one show.
            for (int left = Pick(8) ? Pick(6) : Pick(300); left > 0; --left) {
                m_words.push_back('w' + std::to_string(m_words.size()));
                sql << m_words.back() << (left == 1 ? "" : Pick(id % 2 ? 9 : 200) ? " " : "\n");
            }
            sql << "')";
        }
        return sql.str();
    }

    std::vector<int> Select(const std::string& sql) {
        CsDaoRecordset records(m_ledger->root.Database());
        std::vector<int> values;
        for (records.Open(sql); !records.IsEOF(); records.MoveNext())
            values.push_back(VariantToLong(records.GetFieldValue(0)));
        return values;
    }

    int Sum(const std::string& condition) {
        return Select("SELECT SUM(Kc) FROM Radek WHERE " + condition)[0];
    }

    static int Number(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }

    void CheckPage(const ClSekce& page) {
        int height = 0;
        int itemTotal = 0;
        int bodyBands = 0;
        std::vector<int> pageTotals;
        for (const auto& section : page) {
            const enSectionKind kind = section->GetKind();
            const std::vector<std::string> texts = TextsOf(*section);
            height += kind == Plain ? 0 : section->GetHeight();
            bodyBands += kind != Plain && kind != PageHeader && kind != PageFooter;
            // Positions run downwards from 0 into the negative, so no object may reach below its
            // section.
            for (const auto& object : section->GetObjects())
                EXPECT_GE(object->Pos().bottom, -section->GetHeight());

            if (kind == Item)
                itemTotal += ReadItem(texts);
            else if (kind == PageHeader || kind == PageFooter)
                pageTotals.push_back(Number(texts[1]));
            else if (kind != Plain)
                CheckTotal(texts[0], Number(texts[1]));
        }
        // The page header stands above the items but must show the same sum as the footer, that of
        // the items on this page.
        EXPECT_THAT(pageTotals, testing::Each(itemTotal));
        ASSERT_FALSE(pageTotals.empty());
        m_pageTotals += pageTotals.back();
        EXPECT_GT(bodyBands, 0);
        // Only a group that is taller than any page may reach into the margin.
        EXPECT_LE(height, (m_height + (m_keepsTogether ? CsPageSetup().dolniOkraj : 0)) * kPrintScale);
    }

    int ReadItem(const std::vector<std::string>& texts) {
        std::istringstream note(texts.back());
        for (std::string word; note >> word;)
            m_printedWords.push_back(word);
        // An item that goes on from the page before has its note alone. Its ID and amount were
        // read with the first piece and must not count again.
        if (texts.size() == 1)
            return 0;
        m_ids.push_back(Number(texts[0]));
        return Number(texts[1]);
    }

    // Group bands print names such as F:a1/b3, where the slash marks the inner group, and the
    // condition compares A and B joined the same way. IFNULL matches the empty text that a null
    // prints. RH and RF have no colon and are compared with the sum of the whole table.
    void CheckTotal(const std::string& name, int total) {
        const char* key = name.find('/') == std::string::npos ? "IFNULL(A, '')" : "IFNULL(A, '') || '/' || B";
        const bool ofGroup = name[1] == ':';
        EXPECT_EQ(total, Sum(ofGroup ? key + (" = '" + name.substr(2) + "'") : "1 = 1")) << name;
        m_footers += name[0] == 'F';
    }

    std::mt19937 m_random;
    int m_rows;
    int m_height = 0;
    bool m_keepsTogether = Pick(3) != 0;
    std::vector<std::string> m_words;
    std::optional<Ledger> m_ledger;

    std::vector<int> m_ids;
    std::vector<std::string> m_printedWords;
    int m_pageTotals = 0;
    int m_footers = 0;
};

// Stops after the first seed that fails, and the trace names it, so the failing ledger can be
// built again from that number.
void CheckSeeds(unsigned first, unsigned last) {
    for (unsigned seed = first; seed <= last && !testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GeneratedLedger(seed).Check();
    }
}

TEST(GeneratedLedgers, PrintEveryRecordOnceAndAgreeWithSql) {
    CheckSeeds(0, 29);
}

TEST(GeneratedLedgersSlow, PrintEveryRecordOnceAndAgreeWithSql) {
    CheckSeeds(30, 199);
}

} // namespace
} // namespace kavina::test
