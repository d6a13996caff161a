#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/scanner.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <numeric>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace Qt::StringLiterals;

/// SQL for an amount as the samples print it.
std::string Money(const std::string& amount) {
    const std::string hellers = "CAST(round((" + amount + ") * 100) AS INTEGER)";
    return "replace(printf('%,d', " + hellers + " / 100), ',', ' ') || printf(',%02d', " + hellers +
           " % 100)";
}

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
    const QRegularExpression amount(uR"((?<!\d)\d{1,3}( \d{3})*,\d\d)"_s);
    long long sum = 0;
    for (const std::string& line : lines)
        for (const QRegularExpressionMatch& match : amount.globalMatch(QString::fromStdString(line)))
            sum += match.captured().remove(u' ').remove(u',').toLongLong();
    return sum;
}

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
    root.Query("UPDATE Faktury SET KcCelkem = 23718.32, KcZaokr = 0 WHERE ID = 2");
    const std::string pdf = root.Export("invoice", {"--id", "2"});
    EXPECT_THAT(Lines(OutputOf({"pdfimages", "-list", pdf}), kPicture), SizeIs(2));
    const std::string picture = root.Output() / "invoice.png";
    ASSERT_TRUE(RenderPdfPage(pdf).save(QString::fromStdString(picture)));
    EXPECT_THAT(ScanCodes(picture),
                ElementsAre("CODE-128:FV-2025-0143",
                            AllOf(StartsWith("QR-Code:SPD*1.0*"), HasSubstr("*ACC:CZ2099000000001234567899*"),
                                  HasSubstr("*AM:23718.32*"), HasSubstr("*DT:20251201*"),
                                  HasSubstr("*X-VS:20250143*"))));
}

TEST_F(Samples, LedgerHasEveryPostingAndTotal) {
    const std::string pdf = root.Export("ledger");
    const std::vector<std::string> pages = PdfPageLines(pdf);
    ASSERT_GT(pages.size(), 10u);
    const std::string text = Join(pages);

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
        EXPECT_THAT(page, HasSubstr("Strana " + std::to_string(index + 1) + '\n'));
        EXPECT_EQ(SumAmounts(Lines(page, u"Obrat strany"_s)), SumAmounts(Lines(page, kPosting))) << page;
    }

    // The logo of every page is one object.
    std::set<QString> logos;
    for (const std::string& line : Lines(OutputOf({"pdfimages", "-list", pdf}), kPicture))
        logos.insert(QString::fromStdString(line).simplified().section(u' ', 10, 10));
    EXPECT_THAT(logos, SizeIs(1));
}

TEST_F(Samples, LabelsAndEnvelopesAddressEveryCustomer) {
    const std::string labels = Join(PdfPageLines(root.Export("labels")));
    const std::vector<std::string> envelopes = PdfPageLines(root.Export("envelope"));
    const std::vector<std::string> customers = root.Query("SELECT Firma FROM Odberatele ORDER BY ID");
    ASSERT_EQ(envelopes.size(), customers.size());
    for (std::size_t index = 0; index < customers.size(); ++index) {
        EXPECT_THAT(labels, HasSubstr(customers[index]));
        EXPECT_THAT(envelopes[index], HasSubstr(customers[index]));
    }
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
    for (const char* name : {"ledger", "invoice"}) {
        const std::vector<std::string> fromFile = PdfPageLines(root.Export(name, {"--id", "1"}));
        EXPECT_EQ(PdfPageLines(root.Export(name, {"--id", "1", "--database", "odbc:" + server.Name()})),
                  fromFile);
    }
}

} // namespace
} // namespace kavina
