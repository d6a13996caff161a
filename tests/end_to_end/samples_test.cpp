/*
 * Exports the sample reports to PDF and reads the files back as text, word boxes, pictures and
 * scanned codes. What they must hold is either written out in the test or asked of the sample
 * database by SQL that prints amounts in the reports' own format, so that whole lines can be
 * compared. A test that needs other data changes the database first and exports afterwards. Each
 * test has a root of its own, so such changes don't reach the others.
 */
#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/scanner.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <numeric>
#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace Qt::StringLiterals;

/// SQL for an amount as the samples print it.
std::string Money(const std::string& amount) {
    // Rounded before the cast, since 100 times a fraction may fall just short of a whole number
    // and the cast would cut it down. 1864 becomes 186400, then "1 864" and ",00". The amount must
    // not be negative, as the remainder would carry a minus of its own.
    const std::string hellers = "CAST(round((" + amount + ") * 100) AS INTEGER)";
    return "replace(printf('%,d', " + hellers + " / 100), ',', ' ') || printf(',%02d', " + hellers +
           " % 100)";
}

// Nothing is put between the pages, so a search by lines needs each page to end with a line break.
std::string Join(const std::vector<std::string>& pages) {
    return std::accumulate(pages.begin(), pages.end(), std::string());
}

/// The lines that match, trimmed.
std::vector<std::string> Lines(const std::string& text, const QString& pattern) {
    std::vector<std::string> found;
    for (const QString& line : QString::fromStdString(text).split(u'\n').filter(QRegularExpression(pattern)))
        found.push_back(line.trimmed().toStdString());
    return found;
}

/// The sum of all amounts in those lines, in hellers.
long long SumAmounts(const std::vector<std::string>& lines) {
    // One to three digits, groups of three after a space, then a comma and two digits; the
    // look-behind keeps a match from starting inside a longer number. "1 864,00" loses its space
    // and comma and counts as 186400. A minus sign is not part of the match.
    const QRegularExpression amount(uR"((?<!\d)\d{1,3}( \d{3})*,\d\d)"_s);
    long long sum = 0;
    for (const std::string& line : lines)
        for (const QRegularExpressionMatch& match : amount.globalMatch(QString::fromStdString(line)))
            sum += match.captured().remove(u' ').remove(u',').toLongLong();
    return sum;
}

// The date at the start tells a posting from headings and totals.
const QString kPosting = uR"(^ ?\d\d\.\d\d\.2025 )"_s;
/// In the list of `pdfimages`; a picture's transparency has a line of its own.
const QString kPicture = uR"(^ *\d+ +\d+ image )"_s;

class Samples : public Test {
protected:
    SampleRoot root;
};

TEST_F(Samples, InvoiceSaysAllThatTheLawAsks) {
    const std::string pdf = root.Export("invoice");
    ExpectSoundPdf(pdf);
    const std::vector<std::string> pages = PdfPageLines(pdf);
    ASSERT_THAT(pages, SizeIs(1));

    // Whole rows, so that the figures are checked together: 10 * 186,40 is 1 864,00, 12 % of it is
    // 223,68, in all 2 087,68. The two rates add up to 33 159,21, and the rounding of -0,21 gives
    // 33 159,00.
    for (const char* text :
         {"FV-2025-0142", "Pražírna Šťastné zrno s.r.o.", "DIČ: CZ12345679", "Kavárna U Žluté růže s.r.o.",
          "Datum zdanitelného plnění 13.11.2025", "10 ks 186,40 1 864,00 12 % 223,68 2 087,68",
          "3,5 hod 850,00", "seřízení mlýnku", "12 % 19 891,00 2 386,92 22 277,92",
          "21 % 8 992,80 1 888,49 10 881,29", "Součet 28 883,80 4 275,41 33 159,21", "Zaokrouhlení -0,21",
          "33 159,00 Kč", "Třicettřitisíc stopadesátdevět korun", "Strana 1"})
        EXPECT_THAT(pages[0], HasSubstr(text));
    EXPECT_THAT(pages[0], Not(HasSubstr("!!")));
}

TEST_F(Samples, InvoiceHasItsPicturesAndCodesThatScan) {
    // A value whose field holds nothing is left out of the payment, which is still made.
    root.Query("UPDATE Faktury SET KcCelkem = 23718.32, KcZaokr = 0, KonstSym = NULL WHERE ID = 2");
    const std::string pdf = root.Export("invoice", {"--id", "2"});
    EXPECT_THAT(Lines(OutputOf({"pdfimages", "-list", pdf}), kPicture), SizeIs(2));
    const std::string picture = root.Output() / "invoice.png";
    ASSERT_TRUE(RenderPdfPage(pdf).save(QString::fromStdString(picture)));
    // The order counts too: the bar code comes before the payment code. The amount and the missing
    // X-KS follow from the update above.
    EXPECT_THAT(ScanCodes(picture),
                ElementsAre("CODE-128:FV-2025-0143",
                            AllOf(StartsWith("QR-Code:SPD*1.0*"), HasSubstr("*ACC:CZ2099000000001234567899*"),
                                  HasSubstr("*AM:23718.32*"), HasSubstr("*DT:20251201*"),
                                  HasSubstr("*X-VS:20250143*"), Not(HasSubstr("X-KS")))));
}

/// In points from the page's corner, `pos` of a box in the invoice's report header.
QRectF FromLayout(int left, int top, int right, int bottom) {
    // The layout counts in tenths of a millimetre from inside the margins, 254 to the inch, and
    // its heights fall below zero down the page. So left 920 is (150 + 920) / 3.528 = 303.3
    // points, and top -245 is (150 + 245) / 3.528 = 112.0.
    constexpr int kMargin = 150;
    constexpr double kPoint = 254 / 72.0;
    return QRectF(QPointF((kMargin + left) / kPoint, (kMargin - top) / kPoint),
                  QPointF((kMargin + right) / kPoint, (kMargin - bottom) / kPoint));
}

/// The words of `text`, each found once on the page within `column`, as one box; empty when one is missing.
QRectF WordsBox(const std::vector<PdfWord>& words, const std::string& text, const QRectF& column) {
    QRectF box;
    std::istringstream wanted(text);
    for (std::string part; wanted >> part;) {
        // Only the column's left and right count, with a point to spare on each side. The first
        // word that fits is taken, so a word must not repeat in the column.
        const auto found = std::ranges::find_if(words, [&](const PdfWord& word) {
            return word.text == part && word.left >= column.left() - 1 && word.right <= column.right() + 1;
        });
        if (found == words.end())
            return {};
        box |= QRectF(QPointF(found->left, found->top), QPointF(found->right, found->bottom));
    }
    return box;
}

// A customer with a long name and street, and sixty items: the name and the street wrap inside their boxes,
// one under the other; every page has the table's header and an item under it; the totals stay together
// with the last item.
TEST_F(Samples, InvoiceHoldsALongCustomerAndSixtyItems) {
    const std::string name = "Společenství vlastníků jednotek Nábřeží Kapitána Jaroše 1925";
    const std::string street = "Bubenské nábřeží 1925/17, budova C, vchod z ulice Dukelských hrdinů";
    // The recursion goes on while i is under 58, which adds 58 items to the two of the invoice.
    // The texts are pasted into the SQL, so they must hold no apostrophe.
    root.Query("UPDATE Odberatele SET Firma = '" + name + "', Ulice = '" + street +
               "' WHERE ID = 2; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 58) "
               "INSERT INTO FakturyPol (RefFaktura, SText, Mnozstvi, MJ, KcJedn, ProcentoDPH, Kc, KcDPH) "
               "SELECT 2, 'Položka číslo ' || i, 1, 'ks', 10, 21, 10, 2.1 FROM n;");
    const std::string pdf = root.Export("invoice", {"--id", "2"});

    const QRectF frame = FromLayout(920, -245, 1800, -675);
    // The text column inside the frame. A word that ran out of it would not be found, and its box
    // would be empty.
    const QRectF column = FromLayout(960, -245, 1770, -675);
    const std::vector<PdfWord> first = PdfWords(pdf, 1);
    const QRectF named = WordsBox(first, name, column);
    const QRectF contact = WordsBox(first, "Šárka Němečková", column);
    const QRectF streetBox = WordsBox(first, street, column);
    const QRectF town = WordsBox(first, "379 01 Třeboň", column);
    const QRectF numbers = WordsBox(first, "IČO: 11223341 DIČ: CZ11223341", column);
    for (const QRectF& box : {named, contact, streetBox, town, numbers})
        ASSERT_FALSE(box.isEmpty());
    // The boxes of two lines of one text touch.
    constexpr double kLine = 10;
    constexpr double kTouch = 0.1;
    EXPECT_GT(named.height(), 1.5 * kLine) << "the name wraps";
    EXPECT_GT(streetBox.height(), 1.5 * kLine) << "the street wraps";
    EXPECT_LE(named.bottom(), contact.top());
    EXPECT_LE(contact.bottom(), streetBox.top() + kTouch);
    EXPECT_LE(streetBox.bottom(), town.top() + kTouch);
    EXPECT_LE(town.bottom(), numbers.top());
    EXPECT_LE(numbers.bottom(), frame.bottom());

    const std::vector<std::string> pages = PdfPageLines(pdf);
    ASSERT_GE(pages.size(), 2);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const std::size_t header = pages[page].find("Označení dodávky");
        ASSERT_NE(header, std::string::npos);
        EXPECT_THAT(pages[page].substr(header), ContainsRegex(" (ks|kg|km) "));
        // The totals must be on the last page and on no other. As that page too needs an item
        // under its header, they can't stand there alone.
        const bool last = page + 1 == pages.size();
        for (const char* total : {"REKAPITULACE DPH", "Celkem k úhradě", "Razítko a podpis"})
            EXPECT_EQ(pages[page].find(total) != std::string::npos, last) << total;
    }
    // The quantity after the number keeps item 5 from being found in item 58.
    for (int item = 1; item <= 58; ++item)
        EXPECT_THAT(Join(pages), HasSubstr("Položka číslo " + std::to_string(item) + " 1 ks")) << item;
}

TEST_F(Samples, LedgerHasEveryPostingAndTotal) {
    const std::string pdf = root.Export("ledger");
    const std::vector<std::string> pages = PdfPageLines(pdf);
    ASSERT_GT(pages.size(), 10u);
    const std::string text = Join(pages);

    // Both lists are in order, so a posting that is missing, doubled or misplaced fails. A line
    // prints a single amount, hence the sum of both columns.
    EXPECT_EQ(
        Lines(text, kPosting),
        root.Query("SELECT strftime('%d.%m.%Y ', Datum) || Doklad || ' ' || SText || ' ' || Protiucet || "
                   "' ' || " +
                   Money("KcMD + KcDal") + " FROM HlavniKniha ORDER BY Ucet, Datum, Doklad"));
    const std::string sums = Money("sum(KcMD)") + " || ' ' || " + Money("sum(KcDal)") + " FROM HlavniKniha";
    EXPECT_EQ(Lines(text, u"Obrat účtu"_s),
              root.Query("SELECT 'Obrat účtu ' || Ucet || ' ' || " + sums + " GROUP BY Ucet ORDER BY Ucet"));
    EXPECT_EQ(Lines(text, u"Obraty celkem"_s), root.Query("SELECT 'Obraty celkem ' || " + sums));

    for (std::size_t index = 0; index < pages.size(); ++index) {
        const std::string& page = pages[index];
        // The line break keeps "Strana 1" from matching "Strana 12".
        EXPECT_THAT(page, HasSubstr("Strana " + std::to_string(index + 1) + '\n'));
        EXPECT_EQ(SumAmounts(Lines(page, u"Obrat strany"_s)), SumAmounts(Lines(page, kPosting))) << page;
    }

    // The logo of every page is one object.
    std::set<QString> logos;
    // With the spaces squeezed, field 10, counted from 0, is the object's number. The set keeps
    // each number once, so one logo shared by all pages leaves one entry.
    for (const std::string& line : Lines(OutputOf({"pdfimages", "-list", pdf}), kPicture))
        logos.insert(QString::fromStdString(line).simplified().section(u' ', 10, 10));
    EXPECT_THAT(logos, SizeIs(1));
}

TEST_F(Samples, LabelsAndEnvelopesAddressEveryCustomer) {
    const std::string labels = Join(PdfPageLines(root.Export("labels")));
    const std::vector<std::string> envelopes = PdfPageLines(root.Export("envelope"));
    const std::vector<std::string> customers = root.Query("SELECT Firma FROM Odberatele ORDER BY ID");
    // Must hold before the loop, which pairs page and customer by index; the envelopes come in the
    // order of the IDs.
    ASSERT_EQ(envelopes.size(), customers.size());
    for (std::size_t index = 0; index < customers.size(); ++index) {
        EXPECT_THAT(labels, HasSubstr(customers[index]));
        EXPECT_THAT(envelopes[index], HasSubstr(customers[index]));
    }
    // Reads the file that the export above has written. 220 x 110 mm is 623.6 x 311.8 points.
    EXPECT_THAT(OutputOf({"pdfinfo", root.Output() / "envelope.pdf"}),
                ContainsRegex("Page size: +62[34][.0-9]* x 31[12]"));
}

TEST_F(Samples, SalesChartsShowTheMonthsAndTheQuartersShares) {
    const std::vector<std::string> pages = PdfPageLines(root.Export("sales"));
    ASSERT_THAT(pages, SizeIs(1));
    EXPECT_THAT(pages[0], HasSubstr("led úno bře dub kvě čvn čvc srp zář říj lis pro"));
    for (
        const std::string& share : root.Query(
            "SELECT printf('%.0f%%', 100 * sum(Kc) / (SELECT sum(Kc) FROM Trzby)) FROM Trzby GROUP BY Ctvrtleti"))
        EXPECT_THAT(pages[0], HasSubstr(share));
}

TEST_F(Samples, ComeOutAlikeFromSqliteAndPostgresql) {
    const TestDatabase server(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")));
    const std::pair<const char*, std::vector<std::string>> cases[] = {{"ledger", {}},
                                                                      {"invoice", {"--id", "1"}}};
    for (const auto& [name, options] : cases) {
        // The lines are read at once, before the second export, which goes by the same name.
        const std::vector<std::string> fromFile = PdfPageLines(root.Export(name, options));
        std::vector<std::string> onServer = options;
        onServer.insert(onServer.end(), {"--database", "odbc:" + server.Name()});
        EXPECT_EQ(PdfPageLines(root.Export(name, onServer)), fromFile);
    }
}

} // namespace
} // namespace kavina
