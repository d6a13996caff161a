/*
 * Lays out the flags of a linear barcode as a row of bars in abstract steps, then scales that row
 * to the box. The layout adds what the encoders leave out, such as gaps between characters, some
 * start and stop patterns and closing bars. ITF is drawn at the fixed size of its class with
 * bearer bars around it, while the other types stretch over the whole box. An empty row ends the
 * drawing early, because both ways of scaling divide by its length.
 */
#include "objects/barcode/symbol_frame.h"

#include <algorithm>

namespace kavina {

namespace {

using enum enBarcodeType;

/// Bars in reading order, measured in steps: modules, or half modules for ITF.
class BarRow {
public:
    // Covers the steps from `from` up to but not including `to`.
    struct Bar {
        int from;
        int to;
        // When false, DrawStretched draws the bar without the width correction.
        bool corrected;
    };

    // The default makes a wide element three times a narrow one. ITF passes 2 and 5, a ratio of
    // 2.5 that whole modules could not express.
    explicit BarRow(int narrow = 1, int wide = 3) : m_narrow(narrow), m_wide(wide) {}

    const std::vector<Bar>& Bars() const { return m_bars; }
    /// To the end of the last bar.
    int Length() const { return m_bars.empty() ? 0 : m_bars.back().to; }
    int Narrow() const { return m_narrow; }
    int Width(bool wide) const { return wide ? m_wide : m_narrow; }

    // Moves only the position. A space at the end therefore does not count in Length, and the last
    // bar reaches the edge of the box.
    void AddSpace(int width) { m_position += width; }
    void AddBar(int width, bool corrected = true) {
        m_bars.push_back({m_position, m_position + width, corrected});
        m_position += width;
    }
    /// A narrow space follows each.
    void AddBars(std::initializer_list<int> widths) {
        for (const int width : widths) {
            AddBar(width);
            AddSpace(m_narrow);
        }
    }
    /// Bars and spaces in turn.
    void AddElements(const BarSequence& elements, std::size_t first, std::size_t end) {
        // Parity counts from `first`, not from 0, so that each character begins with a bar even
        // when characters have 5, 7 or 9 elements. An incomplete last character ends with the
        // sequence.
        for (std::size_t i = first; i < std::min(end, elements.size()); ++i)
            (i - first) % 2 == 0 ? AddBar(Width(elements[i])) : AddSpace(Width(elements[i]));
    }
    /// A narrow gap follows each.
    void AddCharacters(const BarSequence& elements, std::size_t elementsOfOne) {
        for (std::size_t first = 0; first < elements.size(); first += elementsOfOne) {
            AddElements(elements, first, first + elementsOfOne);
            AddSpace(m_narrow);
        }
    }
    // Joins equal neighbours into one bar or space: 1101 becomes a bar of 2, a space of 1 and a
    // bar of 1.
    void AddModules(const BarSequence& modules) {
        for (auto run = modules.begin(); run != modules.end();) {
            const auto end = std::find(run, modules.end(), !*run);
            const int width = static_cast<int>(end - run);
            *run ? AddBar(width) : AddSpace(width);
            run = end;
        }
    }

private:
    int m_narrow;
    int m_wide;
    // Where the next bar or space starts, which after a space is beyond Length.
    int m_position = 0;
    std::vector<Bar> m_bars;
};

// Expects three start elements, the digit pairs and three stop elements. Fewer than six leave the
// row empty. One pair in half modules takes 8 for the start, 2 * 16 for the digits and 9 up to the
// last bar, 49 in all.
void AddInterleaved(BarRow& row, const BarSequence& elements) {
    constexpr std::size_t kEndElements = 3;
    if (elements.size() < 2 * kEndElements)
        return;
    const std::size_t stop = elements.size() - kEndElements;
    // Element 1 is the space between the two start bars. AddBars supplies it as a narrow one,
    // along with the space before the first digit.
    row.AddBars({row.Width(elements[0]), row.Width(elements[2])});
    row.AddElements(elements, kEndElements, stop);
    row.AddBars({row.Width(elements[stop]), row.Width(elements[stop + 2])});
}

BarRow LayOutBars(const CsBarcodeSymbol& symbol) {
    constexpr std::size_t kElementsOf2of5 = 5;
    constexpr std::size_t kElementsOfCodabar = 7;
    constexpr std::size_t kElementsOfCode39 = 9;

    const enBarcodeType type = symbol.settings.type;
    const BarSequence& sequence = symbol.sequence;
    BarRow row = type == Itf ? BarRow(2, 5) : BarRow();
    // Must come before the switch; otherwise Matrix and Datalogic would show their start and stop
    // bars with nothing between them.
    if (sequence.empty())
        return row;

    switch (type) {
    case Industrial:
    case Iata:
        // The elements are all bars here, and the spaces between them carry no data.
        for (const bool wide : sequence)
            row.AddBars({row.Width(wide)});
        break;
    case Inverted:
        // The data is in the spaces, so n elements need n + 1 narrow bars. This one opens the row.
        row.AddBar(1, false);
        for (const bool wide : sequence) {
            row.AddSpace(row.Width(wide));
            row.AddBar(1);
        }
        break;
    case Interleaved:
    case InterleavedChecksum:
    case Itf: AddInterleaved(row, sequence); break;
    case Matrix:
        // The encoder gives the digits alone for this type and for Datalogic, so the start and
        // stop bars are added here.
        row.AddBars({6, 1, 1});
        row.AddCharacters(sequence, kElementsOf2of5);
        row.AddBars({6, 1, 1});
        break;
    case Datalogic:
        row.AddBars({1, 1});
        row.AddCharacters(sequence, kElementsOf2of5);
        row.AddBars({3, 1});
        break;
    case Code39:
    case Code39FullAscii: row.AddCharacters(sequence, kElementsOfCode39); break;
    case Codabar: row.AddCharacters(sequence, kElementsOfCodabar); break;
    case Code93:
    case Code93FullAscii:
    case Code128:
        // Without text nothing is drawn, even if the sequence has modules.
        if (!symbol.text.IsEmpty()) {
            row.AddModules(sequence);
            // The encoders omit this closing bar. It gets no width correction.
            row.AddBar(type == Code128 ? 2 : 1, false);
        }
        break;
    default: break;
    }
    return row;
}

// The last bar ends exactly at the box's length, because each edge is scaled from the whole length
// instead of adding up rounded steps.
void DrawStretched(CDC& dc, const CsBarcodeSymbol& symbol, const BarRow& row) {
    const CSize size = symbol.BoxSize();
    const CsSymbolFrame frame(symbol, size);
    // DrawLinear draws no empty row.
    const int correction =
        symbol.GetBarCorrection(size.cx / row.Length()); // NOLINT(clang-analyzer-core.DivideZero)
    for (const BarRow::Bar& bar : row.Bars()) {
        frame.DrawBar(dc, MulDiv(size.cx, bar.from, row.Length()), MulDiv(size.cx, bar.to, row.Length()),
                      frame.Between(0, size.cy), bar.corrected ? correction : 0);
    }
}

/// At the size of its class, in the middle of the box, within a frame of bearer bars.
void DrawItf(CDC& dc, const CsBarcodeSymbol& symbol, const BarRow& row) {
    constexpr int kMicrometresPerUnit = 100;
    constexpr int kMostDigits = 10'000; // Keeps the lengths within `int`.
    const CSize size = symbol.BoxSize();
    const CsSymbolFrame frame(symbol, size);
    const CsItfSizeClass& itf = GetItfSize(symbol.settings.sizeClass);
    const int scale = symbol.Scale();
    const int digits = std::min(symbol.text.GetLength(), kMostDigits);
    const int barsLength = itf.GetBarsLength(digits);
    // The inset that centres a length given in micrometres. It is negative when the length exceeds
    // the box.
    const auto insetOf = [&](int length) { return (size.cx - scale * length / kMicrometresPerUnit) / 2; };
    // Spreads the length of the bars over all steps of the row, so the widths follow the size
    // class and not the box.
    const auto lengthOf = [&](int steps) {
        return MulDiv(scale * barsLength, steps, kMicrometresPerUnit * row.Length());
    };

    // Half of what the box's height leaves over. In a box of 200 units, a symbol 224 high gives
    // -12.
    const int room = (size.cy - scale * itf.GetHeight() / 10) / 2;
    const int margin = std::max(room, 0);
    // When the box is too low, the bearer bars give way first: a room of -12 makes each 12 units
    // thinner, down to nothing.
    const int bearer = std::max(scale * CsItfSizeClass::kBearer / kMicrometresPerUnit + std::min(room, 0), 0);
    const CsSymbolBand band = frame.Between(margin, size.cy - margin);
    const int correction = symbol.GetBarCorrection(lengthOf(row.Narrow()));

    const int start = insetOf(barsLength);
    // The `corrected` flag is not consulted, as AddInterleaved sets it for each bar it adds.
    for (const BarRow::Bar& bar : row.Bars())
        frame.DrawBar(dc, start + lengthOf(bar.from), start + lengthOf(bar.to), band, correction);

    const int outer = insetOf(itf.GetLength(digits));
    // The quiet zone lies between this edge and the first or last bar, so the upright bearers end
    // here.
    const int inner = insetOf(barsLength + 2 * itf.quietZone);
    // The two horizontal bearers lie inside the band of the bars, at its top and its base.
    frame.DrawBar(dc, outer, size.cx - outer, frame.FromTop(margin, margin + bearer), correction);
    frame.DrawBar(dc, outer, size.cx - outer, frame.FromBase(size.cy - margin - bearer, size.cy - margin),
                  correction);
    // The upright bearers close the frame at both ends, at the full height of the band.
    frame.DrawBar(dc, outer, inner, band, correction);
    frame.DrawBar(dc, size.cx - inner, size.cx - outer, band, correction);
}

} // namespace

void DrawLinear(CDC& dc, const CsBarcodeSymbol& symbol) {
    const BarRow row = LayOutBars(symbol);
    // A type without a layout also ends here, since its row has no bars.
    if (row.Length() == 0)
        return;
    if (symbol.settings.type == Itf)
        DrawItf(dc, symbol, row);
    else
        DrawStretched(dc, symbol, row);
}

} // namespace kavina
