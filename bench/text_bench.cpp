// Measures and wraps the cells of a long ledger, with the text engine and with Qt's own layout.
// usage: text_bench [rows]

#include "platform/graphics/dc.h"
#include "platform/graphics/gui_application.h"
#include "platform/graphics/recorded_page.h"
#include "stopwatch.h"

#include <QFontMetrics>

#include <cmath>
#include <ranges>

namespace kavina::bench {
namespace {

constexpr int kDefaultRows = 100'000;
// Four cells make a row, so a page takes 50 rows.
constexpr int kCellsOnPage = 200;
constexpr int kCellWidth = 2500;
constexpr int kCellHeight = 600;
constexpr int kPoints = 10;

// Builds four cells a row. Row 0 gives "FV-0", "1.10.2024", "Kancelářské potřeby 0" and "0,50 Kč".
// The row number keeps all but the dates distinct; those repeat every 28 rows.
std::vector<CString> MakeCells(int rows) {
    const CString descriptions[] = {
        u8"Kancelářské potřeby", u8"Účetní a daňové poradenství za třetí čtvrtletí",
        u8"Nájemné nebytových prostor včetně záloh na teplo, vodné a stočné, měsíc"};
    std::vector<CString> cells;
    for (int row = 0; row < rows; ++row) {
        const std::string number = std::to_string(row);
        cells.push_back("FV-" + number);
        cells.push_back(std::to_string(row % 28 + 1) + ".10.2024");
        cells.push_back(descriptions[row % std::size(descriptions)] + ' ' + number);
        cells.push_back(CString(number) + u8",50 Kč");
    }
    return cells;
}

std::int64_t WrapAll(const std::vector<CString>& cells, const CFont& font) {
    CDC dc;
    dc.SelectObject(font);
    std::int64_t lines = 0;
    for (const CString& cell : cells) {
        // A new box for each cell, so that no measurement starts from the size of the one before.
        CRect box(0, 0, kCellWidth, 0);
        lines += dc.DrawText(cell, box, DT_WORDBREAK | DT_CALCRECT) / font.GetLineHeight();
    }
    return lines;
}

int RecordAll(std::span<const CString> cells, const CFont& font) {
    CsRecordedPage page;
    int pages = 0;
    // Rounds up, as a last partial page counts too: 100,000 rows are 400,000 cells and 2,000
    // pages. The same page object is cleared and used again.
    for (std::size_t first = 0; first < cells.size(); first += kCellsOnPage, ++pages) {
        page.Clear();
        CDC dc(page, kRecordingDevice);
        dc.SelectObject(font);
        for (const CString& cell : cells.subspan(first) | std::views::take(kCellsOnPage))
            dc.DrawText(cell, CRect(0, 0, kCellWidth, -kCellHeight), DT_WORDBREAK);
    }
    return pages;
}

std::int64_t WrapAllWithQt(const std::vector<CString>& cells) {
    QFont font(QStringLiteral("Liberation Sans"));
    // Sets the size in pixels, so Qt wraps in the same print units as kCellWidth.
    font.setPixelSize(ToCoordinate(kPoints * kPrintUnitsPerPoint));
    const QFontMetrics metrics(font);
    double lines = 0;
    for (const CString& cell : cells) {
        const QRect box = metrics.boundingRect({0, 0, kCellWidth, 0}, Qt::TextWordWrap, cell.ToQString());
        // Qt returns a box, not a number of lines; rounding the quotient allows for a height that
        // is no exact multiple.
        lines += std::round(static_cast<double>(box.height()) / metrics.height());
    }
    return static_cast<std::int64_t>(lines);
}

void Run(int rows) {
    const std::vector<CString> cells = MakeCells(rows);
    std::cout << rows << " rows, " << cells.size() << " cells\n";
    CFont font;
    // Timed alone, so that the cost of finding the first font does not fall on the wrapping. The
    // lambda fills the font that the next two measurements use.
    Measure("first font of the process", [&] {
        font = CFont({.lfHeight = kPoints * 10, .lfFaceName = "Arial CE"});
        return font.GetFace().family;
    });
    Measure("measure and wrap (lines)", [&] { return WrapAll(cells, font); });
    Measure("wrap and record (pages)", [&] { return RecordAll(cells, font); });
    // Qt's font classes need a GUI application; it is created between the measurements, so its
    // start-up is not counted.
    EnsureGuiApplication();
    Measure("measure and wrap with QFontMetrics (lines)", [&] { return WrapAllWithQt(cells); });
}

} // namespace
} // namespace kavina::bench

int main(int argc, char** argv) {
    // An argument that is no number makes stoi throw, which ends the program.
    kavina::bench::Run(argc > 1 ? std::stoi(argv[1]) : kavina::bench::kDefaultRows);
}
