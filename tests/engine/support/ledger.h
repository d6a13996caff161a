#pragma once

#include "engine/run/page_store.h"
#include "engine/run/printing.h"
#include "engine/support/layout_builder.h"
#include "platform/support/prompts.h"

namespace kavina::test {

/// A report on the table Radek(ID, A, B, Kc, Pozn), to be laid out and run. A and B are texts to group by.
///
///     Ledger ledger(NumberedRows(5));
///     ledger.Band(enSectionKind::Item, 100, "i<:Radek.ID:>");
///     EXPECT_EQ(ledger.Run(), "i1 i2 i3 i4 i5");
class Ledger {
public:
    /// `rows` is what follows "INSERT INTO Radek"; it may be empty.
    explicit Ledger(const std::string& rows, ReportKind kind = ReportKind::Standard);

    ReportRoot root;
    RecordedPrompts prompts;
    LayoutBuilder layout;

    CRpDoc& Document() { return layout.Document(); }
    /// In layout units.
    void SetPrintableHeight(int height);

    /// A section at the end, named on the pages by its first text. A header of group 1 goes by A, else by B.
    CoSekce& Band(enSectionKind kind, int height, const CString& name, int groupId = 0);
    /// A text that grows with Pozn.
    CoText& AddNote(CoSekce& section);
    /// In a page header or footer it restarts on every page.
    CoField& AddSum(CoSekce& section, const CString& key = "Radek.Kc", enSumType type = enSumType::Sum);

    /// Fills the pages, which then stay, and gives their `Outline`. Throws when the run fails.
    std::string Run();
    ClSekce& Page(int index) { return Document().Pages().GetPage(index); }

private:
    std::optional<CsPrinting> m_printing;
};

/// Rows 1 to `count` with Kc = ID. A is "a", "b"… for each `perA` rows, and B "1", "2"… for each `perB`.
std::string NumberedRows(int count, int perA = 1000, int perB = 1000, const std::string& note = "NULL");

/// What the section's texts show, in UTF-8.
std::vector<std::string> TextsOf(const CoSekce& section);

/// Every band of a printing document by its texts: "PH i1=10 | PH i2=20". Empty texts and bands are left out.
std::string Outline(CRpDoc& document);

} // namespace kavina::test
