/*
 * Runs small reports built from named bands and compares what each page prints with a string in
 * which " | " parts the pages. AddBands turns the names into sections of a Ledger, and Check runs
 * a table of such cases on pages 600 high. Further tests look at the finished pages: the sections
 * pushed to the bottom, the pieces of a frame, and long notes cut into pieces that are joined
 * again to show that no word is lost. Sections that no page can hold must make the run throw with
 * the section's caption. In every test the flags, notes and frames are set before Run.
 */
#include "engine/model/section_rules.h"
#include "engine/support/ledger.h"

#include <gmock/gmock.h>

#include <map>

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;
using Flag = bool CsSectionSettings::*;

// Pointers to members let a case list its flags as plain data; AddBands sets each listed one to
// true and leaves the others as the Ledger made them.
constexpr Flag kBefore = &CsSectionSettings::pageBefore;
constexpr Flag kAfter = &CsSectionSettings::pageAfter;
constexpr Flag kBottom = &CsSectionSettings::bottomPrint;
constexpr Flag kTogether = &CsSectionSettings::together;
constexpr Flag kPrevious = &CsSectionSettings::togetherPrev;
constexpr Flag kRepeat = &CsSectionSettings::printOnNextPage;
constexpr Flag kNoHeaders = &CsSectionSettings::notPrintHeaders;
constexpr Flag kHidden = &CsSectionSettings::hidden;

struct Band {
    std::string name;
    std::vector<Flag> flags;
    int height = 100;

    // Not explicit on purpose of the tables: a bare "i" converts to a band without flags, 100
    // high, and {"i", {}, 650} changes only the height.
    Band(const char* called, std::vector<Flag> set = {}, int tall = 100)
        : name(called), flags(std::move(set)), height(tall) {}
};

// Adds the bands in the given order, which is the layout's order, and returns them in that order
// too, so an index into the list of bands is also an index into the result. The sections belong to
// the ledger.
std::vector<CoSekce*> AddBands(Ledger& ledger, const std::vector<Band>& bands) {
    struct Meaning {
        enSectionKind kind;
        const char* text;
        int group = 0;
    };
    // An upper-case H or F belongs to group 1 on Radek.A, a lower-case h or f to group 2 on
    // Radek.B. P prints its record and page number, so "P2/3" is record 2 on page 3. A name that
    // is missing here makes at() throw.
    const std::map<std::string, Meaning> meanings{
        {"RH", {ReportHeader, "RH"}},
        {"PH", {PageHeader, "PH"}},
        {"H", {GroupHeader, "H<:Radek.A:>", 1}},
        {"h", {GroupHeader, "h<:Radek.B:>", 2}},
        {"i", {Item, "<:Radek.ID:>"}},
        {"j", {Item, "j"}},
        {"f", {GroupFooter, "f<:Radek.B:>", 2}},
        {"F", {GroupFooter, "F<:Radek.A:>", 1}},
        {"RF", {ReportFooter, "RF"}},
        {"PF", {PageFooter, "PF"}},
        {"P", {Page, "P<:Radek.ID:>/<:#Strana:>", 6}},
        {"Q", {Page, "Q", 7}},
        {"S", {Sender, "S"}},
        {"A", {Addressee, "A<:Radek.ID:>"}},
    };
    std::vector<CoSekce*> sections;
    for (const Band& band : bands) {
        const Meaning& meaning = meanings.at(band.name);
        sections.push_back(&ledger.Band(meaning.kind, band.height, meaning.text, meaning.group));
        for (const Flag flag : band.flags)
            sections.back()->Settings().*flag = true;
    }
    return sections;
}

/// "w1 w2 …", with a line break after every so many words.
std::string Words(int count, int perParagraph) {
    std::string text;
    // Words(4, 2) gives "w1 w2\nw3 w4": nothing follows the last word. With 1 per paragraph every
    // word has its own line, and with at least as many as the count there is no line break at all.
    for (int word = 1; word <= count; ++word)
        text += 'w' + std::to_string(word) + (word == count ? "" : word % perParagraph ? " " : "\n");
    return text;
}

/// A page holds six bands of the usual height. Group H changes every four rows, and h every two.
struct Case {
    const char* name;
    std::vector<Band> bands;
    int rows;
    const char* pages;
    ReportKind kind = ReportKind::Standard;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Zero rows pass an empty query instead of NumberedRows, which is how a case asks for a
        // report without records.
        Ledger ledger(c.rows ? NumberedRows(c.rows, 4, 2) : "", c.kind);
        ledger.SetPrintableHeight(600);
        AddBands(ledger, c.bands);
        EXPECT_EQ(ledger.Run(), c.pages) << c.name;
    }
}

TEST(BandRun, PrintsEveryRecordWhicheverBandsAreMissing) {
    // Room for the page footer is kept free while records print. In "all", RH PH 1 2 3 PF fills
    // the six places, the next page takes PH 4 5 6 7 PF, and RF needs a third. A report footer
    // placed after the page footer shares its page when there is room, as with 5 rows; with 7 the
    // second page is full, and RF stands alone without a page header. With no rows the other bands
    // print once, with empty values, and the items not at all. Hidden bands take no room, so 9
    // records stay on one page.
    Check({
        {"all", {"RH", "PH", "i", "RF", "PF"}, 7, "RH PH 1 2 3 PF | PH 4 5 6 7 PF | PH RF PF"},
        {"no report header", {"PH", "i", "RF", "PF"}, 5, "PH 1 2 3 4 PF | PH 5 RF PF"},
        {"no page header", {"i", "RF", "PF"}, 6, "1 2 3 4 5 PF | 6 RF PF"},
        {"no page footer", {"RH", "PH", "i", "RF"}, 5, "RH PH 1 2 3 4 | PH 5 RF"},
        {"no report footer", {"PH", "i", "PF"}, 5, "PH 1 2 3 4 PF | PH 5 PF"},
        {"items alone", {"i"}, 7, "1 2 3 4 5 6 | 7"},
        // The layout's order stands, as docs/layouts.md says.
        {"page header first", {"PH", "RH", "i", "RF", "PF"}, 7, "PH RH 1 2 3 PF | PH 4 5 6 7 PF | PH RF PF"},
        {"page footer before the report footer",
         {"RH", "PH", "i", "PF", "RF"},
         5,
         "RH PH 1 2 3 PF | PH 4 5 PF RF"},
        {"report footer after the page footer, on a page of its own",
         {"RH", "PH", "i", "PF", "RF"},
         7,
         "RH PH 1 2 3 PF | PH 4 5 6 7 PF | RF"},
        {"no group footer", {"H", "i"}, 5, "Ha 1 2 3 4 Hb | 5"},
        {"no inner footer", {"H", "h", "i", "F"}, 5, "Ha h1 1 2 h2 3 | 4 Fa Hb h3 5 Fb"},
        {"no group header", {"i", "F", "RF"}, 5, "1 2 3 4 5 Fb | RF"},
        {"no item", {"H", "F"}, 5, "Ha Fa Hb Fb"},
        {"nested", {"H", "h", "i", "f", "F"}, 5, "Ha h1 1 2 f1 h2 | 3 4 f2 Fa Hb h3 | 5 f3 Fb"},
        {"two items", {"i", "j", "RF"}, 2, "1 j 2 j RF"},
        {"no rows", {"RH", "PH", "H", "i", "F", "RF"}, 0, "RH PH H F RF"},
        {"hidden", {"PH", {"i", {kHidden}}, "RF", {"PF", {kHidden}}}, 9, "PH RF"},
    });
}

// A section to be kept with the previous one pulls that one along only after an earlier break: Ha
// 1 2 3 4 fills the first page and Fa goes on alone, but of 12 records the last moves to the third
// page with RF, though it would fit on the second. A group kept together that is taller than a
// page moves once and then runs on past the printable height: records 1 to 7 take 700 of 600,
// unless bottom sections stand in the way.
TEST(PageBreaks, FollowTheFlagsOfTheSections) {
    // Some cases end with a hidden PF because a report footer that comes last in the layout gets
    // no page headers on a page of its own: "PH 1 2 3 4 5 | RF". With anything after it, even a
    // hidden section, the headers print: "PH Hb RF". A break before a section that already heads
    // its page adds no empty page, so after and before together break once. A repeated header
    // prints once where its group opens, also when the group was moved there.
    Check({
        {"before", {"PH", {"h", {kBefore}}, "i", "PF"}, 3, "PH h1 1 2 PF | PH h2 3 PF"},
        {"before, below a title", {"RH", {"h", {kBefore}}, "i"}, 2, "RH | h1 1 2"},
        {"after", {"h", "i", {"f", {kAfter}}}, 3, "h1 1 2 f1 | h2 3 f2"},
        {"after and before", {{"h", {kBefore}}, "i", {"f", {kAfter}}}, 3, "h1 1 2 f1 | h2 3 f2"},
        {"title page", {{"RH", {kAfter}}, "PH", "i", "PF"}, 1, "RH PF | PH 1 PF"},
        {"title fills the page", {{"RH", {}, 450}, "PH", "i", "PF"}, 1, "RH PF | PH 1 PF"},
        {"bottom", {"h", "i", {"f", {kBottom}}, {"RF", {kBottom}}}, 3, "h1 1 2 f1 | h2 3 f2 RF"},
        {"together", {{"H", {kTogether}}, "i"}, 6, "Ha 1 2 3 4 | Hb 5 6"},
        {"together, twice",
         {{"H", {kTogether}}, {"h", {kTogether}, 50}, {"i", {}, 75}},
         5,
         "Ha h1 1 2 h2 3 4 | Hb h3 5"},
        {"with previous",
         {"PH", "H", "i", {"F", {kPrevious}}, {"RF", {kPrevious}}, {"PF", {kHidden}}},
         8,
         "PH Ha 1 2 3 4 | PH Fa Hb 5 6 7 | PH 8 Fb RF"},
        {"with previous starts out blocked", {"H", {"i", {}, 125}, {"F", {kPrevious}}}, 4, "Ha 1 2 3 4 | Fa"},
        {"with previous, after a break",
         {"i", {"RF", {kPrevious}}, {"PF", {kHidden}}},
         12,
         "1 2 3 4 5 6 | 7 8 9 10 11 | 12 RF"},
        {"a group taller than a page moves once", {"RH", {"i", {kTogether}}}, 8, "RH | 1 2 3 4 5 6 7 | 8"},
        {"but does not run off the paper", {{"i", {kTogether}, 450}}, 3, "1 | 2 | 3"},
        {"nor under the bottom sections",
         {"RH", {"i", {kTogether}}, {"PF", {kBottom}}},
         8,
         "RH PF | 1 2 3 4 5 PF | 6 7 8 PF"},
        {"repeated",
         {"PH", {"H", {kRepeat}}, {"i", {}, 150}, "F", "RF", {"PF", {kHidden}}},
         6,
         "PH Ha 1 2 | PH Ha 3 4 Fa | PH Hb 5 6 Fb | PH Hb RF"},
        {"repeated above a pulled item",
         {{"H", {kRepeat}}, {"i", {}, 200}, {"RF", {kPrevious}, 150}, {"PF", {kHidden}}},
         4,
         "Ha 1 2 | Ha 3 | Ha 4 RF"},
        {"repeated, nested",
         {{"H", {kRepeat}}, {"h", {kRepeat}}, {"i", {}, 300}},
         3,
         "Ha h1 1 | Ha h1 2 h2 | Ha h2 3"},
        {"repeated, and moved", {{"H", {kRepeat, kTogether}}, "i"}, 5, "Ha 1 2 3 4 | Hb 5"},
        {"not repeated before it opens", {{"RH", {}, 550}, {"H", {kRepeat}}, "i"}, 1, "RH | Ha 1"},
        {"report footer last", {"PH", "i", "PF", "RF"}, 2, "PH 1 2 PF RF"},
        {"report footer last, on its own page", {"PH", "i", "PF", "RF"}, 4, "PH 1 2 3 4 PF | RF"},
        {"report footer last, without page footers", {"PH", "i", "RF"}, 5, "PH 1 2 3 4 5 | RF"},
        {"report footer last, without page footers or headers",
         {"PH", "i", {"RF", {kNoHeaders}}},
         5,
         "PH 1 2 3 4 5 | RF"},
        {"no headers above the report footer",
         {"PH", "i", {"RF", {kNoHeaders}}, "PF"},
         5,
         "PH 1 2 3 4 PF | 5 RF PF"},
        {"taller than a page", {"RH", "PH", {"i", {}, 650}, "PF"}, 2, "RH PH PF | PH 1 PF | PH 2 PF"},
        {"headers overfill the page",
         {{"PH", {}, 400}, "i", "RF", {"PF", {}, 400}},
         2,
         "PH 1 PF | PH 2 PF | PH RF PF"},
    });
}

// Whatever a page cannot hold must not go off the paper unseen, with its record counted in the totals.
TEST(PageBreaks, RefuseASectionThatNoPageCanHold) {
    const std::string lines = Words(40, 1);
    const struct {
        const char* name;
        std::vector<Band> bands;
        int failing; ///< The section that is named, or -1 when the run succeeds.
        ReportKind kind = ReportKind::Standard;
        // The default is the SQL value, which the loop passes on bare; any other note is put in
        // quotes as a string literal.
        std::string note = "NULL";
    } cases[] = {
        {"a page header taller than the paper", {{"PH", {}, 900}, "i", "PF"}, 0},
        {"headers and footers that leave no room", {{"PH", {}, 450}, "i", {"PF", {}, 450}}, 2},
        {"an item taller than the paper", {"PH", {"i", {}, 900}, "PF"}, 1},
        {"a text kept whole, taller than a page", {"PH", "i", "PF"}, 1, ReportKind::Standard, lines},
        {"a group that ends on the paper", {"RH", {"i", {kTogether}}}, -1},
        {"an item under the bottom sections", {"PH", {"i", {}, 600}, {"PF", {kBottom}}}, 1},
        {"a form sheet taller than the paper", {{"S", {}, 900}, "A"}, 0, ReportKind::Form},
        // Below a tall sender, the address is drawn where it always is, in the bottom right corner.
        {"an envelope's address laid out below the paper", {{"S", {}, 780}, "A"}, -1, ReportKind::Envelope},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ledger ledger(NumberedRows(8, 4, 2, c.note == "NULL" ? c.note : "'" + c.note + "'"), c.kind);
        ledger.SetPrintableHeight(600);
        const std::vector<CoSekce*> sections = AddBands(ledger, c.bands);
        // Each band holds something at its bottom too.
        for (CoSekce* section : sections)
            ledger.layout.AddText(*section, {400, 40 - section->GetHeight(), 600, -section->GetHeight()},
                                  "x");
        // Forty lines that may not be split are taller than a page. The note goes to the second
        // band, which is the item in the one case that has a note.
        if (c.note != "NULL")
            ledger.AddNote(*sections[1]).TextSettings().keepWhole = true;
        if (c.failing < 0) {
            EXPECT_NO_THROW(ledger.Run());
            continue;
        }
        // The error has to name the band that failed, not just any band: the index picks it from
        // the sections in the order of the case's bands.
        const CString caption = sections[c.failing]->Settings().caption.Trimmed();
        EXPECT_THAT([&] { ledger.Run(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                                               "Sekce '" + caption.ToUtf8() + "' se nevejde na stránku")));
    }
}

// The addressee is drawn in the bottom right corner: one taller than the printable area would leave the top
// of the sheet, however little of it is filled.
TEST(PageBreaks, RefuseAnAddresseeThatWouldLeaveTheTopOfTheEnvelope) {
    // Into the top margin it may go.
    const int margin = CsPageSetup().horniOkraj;
    // The limit is exact: 600 of printable height plus the whole top margin still passes, and one
    // unit more throws.
    for (const auto& [height, fails] : {std::pair{600, false}, {600 + margin, false}, {601 + margin, true}}) {
        SCOPED_TRACE(height);
        Ledger ledger(NumberedRows(2, 2, 2), ReportKind::Envelope);
        // The heights above were worked out from a default setup before any ledger existed; this
        // makes sure that the ledger's document uses the same margin.
        ASSERT_EQ(ledger.Document().PageSetup().horniOkraj, margin);
        ledger.SetPrintableHeight(600);
        CoSekce& sender = ledger.Band(Sender, 100, "S");
        CoSekce& addressee = ledger.Band(Addressee, height, "A<:Radek.ID:>");
        ledger.layout.AddText(addressee, {400, 0, 600, -40}, "top");
        ASSERT_EQ(sender.GetHeight(), 100);
        if (!fails) {
            EXPECT_NO_THROW(ledger.Run());
            continue;
        }
        EXPECT_THAT([&] { ledger.Run(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                                               "Sekce '" + addressee.Settings().caption.Trimmed().ToUtf8() +
                                               "' se nevejde na stránku 1")));
    }
}

TEST(BandRun, StartsAFormAnewForEachRecord) {
    constexpr ReportKind kForm = ReportKind::Form;
    // Without a report or group footer each record starts a new page while the page number runs
    // on: with P and Q, record 2 begins on page 3. RF keeps all records together, and f those of
    // its group. Two P bands of one group stay on one page, though 500 and 500 exceed 600. S and A
    // of 400 each break in a form but share the page in an envelope. The PF after the items does
    // not print.
    Check({
        {"pages", {"P", "Q"}, 2, "P1/1 | Q | P2/3 | Q", kForm},
        {"one page in two parts", {{"P", {}, 500}, {"P", {}, 500}}, 2, "P1/1 P1/1 | P2/2 P2/2", kForm},
        {"its first part hidden", {{"P", {kHidden}}, "P"}, 2, "P1/1 | P2/2", kForm},
        {"no rows", {"P"}, 0, "P/1", kForm},
        {"report header first", {"RH", "i", "PF"}, 2, "RH 1 | RH 2", kForm},
        {"a report footer gathers the records", {"RH", "i", "RF"}, 3, "RH 1 2 3 RF", kForm},
        {"a group footer gathers its group", {"h", "i", "f"}, 3, "h1 1 2 f1 | h2 3 f2", kForm},
        {"too tall", {{"S", {}, 400}, {"A", {}, 400}}, 1, "S | A1", kForm},
        {"envelope", {{"S", {}, 400}, {"A", {}, 400}}, 2, "S A1 | S A2", ReportKind::Envelope},
    });
}

TEST(PageBreaks, PushBottomSectionsDownByWholeLayoutUnits) {
    // Four lines make the item grow to a measured height, which need not be a multiple of a layout
    // unit as the designed heights are.
    Ledger ledger(NumberedRows(1, 1, 1, "'a' || char(10) || 'b' || char(10) || 'c' || char(10) || 'd'"));
    ledger.SetPrintableHeight(600);
    ledger.AddNote(*AddBands(ledger, {"i", {"RF", {kBottom}}, {"PF", {kBottom}}})[0]);
    ledger.Run();

    const ClSekce& page = ledger.Page(0);
    // The printable height of 600 is 3000 in print units, five to a layout unit. The layout's
    // bottom is negative, so the sum is what stays unused below the last section.
    const int spare = 3000 + LayoutSections(page, Stacking::Page);
    ASSERT_EQ(page.GetCount(), 4);
    EXPECT_EQ(page[1].GetKind(), Plain);
    // The plain section between the item and RF fills the page in steps of 5. An item of 1203,
    // say, and two footers of 500 leave 797: the filler takes 795, 2 are spare, and RF starts at
    // -1998, which is -2000 + 2.
    EXPECT_EQ(spare, (3000 - page[0].GetHeight()) % 5);
    EXPECT_EQ(page[2].GetOrigin().y, -2000 + spare);
}

TEST(PageBreaks, CarryAFrameOverEveryPageThatItCrosses) {
    Ledger ledger(NumberedRows(9));
    ledger.SetPrintableHeight(600);
    const auto sections = AddBands(ledger, {"PH", "H", "i", "F", "PF"});
    // The frame starts 10 below the top of H and ends 30 below the top of F, so on the pages it
    // crosses it has to be cut into pieces.
    ledger.layout.AddFrame(*sections[1], {0, -10, 500, -30}, sections[3]).End().bottom = -30;
    ASSERT_EQ(ledger.Run(), "PH Ha 1 2 3 PF | PH 4 5 6 7 PF | PH 8 9 Fa PF");

    std::vector<std::tuple<int, int, bool, bool>> pieces;
    for (int index = 0; index < 3; ++index) {
        // Each piece hangs on the section after the page header, as its last object, whichever
        // band that is on the page: Ha, 4 or 8.
        const auto& frame = dynamic_cast<const CoRamec&>(ledger.Page(index)[1].GetObjects().GetTail());
        pieces.emplace_back(frame.Pos().top, frame.Pos().bottom, frame.Edges().top, frame.Edges().bottom);
    }
    // In print units the first piece starts at 10 * 5 = 50 and runs through Ha and three items, 4
    // * 500 = 2000. The second covers four items. The third ends in Fa, at 2 * 500 + 30 * 5 =
    // 1150. Only the first has a top edge and only the last a bottom edge, so the pieces read as
    // one frame.
    EXPECT_THAT(pieces, ElementsAre(std::tuple(-50, -2000, true, false), std::tuple(0, -2000, false, false),
                                    std::tuple(0, -1150, false, true)));
}

// Takes the last text of each section of the kind, so the note has to be the last text added to
// its band, and a section without any text must not occur.
std::vector<std::string> NotePieces(Ledger& ledger, enSectionKind kind) {
    std::vector<std::string> pieces;
    for (int index = 0; index < ledger.Document().Pages().GetCount(); ++index)
        for (const auto& section : ledger.Page(index))
            if (section->GetKind() == kind)
                pieces.push_back(TextsOf(*section).back());
    return pieces;
}

// A split drops the line break or space at which it cuts; the separator puts it back, so that the
// result can be compared with the whole text.
std::string Joined(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (const std::string& piece : pieces)
        text += text.empty() ? piece : separator + piece;
    return text;
}

TEST(TextSplits, LoseNoWord) {
    const struct {
        const char* name;
        std::vector<Band> bands;
        int perParagraph;
        // The character lost at each cut: a line break between paragraphs, a space when a single
        // paragraph has to be cut between its words.
        char joint;
        int noteBand = 2;
    } cases[] = {
        {"between paragraphs", {"RH", "PH", "i", "PF"}, 7, '\n'},
        {"a paragraph taller than a page", {"RH", "PH", "i", "PF"}, 1000, ' '},
        {"a band designed taller than a page", {"RH", "PH", {"i", {}, 700}}, 7, '\n'},
        {"in a group", {{"RH", {kTogether}, 350}, {"H", {kTogether}}, "i", "PF"}, 1000, ' '},
        {"in the first report header", {"RH", "i"}, 7, '\n', 0},
    };
    for (const auto& c : cases) {
        const std::string words = Words(400, c.perParagraph);
        Ledger ledger(NumberedRows(1, 1, 1, "'" + words + "'"));
        ledger.SetPrintableHeight(600);
        CoSekce& section = *AddBands(ledger, c.bands)[c.noteBand];
        const CoText& note = ledger.AddNote(section);
        ledger.Run();

        const auto pieces = NotePieces(ledger, section.GetKind());
        // Without several pieces the comparison below would pass even if nothing were ever split.
        EXPECT_GT(pieces.size(), 3u) << c.name;
        EXPECT_EQ(Joined(pieces, c.joint), words) << c.name;
        // The layout's own text must come out of the run with no trace of the last cut, or the
        // next run would start from the middle.
        EXPECT_EQ(note.Split(), CsTextSplit()) << c.name;
    }
}

/// The numbers of the words "w1", "w2"… in the order of the pieces.
std::vector<int> WordNumbers(const std::vector<std::string>& pieces) {
    std::vector<int> numbers;
    for (const std::string& piece : pieces)
        for (std::size_t at = 0; (at = piece.find('w', at)) != std::string::npos;)
            numbers.push_back(std::stoi(piece.substr(++at)));
    return numbers;
}

// Later pages cut a text from the whole that the first one evaluated, and measure only what they need: they
// must cut where the whole text would be cut, and lose no word.
TEST(TextSplits, ALongTextIsCutAsIfEvaluatedAgainOnEveryPage) {
    // Short paragraphs, one paragraph of 5000 words, thousands of blank lines and short paragraphs
    // again: each calls for a different kind of cut.
    std::string text = Words(3000, 7) + '\n' + Words(5000, 5000) + std::string(3000, '\n') + Words(3000, 5);
    // Adds two blank lines at the first line break after every 4000 characters or so. The search
    // starts beyond the inserted ones, so the loop ends.
    for (std::size_t at = 0; (at = text.find('\n', at + 4000)) != std::string::npos;)
        text.insert(at, "\n\n");
    std::string markup = "<b>" + Words(3000, 7) + "</b><i>" + Words(5000, 5000) + "</i>" +
                         std::string(1000, '\n') + Words(3000, 5);
    for (std::size_t at = 0; (at = markup.find('\n', at)) != std::string::npos;)
        markup.replace(at, 1, "<br>");
    std::vector<int> words;
    for (const int count : {3000, 5000, 3000})
        for (int word = 1; word <= count; ++word)
            words.push_back(word);

    const auto piecesOf = [&](const std::string& note, bool formatted, int height) {
        Ledger ledger(NumberedRows(1, 1, 1, "'" + note + "'"));
        ledger.SetPrintableHeight(height);
        ledger.AddNote(*AddBands(ledger, {"RH", "PH", "i", "PF"})[2]).TextSettings().formatted = formatted;
        ledger.Run();
        return NotePieces(ledger, Item);
    };
    // A page of the second height holds more than the first piece that a page measures.
    for (const int height : {600, 8000}) {
        const std::vector<std::string> plain = piecesOf(text, false, height);
        EXPECT_GT(plain.size(), 6u) << height;
        // The text has no tags, so reading it as formatted must not move a single cut.
        EXPECT_EQ(plain, piecesOf(text, true, height)) << height;
        EXPECT_TRUE(plain.back().ends_with("w3000")) << plain.back();

        const std::vector<std::string> styled = piecesOf(markup, true, height);
        EXPECT_GT(styled.size(), 6u) << height;
        EXPECT_TRUE(styled.front().starts_with("<b>w1 w2")) << styled.front().substr(0, 20);
        // Pieces of formatted text carry their own tags and cannot be joined and compared as they
        // are; the word numbers still show a lost, doubled or swapped word.
        EXPECT_EQ(WordNumbers(styled), words) << height;
    }
}

TEST(TextSplits, HappenOnlyWhereTheyMay) {
    const std::string lines = Words(10, 1);
    const std::string paragraph = Words(70, 1000);
    const struct {
        const char* name;
        std::string note;
        Band item;
        bool keepWhole;
        std::size_t pieces;
    } cases[] = {
        {"lines", lines, "i", false, 2},
        {"a paragraph that fits the next page", paragraph, "i", false, 1},
        {"kept whole", lines, "i", true, 1},
        {"less room than designed", lines, {"i", {}, 200}, false, 1},
        {"a page of its own", lines, {"i", {kBefore}}, false, 1},
    };
    // RH takes 400 of the 600, which leaves 200 on the first page. Ten separate lines are split
    // there, but one paragraph that fits on the next page moves as a whole, as does a note kept
    // whole or a band that starts a new page.
    for (const auto& c : cases) {
        Ledger ledger(NumberedRows(1, 1, 1, "'" + c.note + "'"));
        ledger.SetPrintableHeight(600);
        ledger.AddNote(*AddBands(ledger, {{"RH", {}, 400}, c.item})[1]).TextSettings().keepWhole =
            c.keepWhole;
        ledger.Run();
        const auto pieces = NotePieces(ledger, Item);
        // Two pages come out either way, so only the number of pieces tells a split from a move.
        EXPECT_EQ(ledger.Document().Pages().GetCount(), 2) << c.name;
        EXPECT_EQ(pieces.size(), c.pieces) << c.name;
        EXPECT_EQ(Joined(pieces, '\n'), c.note) << c.name;
        // A continuation holds only the growing text.
        EXPECT_EQ(ledger.Page(1)[0].GetObjects().GetCount(), c.pieces == 2 ? 1 : 2) << c.name;
    }
}

TEST(TextSplits, AFormPrintsOnlyWhatFits) {
    const std::string lines = Words(40, 1);
    Ledger ledger(NumberedRows(2, 1, 1, "'" + lines + "'"), ReportKind::Form);
    ledger.SetPrintableHeight(600);
    ledger.AddNote(*AddBands(ledger, {"S", "A"})[1]);
    ledger.Run();

    const auto pieces = NotePieces(ledger, Addressee);
    EXPECT_EQ(ledger.Document().Pages().GetCount(), 2);
    ASSERT_EQ(pieces.size(), 2u);
    // The second record's note starts again at w1 and not where the first one stopped. The added
    // line break demands a cut after a complete line: a piece that ended in "w1" out of "w12"
    // would not match. It also fails if all forty lines were printed, as no line break follows the
    // last.
    EXPECT_TRUE(lines.starts_with(pieces[1] + '\n') && pieces[1].starts_with("w1\nw2\n")) << pieces[1];
}

} // namespace
} // namespace kavina::test
