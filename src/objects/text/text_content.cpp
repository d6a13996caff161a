// From the text that the author wrote to the text that is drawn.

#include "formula/field_reference.h"
#include "objects/field/field.h"
#include "objects/text/markup.h"
#include "objects/text/text.h"

namespace kavina {

namespace {

void RemoveSuffix(CString& text, const CString& suffix) {
    if (text.EndsWith(suffix))
        text.Delete(text.GetLength() - suffix.GetLength(), suffix.GetLength());
}

// Drops lines that are empty or hold only white space. What follows the last line end is kept even
// when blank. With "\n" as the line end, "a\r\n\r\nb" is read as "a\r", "\r" and "b", and gives
// "a\r\nb".
CString WithoutBlankLines(const CString& text, const CString& lineEnd) {
    CString kept;
    int start = 0;
    for (int end = 0; (end = text.Find(lineEnd, start)) >= 0; start = end + lineEnd.GetLength()) {
        const CString line = text.Mid(start, end - start);
        if (!line.TrimmedLeft().IsEmpty())
            kept += line + lineEnd;
    }
    return kept + text.Mid(start);
}

void TrimSpacesBeforeLineBreaks(CString& text) {
    const auto isBreak = [](char byte) { return byte == '\r' || byte == '\n'; };
    if (std::ranges::none_of(text, isBreak))
        return;
    std::string trimmed;
    for (const char byte : text) {
        // Looks back into the result, so a whole row of spaces goes: "a  \r\nb" becomes "a\r\nb".
        // Spaces at the end of the text stay.
        while (isBreak(byte) && trimmed.ends_with(' '))
            trimmed.pop_back();
        trimmed += byte;
    }
    text = std::move(trimmed);
}

CString WithoutOuterBreaks(std::string_view markup) {
    constexpr std::string_view kBreak = kMarkupLineBreak;
    while (markup.starts_with(kBreak))
        markup.remove_prefix(kBreak.size());
    while (markup.ends_with(kBreak))
        markup.remove_suffix(kBreak.size());
    return CString(markup);
}

void Update(CoText& field, TextUpdate update) {
    if (update == TextUpdate::Evaluate)
        field.Evaluate();
    else if (update == TextUpdate::Sample)
        field.SetSampleContent();
    else
        field.Reevaluate();
}

} // namespace

// Finds the field of an item or makes it, so two references to one item share a field.
CoField& CoText::FieldFor(int item) {
    for (const auto& field : m_fields) {
        if (field->GetItem() == item)
            return *field;
    }
    // An inserted field is never drawn; files only need it to have some position.
    CoField& field = m_fields.Add(std::make_unique<CoField>(CRect(10, -10, 20, 0), GetDocument()));
    field.SetParentText(*this);
    field.SetItem(item);
    if (!GetModes().IsPrinting())
        field.RebuildAggregateFields();
    return field;
}

// Copies the source piece by piece, putting each known field's text in place of its reference. In
// "A<:x:>B" the reference covers 1 to 6; if x shows 7, the result is "A7B". Scanning goes on in
// the source, so inserted values are not searched for references.
void CoText::BuildDisplayText(TextUpdate update) {
    CString& source = m_settings.source;
    if (!m_settings.hasFields) {
        m_displayText = source;
        return;
    }
    std::string text;
    int copied = 0;
    int scanned = 0;
    while (const auto reference = ParseNextFieldRef(GetDocument(), source, scanned)) {
        if (!reference->item) {
            // Steps past the first byte only, so a reference that begins inside this one can still
            // be found. `copied` stays put, which keeps the unknown one as written.
            scanned = reference->begin + 1;
            continue;
        }
        CoField& field = FieldFor(*reference->item);
        Update(field, update);
        text += source.View().substr(copied, reference->begin - copied);
        text += field.GetDisplayText().View();
        scanned = copied = reference->end;
    }
    text += source.View().substr(copied);
    m_displayText = std::move(text);
}

void CoText::CleanUpLines() {
    if (!m_settings.dropEmptyLines && !m_settings.replaceLineBreaks)
        return;
    const bool markup = m_settings.formatted;
    const CString lineBreak = markup ? kMarkupLineBreak : "\r\n";
    if (markup)
        m_displayText = RemoveLineBreaks(std::move(m_displayText));
    // Blank lines must go before breaks are replaced, or they could no longer be told apart. With
    // ", " as the replacement, "a\r\n\r\nb" gives "a, b" instead of "a, , b".
    if (m_settings.dropEmptyLines) {
        m_displayText = WithoutBlankLines(m_displayText, markup ? lineBreak : "\n");
        // Dropping blank lines leaves the break of the last kept line, which would show as an
        // empty line at the end.
        RemoveSuffix(m_displayText, lineBreak);
    }
    if (m_settings.replaceLineBreaks)
        m_displayText.Replace(lineBreak, m_settings.lineBreakReplacement);
}

// The whole text decides, not the piece on one page, and is changed before it is cut: split positions then
// count in the same text on every page.
void CoText::DecideMarkup() {
    if (GetSourceId())
        m_settings.hasTags = ContainsHtmlTags(m_displayText);
    if (!m_settings.hasTags) {
        // Without tags the text is drawn as plain, where entities would otherwise appear
        // literally.
        m_displayText = UnescapeMarkup(std::move(m_displayText));
        return;
    }
    m_displayText = RemoveLineBreaks(std::move(m_displayText));
    if (m_settings.grows)
        m_displayText = WithoutOuterBreaks(m_displayText.View());
}

void CoText::FinishDisplayText() {
    // Has to precede `DecideMarkup`, which takes line breaks out of markup and with them the sign
    // of which spaces to trim.
    TrimSpacesBeforeLineBreaks(m_displayText);
    if (m_settings.formatted)
        DecideMarkup();
    if (m_split.position <= 0)
        return;
    // The position counts in the text without `format`. With position 10 and format "<B>",
    // "<B>one<br>two</B>" becomes "<B>two</B>". An empty rest gets no tags, so it stays
    // recognisable as empty.
    m_displayText = m_displayText.Mid(m_split.position);
    if (IsMarkupShown() && !m_displayText.IsEmpty())
        m_displayText.Insert(0, m_split.format);
}

void CoText::Evaluate() {
    BuildDisplayText(TextUpdate::Evaluate);
    CleanUpLines();
    FinishDisplayText();
}

void CoText::Reevaluate() {
    BuildDisplayText(TextUpdate::Reevaluate);
    CleanUpLines();
    FinishDisplayText();
}

// Leaves out `FinishDisplayText`, so a sample is neither cut at the split position nor tested for
// tags.
void CoText::SetSampleContent() {
    BuildDisplayText(TextUpdate::Sample);
    CleanUpLines();
}

} // namespace kavina
