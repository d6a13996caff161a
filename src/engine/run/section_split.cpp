/*
 * Cuts the growing texts of a printed section at the height left on its page and reports where
 * each text goes on. CutTexts does the cutting for both entry points, and EndAt then gives the
 * section and its texts one common lower edge. Vertical positions run downwards as negative
 * numbers, so a height becomes a bottom by changing its sign. The copies are changed in place.
 */
#include "engine/run/section_split.h"

#include <algorithm>

namespace kavina {
namespace {

// With the whole text at hand, comparing positions is enough; otherwise a clone is evaluated from
// the split onwards.
bool HasText(const CsTextRest& rest) {
    if (rest.whole)
        return rest.split.position < rest.whole->text.GetLength();
    const std::unique_ptr<CoText> text = CloneOf(*rest.source);
    text->SetSection(rest.source->GetSection());
    text->Split() = rest.split;
    text->Evaluate();
    return !text->GetDisplayText().IsEmpty();
}

/// Texts that end on this page stay in the list, so that their outlines go on beside the others.
std::vector<CsTextRest> CutTexts(CsPrintedSection& printed, int room, TallParagraph tall) {
    std::vector<CsTextRest> rest;
    for (const auto& [source, text, whole] : printed.splittable) {
        std::shared_ptr<const CsEvaluatedText> evaluated = whole;
        // Only a text that begins at its start can supply the whole; a later piece without one is
        // evaluated again in HasText.
        if (!evaluated && text->Split().position <= 0)
            evaluated = std::make_shared<const CsEvaluatedText>(text->GetEvaluatedText());
        text->Pos().bottom = -room;
        rest.push_back({source, text->FitTextToBottom(tall), std::move(evaluated)});
    }
    // One text with something left keeps the entire list, finished texts included.
    if (std::ranges::none_of(rest, HasText))
        rest.clear();
    return rest;
}

int GetTextHeight(const CsPrintedSection& printed) {
    int height = 0;
    for (const CsPrintedText& text : printed.splittable)
        height = std::max(height, -text.copy->Pos().bottom);
    return height;
}

void EndAt(CsPrintedSection& printed, int height) {
    printed.copy->SetHeight(height);
    // A text that starts below the cut gets no negative height: with height 400 and top -500 the
    // bottom becomes -500.
    for (const CsPrintedText& text : printed.splittable)
        text.copy->Pos().bottom = std::min(-height, text.copy->Pos().top);
}

} // namespace

std::optional<std::vector<CsTextRest>> SplitSectionAtPageEnd(CsPrintedSection& printed, int room) {
    const CsSectionMarks& marks = printed.copy->Marks();
    // These checks come before CutTexts, which already moves the bottoms of the copies.
    if (!marks.hasGrowingText || marks.hasNoSplitText || room < printed.fixedHeight ||
        room <= printed.source->GetHeight() * kPrintScale)
        return std::nullopt;
    std::vector<CsTextRest> rest = CutTexts(printed, room, TallParagraph::KeepWhole);
    if (GetTextHeight(printed) > room)
        return std::nullopt;
    EndAt(printed, room);
    return rest;
}

std::vector<CsTextRest> SplitSectionOnFreshPage(CsPrintedSection& printed, int room) {
    if (room <= 0)
        return {};
    std::vector<CsTextRest> rest;
    if (GetTextHeight(printed) > room) {
        rest = CutTexts(printed, room, TallParagraph::SplitAtLineEnd);
        // Measured again after the cut, as a text can still be taller than the room.
        EndAt(printed, std::max(room, GetTextHeight(printed)));
    }
    printed.copy->SetHeight(std::max({room, printed.fixedHeight, GetTextHeight(printed)}));
    return rest;
}

} // namespace kavina
