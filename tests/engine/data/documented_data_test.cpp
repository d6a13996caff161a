#include "engine/run/printing.h"
#include "engine/support/ledger.h"
#include "support/doc_blocks.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

// The invoices FA, their items FApol with the code Kod of a stock card in SKz, and the customers AD.
constexpr const char* kTables = R"(
CREATE TABLE FA (ID INTEGER PRIMARY KEY, Cislo VARCHAR(10), RefAD INTEGER);
CREATE TABLE FApol (ID INTEGER PRIMARY KEY, RefAg INTEGER, Kod VARCHAR(10), Kc CURRENCY REAL);
CREATE TABLE AD (ID INTEGER PRIMARY KEY, Nazev VARCHAR(40));
CREATE TABLE SKz (IDS VARCHAR(10), Nazev VARCHAR(40));
INSERT INTO FA VALUES (1, 'FV-3', 1), (2, 'FV-0', 0), (3, 'FV-1', 2);
INSERT INTO FApol VALUES (2, 1, 'K2', 5), (1, 1, 'K1', 10), (3, 2, 'K2', 9), (4, 3, 'K1', 7);
INSERT INTO AD VALUES (1, 'Alfa'), (2, 'Beta');
INSERT INTO SKz VALUES ('K1', 'Káva'), ('K2', 'Čaj');
)";

constexpr const char* kPage = "docs/databases.md";

/// Runs the layout that shows each item with its invoice, customer and stock card.
std::string RunLayout(ReportRoot& root, LayoutBuilder& layout, const CString& recordId) {
    const auto document = root.OpenForRun(layout.Document(), recordId);
    const CsPrinting printing(*document, CsPrintMode{});
    if (!FillPages(*document))
        throw std::runtime_error("The run failed");
    return Outline(*document);
}

TEST(DocumentedData, TheLinksOfReportCfgAndTheStatementOfADatFileFillALayout) {
    ReportRoot root(kTables, DocBlockText(kPage, "ini", "[REPORTS]"));
    LayoutBuilder layout(root, "Rep0");
    layout.AddText(layout.AddSection(enSectionKind::Item, 50), {0, 0, 1000, -40},
                   "<:FA.Cislo:> <:AD.Nazev:> <:SKz.Nazev:> <:FApol.Kc:>");

    EXPECT_EQ(RunLayout(root, layout, "1"), "FV-3 Alfa Káva 10 FV-3 Alfa Čaj 5");

    // The statement takes the invoices with a customer, sorted by number. Without a record of the host's,
    // the items are those of the first.
    WriteBytes(root.Tisk("layout.dat"), DocBlockText(kPage, "xml"));
    EXPECT_EQ(RunLayout(root, layout, ""), "FV-1 Beta Káva 7");
}

} // namespace
} // namespace kavina::test
