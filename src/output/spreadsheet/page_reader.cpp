/*
 * Turns the sections of one filled page into bands of texts, border lines and solid fills.
 * ReadSheetPage makes one band for each section, in order, even when the band is marked as
 * skipped, so that the heights still add up to the page. Frames give lines and fills, while text
 * objects give plain wording with style and separators. Vertical positions change sign on the way,
 * so that in a band they grow downward.
 */
#include "output/spreadsheet/page_reader.h"

#include "objects/field/field.h"
#include "objects/line.h"
#include "objects/section.h"
#include "objects/text/markup.h"
#include "platform/values/locale.h"

#include <typeinfo>

namespace kavina {

namespace {

constexpr int kDefaultFontHeight = 120;

// Objects keep positions that grow upward, so a top of -100 and a bottom of -300 become 100 and
// 300. Normalizing puts the edges in order should they come out reversed.
CRect Downward(const CRect& pos) {
    return CRect(pos.left, -pos.top, pos.right, -pos.bottom).Normalized();
}

SheetStyle StyleOf(const CoText& object) {
    const LOGFONT& font = object.GetFontEntry().GetLogFont();
    const CsTextSettings& settings = object.TextSettings();
    // The sign of the font height is dropped, so -160 and 160 both give 160; zero takes the
    // default. A text also wraps when its box has room for more than one line; that height is
    // negated because the box's own is negative.
    return {.face = font.lfFaceName,
            .height = font.lfHeight == 0 ? kDefaultFontHeight
                                         : MulDiv(font.lfHeight, font.lfHeight < 0 ? -1 : 1, 1),
            .bold = font.lfWeight > FW_NORMAL,
            .italic = font.lfItalic != 0,
            .underline = font.lfUnderline != 0,
            .strikeOut = font.lfStrikeOut != 0,
            .color = settings.color,
            .alignment = settings.alignment,
            .wraps = settings.grows || settings.forceBreak ||
                     object.CountLinesInHeight(-object.Pos().Height()) > 1};
}

/// Most objects on a page are fields, which a comparison of classes finds sooner than a cast does.
const CoText* AsText(const CoObj& object) {
    const std::type_info& type = typeid(object);
    if (type == typeid(CoField) || type == typeid(CoText))
        return static_cast<const CoText*>(&object);
    // Comparing typeid matches the exact class alone, so classes derived further are caught here;
    // an object that is no text gives null.
    return dynamic_cast<const CoText*>(&object);
}

const CoField* AsField(const CoText& text) {
    return typeid(text) == typeid(CoField) ? static_cast<const CoField*>(&text)
                                           : dynamic_cast<const CoField*>(&text);
}

SheetText TextOf(const CoText& object) {
    SheetText text{Downward(object.Pos()), object.GetDisplayText(),  {},
                   StyleOf(object),        kUserLocale.decimalPoint, kUserLocale.thousandsSeparator};
    // The exchange keeps the original markup in one field and leaves its plain wording in the
    // other; the conversion reads the text before it is replaced.
    if (object.IsMarkupShown())
        text.markup = std::exchange(text.text, MarkupToPlainText(text.text));
    if (text.text.Contains('\r')) {
        // Pairs go first: were single returns replaced before them, each pair would become two
        // line breaks.
        text.text.Replace("\r\n", "\n");
        text.text.Replace('\r', '\n');
    }
    text.style.wraps |= text.text.Contains('\n');

    if (const CoField* field = AsField(object)) {
        const CsNumberFormat& number = field->Format().number;
        if (!number.decimalSeparator.IsEmpty())
            text.decimalSeparator = number.decimalSeparator[0];
        if (!number.thousandsSeparator.IsEmpty())
            text.thousandsSeparator = number.thousandsSeparator[0];
    }
    return text;
}

void AddLines(const CoRamec& frame, std::vector<SheetLine>& lines) {
    const SheetBorder border{frame.Style().pen, frame.Style().penColor};
    if (border.weight == PenWeight::None)
        return;
    const CRect pos = frame.Pos();
    const auto add = [&](int left, int top, int right, int bottom) {
        lines.push_back({Downward({left, top, right, bottom}), border});
    };

    if (const auto* line = dynamic_cast<const CoLinka*>(&frame)) {
        if (line->IsOblique() && pos.Width() != 0 && pos.Height() != 0)
            return;
        // A line keeps its longer extent and loses the other: 300 wide and 20 high becomes level
        // at its top. The sizes are compared without sign, since heights here are negative.
        const bool level = std::abs(pos.Width()) >= std::abs(pos.Height());
        add(pos.left, pos.top, level ? pos.right : pos.left, level ? pos.top : pos.bottom);
        return;
    }
    // Any other frame with a pen gets both sides; its top and bottom depend on the edges it has.
    add(pos.left, pos.top, pos.left, pos.bottom);
    add(pos.right, pos.top, pos.right, pos.bottom);
    if (frame.Edges().top)
        add(pos.left, pos.top, pos.right, pos.top);
    if (frame.Edges().bottom)
        add(pos.left, pos.bottom, pos.right, pos.bottom);
}

/// A solid fill; a hatch leaves the cells' background as it is.
void AddFill(const CoRamec& frame, std::vector<SheetFill>& fills) {
    const std::optional<CBrush> brush = CreateBrushIndirect(frame.Style().brush);
    const CRect rect = Downward(frame.Pos());
    if (dynamic_cast<const CoLinka*>(&frame) || !frame.IsFillPainted() || !brush ||
        brush->style != BrushStyle::Solid || rect.Width() == 0 || rect.Height() == 0)
        return;
    fills.push_back({rect, brush->color & kWhite});
}

bool IsRepeated(enSectionKind kind, int index, int pageCount) {
    return index > 0 && (kind == enSectionKind::PageHeader ||
                         (kind == enSectionKind::PageFooter && index + 1 < pageCount));
}

} // namespace

std::vector<SheetBand> ReadSheetPage(const ClSekce& page, int index, int pageCount,
                                     const tsSpreadsheetOptions& options) {
    std::vector<SheetBand> bands;
    for (const auto& section : page) {
        SheetBand& band = bands.emplace_back();
        band.height = std::max(section->GetHeight(), 0);
        band.narrow = options.narrowEmptyRows && section->GetKind() == enSectionKind::Plain;
        band.skipped = options.noRepeatedPageHeaders && IsRepeated(section->GetKind(), index, pageCount);
        for (const auto& object : section->GetObjects()) {
            // Frames are read in a skipped band too, because one that starts there may run on into
            // the bands beneath; only the texts are left out.
            if (IsFrame(*object)) {
                const auto& frame = static_cast<const CoRamec&>(*object);
                AddLines(frame, band.lines);
                AddFill(frame, band.fills);
            } else if (const auto* text = AsText(*object); text && !band.skipped) {
                // Text of nothing but white space counts as empty here.
                if (SheetText read = TextOf(*text);
                    options.exportEmptyTexts ||
                    read.text.View().find_first_not_of(CString::kWhiteSpace) != std::string_view::npos)
                    band.texts.push_back(std::move(read));
            }
        }
    }
    return bands;
}

} // namespace kavina
