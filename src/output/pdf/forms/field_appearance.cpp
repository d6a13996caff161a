/*
 * Builds the content stream of a text field: frame first, then the text clipped to the box.
 * DrawFieldText cleans the text and has LayOutLine or LayOutLines choose the font size, the lines
 * and the first baseline as a TextBlock, which it then writes out line by line. Font metrics are
 * in ems, so widths and heights are multiplied by the font size to get points.
 */
#include "output/pdf/forms/field_appearance.h"

#include "output/pdf/writer/syntax.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

constexpr double kMargin = 2;
constexpr double kMultiLineSize = 12;

/// At blanks, and inside a word only when it is wider than the line.
std::vector<CString> SplitLines(const CString& text, const FormFontMetrics& metrics, double widthInEms) {
    std::vector<CString> lines;
    for (CString rest : CsText::Split(text, "\r\n")) {
        do {
            int fitting = 0;
            for (double width = 0; fitting < rest.GetLength(); ++fitting) {
                // The first character is taken even when it is too wide, so each round shortens
                // the rest and the loop ends.
                width += metrics.WidthOf(CString(rest[fitting]));
                if (width > widthInEms && fitting > 0)
                    break;
            }
            // The search includes the character that no longer fits, so a blank right at the limit
            // counts: "abc def" with room for three characters gives "abc" and "def". A blank at
            // position 0 is ignored, as it would give an empty piece.
            const int blank = fitting < rest.GetLength() ? rest.Left(fitting + 1).ReverseFind(' ') : -1;
            const int length = blank > 0 ? blank : fitting;
            lines.push_back(rest.Left(length).TrimmedRight(" "));
            rest = rest.Mid(length).TrimmedLeft(" ");
        } while (!rest.IsEmpty());
    }
    return lines;
}

struct TextBlock {
    double size;
    double firstBaseline;
    double width; ///< That the lines are aligned in.
    std::vector<CString> lines;
};

TextBlock LayOutLine(const FieldBox& box, const CString& text, const FormFontMetrics& metrics) {
    constexpr double kHeightToSize = 1.5;
    const CString line = CsText::ReplaceChars(text, "\r\n", " ");
    // With size 0, a box 18 points high starts at 18 / 1.5 = 12.
    double size = box.size > 0 ? box.size : box.height / kHeightToSize;
    const double room = box.width - 2 * kMargin;
    // Shrinks to the width: in a box 104 wide the room is 100, so a line of 10 ems at size 12
    // would take 120 and gets size 10.
    if (size * metrics.WidthOf(line) > room && room > 0)
        size = room / metrics.WidthOf(line);
    // Centres the line by height. For a height of 20, size 10, line height 1.2 and descent 0.2 the
    // baseline is (20 - 12) / 2 + 2 = 6.
    return {size,
            (box.height - size * metrics.LineHeight()) / 2 + size * metrics.descent,
            box.width - kMargin,
            {line}};
}

TextBlock LayOutLines(const FieldBox& box, const CString& text, const FormFontMetrics& metrics) {
    constexpr double kSideRoom = 5;
    constexpr double kVerticalRoom = 10;
    constexpr double kUnreadableSize = 3;
    constexpr double kLastResortSize = 4;

    TextBlock block{.width = box.width};
    // Size and lines change together, because a smaller font fits more ems in a line and the text
    // wraps anew.
    const auto resize = [&](double size) {
        block.size = size;
        block.lines = SplitLines(text, metrics, (box.width - kSideRoom) / size);
    };
    const auto height = [&] {
        return block.size * metrics.LineHeight() * static_cast<double>(block.lines.size());
    };
    const double room = box.height - kVerticalRoom;

    resize(box.size > 0 ? box.size : kMultiLineSize);
    if (height() > room) {
        const auto firstCount = static_cast<double>(block.lines.size());
        // For a room of 50, six lines of height 1 em at size 12 take 72, so the size drops to
        // 8.33. If they rewrap to four lines, they take 33.3, and the spare 16.7 shared by the
        // first six lines raises the size to 11.11. If that makes five lines, 55.6 high, the last
        // step brings it to 10.
        resize(block.size * room / height());
        // Also catches a box no higher than kVerticalRoom, where the size comes out zero or
        // negative. Text at the last resort size may overflow and is clipped.
        if (block.size < kUnreadableSize) {
            resize(kLastResortSize);
        } else {
            if (block.size < kMultiLineSize && height() < room)
                resize(block.size + (room - height()) / firstCount);
            if (height() > room)
                resize(block.size * room / height());
        }
    }
    block.firstBaseline = box.height - block.size * metrics.LineHeight();
    return block;
}

double StartOf(FieldAlignment alignment, double freeWidth) {
    switch (alignment) {
    case FieldAlignment::Center: return freeWidth / 2;
    case FieldAlignment::Right: return freeWidth;
    // The number comes from the file unchecked: -1 is treated as left, while 5 starts at the very
    // edge.
    default: return alignment <= FieldAlignment::Left ? kMargin : 0;
    }
}

/// The background, then the border inside the box.
std::string DrawFrame(const FieldBox& box) {
    std::string content;
    if (!box.background.empty()) {
        content += "q\n" + box.background + '\n';
        AppendOperator(content, {0, 0, box.width, box.height}, "re f");
        content += "Q\n";
    }
    if (box.border.empty() || box.borderWidth <= 0)
        return content;
    // A stroke is centred on its path, so the path is moved in by half the width: a border of 2
    // runs 1 point inside the box and none of it falls outside.
    const double half = box.borderWidth / 2;
    content += "q\n" + box.border + '\n';
    AppendOperator(content, {box.borderWidth}, "w");
    if (box.borderStyle == FieldBorderStyle::Underline) {
        AppendOperator(content, {0, half}, "m");
        AppendOperator(content, {box.width, half}, "l S");
    } else {
        if (box.borderStyle == FieldBorderStyle::Dashed) {
            content += '[';
            for (const double dash : box.dashes)
                content += PdfNumberOf(dash) + ' ';
            content += "] 0 d\n";
        }
        AppendOperator(content, {half, half, box.width - box.borderWidth, box.height - box.borderWidth},
                       "re S");
    }
    return content + "Q\n";
}

} // namespace

std::string DrawFieldText(const FieldBox& box, const CString& text, IFormFont& font) {
    const FormFontMetrics& metrics = font.GetMetrics();
    const CString shown = CsText::ReplaceChars(CsText::RemoveControlChars(text), "\t", " ");
    const TextBlock block =
        box.multiLine ? LayOutLines(box, shown, metrics) : LayOutLine(box, shown, metrics);

    std::string content = DrawFrame(box) + "/Tx BMC\nq\n";
    // Clips to the box; the "Q" at the end lifts the clip again.
    AppendOperator(content, {0, 0, box.width, box.height}, "re W n");
    content += "BT\n";
    if (!box.textColor.empty())
        content += box.textColor + '\n';
    content += std::string(kFormFontName) + ' ';
    AppendOperator(content, {block.size}, "Tf", 3);
    double baseline = block.firstBaseline;
    for (const CString& line : block.lines) {
        // "Tm" sets an absolute position, so each line is aligned by its own width, independently
        // of the line before.
        AppendOperator(
            content,
            {1, 0, 0, 1, StartOf(box.alignment, block.width - block.size * metrics.WidthOf(line)), baseline},
            "Tm");
        font.AppendText(content, line);
        content += " Tj\n";
        // PDF coordinates grow upwards, so the next line has a smaller y.
        baseline -= block.size * metrics.LineHeight();
    }
    return content + "ET\nQ\nEMC\n";
}

} // namespace kavina
