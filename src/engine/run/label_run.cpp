/*
 * Prints a label for each record and copy into a grid, sheet by sheet. The constructor works out
 * the grid and refuses one that is too large; after that a running cell number gives each label
 * its column and row. A row is one section that its labels share, so a sheet gets its rows before
 * any label is printed. A sheet is checked against the paper when the next one starts or the
 * records end.
 */
#include "engine/run/label_run.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/run/page_breaks.h"
#include "engine/run/page_store.h"
#include "engine/run/record_cursor.h"
#include "engine/run/run_progress.h"
#include "engine/run/section_printer.h"
#include "objects/persistence.h"

namespace kavina {
namespace {

/// 200 m. No sum of coordinates on a smaller sheet overflows.
constexpr std::int64_t kLargestSheet = 10'000'000;

class CsLabelRun {
public:
    CsLabelRun(CRpDoc& document, CsRunProgress& progress);

    void Fill();

private:
    void PrintLabel();
    void StartSheet();
    void FinishSheet();

    CRpDoc& m_document;
    CsRunProgress& m_progress;
    const CsPageSetup m_setup;
    const CoSekce& m_label;
    const int m_columns;
    const int m_rows;
    const int m_pitch; ///< From one column to the next.
    CsSectionPrinter m_printer;

    ClSekce* m_sheet = nullptr;
    std::vector<CoSekce*> m_rowSections; ///< Of the last sheet.
    std::int64_t m_cell = 0;             ///< The next one on it, in the order of filling.
};

CsLabelRun::CsLabelRun(CRpDoc& document, CsRunProgress& progress)
    : m_document(document), m_progress(progress), m_setup(document.PageSetup()),
      m_label(document.Layout().Sections().GetHead()), m_columns(std::max(m_setup.stitX, 1)),
      m_rows(std::max(m_setup.stitY, 1)), m_pitch(m_label.Pos().right * kPrintScale + m_setup.stitMezerH),
      m_printer(document) {
    const std::int64_t rowPitch = m_label.GetHeight() * kPrintScale + m_setup.stitMezerV;
    // Multiplied in 64 bits, so that a huge number of columns or rows is refused here rather than
    // wrapping round.
    if (std::abs(std::int64_t{m_pitch}) * m_columns > kLargestSheet ||
        std::abs(rowPitch) * m_rows > kLargestSheet)
        throw CsMalformedLayout(u8"Sestava má neplatné rozměry stránky.");
    // With 3 columns and 8 rows, 5 leaves the first four cells empty; a number outside 1 to 24
    // starts at the first cell.
    if (m_setup.stitPrvni >= 1 && m_setup.stitPrvni <= std::int64_t{m_columns} * m_rows)
        m_cell = m_setup.stitPrvni - 1;
}

void CsLabelRun::Fill() {
    CsRecordCursor cursor(m_document);
    m_document.Run().noRecords = !cursor.HasData();
    if (cursor.HasData() && !m_document.IsHostRun())
        cursor.ReportEmptyTables();
    StartSheet();
    if (cursor.HasData()) {
        do {
            for (int copy = 0; copy < std::max(m_setup.kopie, 1); ++copy)
                PrintLabel();
        } while (cursor.MoveNext());
    }
    FinishSheet();
}

void CsLabelRun::PrintLabel() {
    m_progress.Pump();
    // Turned only when another label needs it, so that a last sheet which is exactly full gets no
    // empty one after it.
    if (m_cell == std::int64_t{m_columns} * m_rows) {
        StartSheet();
        m_cell = 0;
    }
    const bool across = m_setup.stitSmer == LabelDirection::Across;
    // With 3 columns and 8 rows, cell 4 is column 1, row 1 when filling across, and column 0, row
    // 4 otherwise.
    const std::int64_t column = across ? m_cell % m_columns : m_cell / m_rows;
    const std::int64_t row = across ? m_cell / m_columns : m_cell % m_rows;
    m_printer.PrintLabel(m_label, *m_rowSections[row], static_cast<int>(m_pitch * column));
    ++m_cell;
}

void CsLabelRun::StartSheet() {
    // Must come before the new page, while the page count is still the number of the old sheet.
    if (m_sheet)
        FinishSheet();
    m_sheet = &m_progress.AddPage();
    m_rowSections.clear();
    for (int row = 0; row < m_rows; ++row) {
        if (row > 0)
            m_sheet->Add(MakeSpacer(m_document, m_setup.stitMezerV));
        m_rowSections.push_back(&m_sheet->Add(CloneOf(m_label)));
    }
}

void CsLabelRun::FinishSheet() {
    RequireOnPaper(*m_sheet, m_document.Pages().GetCount(), m_setup);
}

} // namespace

void FillLabelReport(CRpDoc& document, CsRunProgress& progress) {
    CsLabelRun(document, progress).Fill();
}

} // namespace kavina
