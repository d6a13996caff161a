/*
 * Reads and changes the font, style and alignment of the selected texts. Font changes go through
 * ChangeFont, which reports whether anything differed, so the font commands commit an undo state
 * only after a real change. The queries combine the whole selection into one answer for the format
 * bar. Barcodes and QR codes are texts too, and TextsExcept drops them where a property is not
 * meant to cover them.
 */
#include "designer/commands/text_commands.h"

#include "designer/view.h"
#include "objects/barcode/barcode.h"
#include "objects/qr/qr_code.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr int kLargestFontHeight = 1638 * kFontHeightPerPoint;

template <typename... Excluded>
std::vector<CoText*> TextsExcept(const CsSelection& selection) {
    std::vector<CoText*> texts = selection.GetTexts();
    // The fold tests each excluded type in turn. dynamic_cast also matches classes derived from
    // them.
    std::erase_if(texts, [](const CoText* text) { return (dynamic_cast<const Excluded*>(text) || ...); });
    return texts;
}

bool HasStyle(const LOGFONT& font, TextStyle style) {
    // Bold means exactly FW_BOLD, so a weight of 600 reads as not bold.
    return style == TextStyle::Bold     ? font.lfWeight == FW_BOLD
           : style == TextStyle::Italic ? font.lfItalic != 0
                                        : font.lfUnderline != 0;
}

void SetStyle(LOGFONT& font, TextStyle style, bool on) {
    if (style == TextStyle::Bold)
        font.lfWeight = on ? FW_BOLD : FW_NORMAL;
    else
        (style == TextStyle::Italic ? font.lfItalic : font.lfUnderline) = on;
}

bool ChangeFont(CoText& text, const std::function<void(LOGFONT&)>& change) {
    // Edits a copy and compares it with the current font, so setting what is already there has no
    // effect and answers false.
    LOGFONT font = text.GetLogFont();
    change(font);
    if (font == text.GetLogFont())
        return false;
    text.SetLogFont(font);
    text.ApplyPendingFits();
    return true;
}

template <typename T>
void Merge(std::optional<T>& common, const T& value) {
    // The first value is taken as it is, and a differing one turns the result into T(), which then
    // sticks: heights 100, 120, 100 give 100, 0, 0.
    common = !common || *common == value ? value : T();
}

} // namespace

bool HasTextStyle(const CsSelection& selection, TextStyle style) {
    const std::vector<CoText*> texts = selection.GetTexts();
    return !texts.empty() && std::ranges::all_of(texts, [&](const CoText* text) {
        return HasStyle(text->GetLogFont(), style);
    });
}

void ToggleTextStyle(CRpView& view, TextStyle style) {
    // Decided once, before the loop alters the fonts. With one bold text and one plain, both
    // become bold, and the next toggle turns both off.
    const bool on = !HasTextStyle(view.Selected(), style);
    bool changed = false;
    for (CoText* text : view.Selected().GetTexts())
        changed |= ChangeFont(*text, [&](LOGFONT& font) { SetStyle(font, style, on); });
    if (changed)
        view.Commit(u8"styl písma");
}

bool HasTextAlignment(const CsSelection& selection, TextAlignment alignment) {
    // Barcodes do not count, so a selection of barcodes alone answers false.
    const std::vector<CoText*> texts = TextsExcept<CoKod>(selection);
    return !texts.empty() && std::ranges::all_of(texts, [&](const CoText* text) {
        return text->TextSettings().alignment == alignment;
    });
}

void SetTextAlignment(CRpView& view, TextAlignment alignment) {
    for (CoText* text : view.Selected().GetTexts())
        text->TextSettings().alignment = alignment;
    view.Commit(u8"zarovnání písma");
}

CsCommonFont GetCommonFont(const CsSelection& selection) {
    CsCommonFont common;
    // Barcodes take part in the common face but not in the common height, matching what
    // SetFontName and SetFontSize change.
    for (const CoText* text : TextsExcept<CoQRcode>(selection))
        Merge(common.face, text->GetLogFont().lfFaceName);
    for (const CoText* text : TextsExcept<CoQRcode, CoKod>(selection))
        Merge(common.height, text->GetLogFont().lfHeight);
    return common;
}

void SetFontName(CRpView& view, const CString& face) {
    if (face.IsEmpty())
        return;
    bool changed = false;
    // Cut to one character below LF_FACESIZE, which leaves room for the terminator.
    for (CoText* text : TextsExcept<CoQRcode>(view.Selected()))
        changed |= ChangeFont(*text, [&](LOGFONT& font) { font.lfFaceName = face.Left(LF_FACESIZE - 1); });
    if (changed)
        view.Commit(u8"písmo");
}

void SetFontSize(CRpView& view, int height) {
    if (height < kFontHeightPerPoint || height > kLargestFontHeight)
        return;
    bool changed = false;
    for (CoText* text : TextsExcept<CoQRcode, CoKod>(view.Selected())) {
        // LOGFONT heights may be negative, so the ratio uses the absolute value. It is read before
        // ChangeFont replaces it.
        const int before = std::abs(text->GetLogFont().lfHeight);
        if (!ChangeFont(*text, [&](LOGFONT& font) { font.lfHeight = height; }))
            continue;
        changed = true;
        // There is no ratio to scale by, so the font changes and the box stays.
        if (before == 0)
            continue;
        CRect& pos = text->Pos();
        // The top left corner stays and both sides scale with the font: going from 100 to 120, a
        // 300 by -50 box becomes 360 by -60. MulDiv keeps the product from overflowing and rounds
        // the result.
        pos = CRect(pos.TopLeft(),
                    CSize{MulDiv(pos.Width(), height, before), MulDiv(pos.Height(), height, before)});
        text->FitToSection();
    }
    if (changed)
        view.Commit(u8"velikost písma");
}

} // namespace kavina
