/*
 * Keeps a text box's font, place, sum reset and editing commands in step with its document and
 * section. Sizing is deferred: these methods only set flags in `m_pending`, and the fitting itself
 * happens when the text is next drawn. Inserted fields belong to the text rather than to a
 * section, so a change of the text's sum reset has to be handed on to them.
 */
#include "objects/text/text.h"

#include "objects/field/field.h"
#include "objects/item_rebinding.h"
#include "objects/object_view.h"
#include "objects/property_page.h"
#include "objects/section.h"
#include "platform/graphics/dc.h"
#include "resources/strings.h"

namespace kavina {

namespace {

// Where sums restart for a text standing in `section`. In a page header or footer a sum over the
// whole report stays one, while a sum by group becomes one by page. Kinds not listed keep what is
// present.
CsSumReset SumResetIn(const CsSectionSettings& section, const CsSumReset& present) {
    using enum enSectionKind;
    switch (section.kind) {
    case ReportHeader:
    case ReportFooter: return {ReportHeader};
    case PageHeader:
    case PageFooter: return {present.kind == ReportHeader ? ReportHeader : PageHeader};
    case GroupHeader:
    case GroupFooter: return {GroupHeader, section.groupId};
    default: return present;
    }
}

} // namespace

CoText::CoText(const CRect& pos, IObjectDocument& document)
    : CoObj(pos, document), m_settings{.source = LoadResString(StringId::NewText)},
      m_pending{.minHeight = true, .height = true, .width = true} {
    Style().pen = PenWeight::None;
    Style().filled = false;
    Style().brush.lbColor = kGrey;
    SetLogFont(MakeDefaultLogFont(document));
}

std::unique_ptr<CoObj> CoText::Copy() const {
    return std::make_unique<CoText>(*this);
}

void CoText::OnCloned() {
    // A clone keeps the size of its original, so height and width are not fitted again. In
    // printing even the minimum height is left as it is.
    m_pending = {.minHeight = !GetModes().IsPrinting()};
}

void CoText::OnDocumentChanged() {
    // Uses the entry's own font, not `GetLogFont()`, whose height may differ; `m_fontHeight` is
    // left alone.
    m_font = GetDocument().GetFonts().FindOrAddFont(m_font->GetLogFont());
}

void CoText::ForEachChild(const std::function<void(CoObj&)>& visit) {
    for (const auto& field : m_fields)
        visit(*field);
}

void CoText::RebindItems(const CsItemRebinding& rebinding) {
    CoObj::RebindItems(rebinding);
    // Without fields, "<:name:>" is ordinary text and must not be rewritten.
    if (m_settings.hasFields)
        m_settings.source = rebinding.RebindText(m_settings.source);
}

LOGFONT CoText::GetLogFont() const {
    LOGFONT font = m_font->GetLogFont();
    // The table entry may have another height than the one this text was given.
    font.lfHeight = m_fontHeight;
    return font;
}

void CoText::SetLogFont(const LOGFONT& font) {
    m_font = GetDocument().GetFonts().FindOrAddFont(font);
    m_fontHeight = font.lfHeight;
    m_pending.minHeight = true;
}

CFont CoText::SelectFont(CDC& dc) const {
    return dc.SelectObject(m_font->GetFont());
}

void CoText::SetParentText(CoText& parent) {
    m_sumReset = parent.m_sumReset;
    SetSection(nullptr);
    SetParent(&parent);
}

void CoText::MoveTo(const CRect& pos, IObjectView* view) {
    // The minimum height is one line, and a box of more than 1.6 lines wraps.
    constexpr int kWrapPercent = 160;
    // `top` is the larger coordinate. With a minimum height of 50 the limit is 80: a box 80 high
    // stays on one line, one of 81 wraps. A growing text wraps at any height.
    m_settings.multiLine =
        m_settings.grows || pos.top - pos.bottom > MulDiv(GetMinSize().cy, kWrapPercent, 100);
    CoObj::MoveTo(pos, view);
}

void CoText::ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint) {
    CoObj::ReattachToSection(view, dropPoint);
    // The text's own reset must be settled first, because `SetParentText` copies it into the
    // fields, and their aggregates are rebuilt after that.
    if (const CoSekce* section = GetSection())
        m_sumReset = SumResetIn(section->Settings(), m_sumReset);
    for (const auto& field : m_fields) {
        field->SetParentText(*this);
        field->RebuildAggregateFields();
    }
}

void CoText::FitSizeToText(IObjectView* view) {
    m_pending.width = true;
    FitHeightToText(view);
}

void CoText::FitHeightToText(IObjectView* view) {
    // Wrapping is off until `MoveTo` judges the new box. Without a view the flags simply wait for
    // the next drawing.
    m_settings.multiLine = false;
    m_pending.minHeight = m_pending.height = true;
    if (view)
        view->InvalidateAll();
}

void CoText::KeepSize() {
    m_pending.height = m_pending.width = false;
}

CString CoText::GetKindName() const {
    return LoadResString(m_settings.hasFields ? StringId::ObjectTextWithFields : StringId::ObjectText);
}

CsObjectMenu CoText::GetContextMenu() const {
    using Command = ObjectCommand;
    return {
        {Command::Caption, GetDescription()},
        {},
        {Command::Properties, "&Vlastnosti..."},
        {},
        {Command::SwapHorizontally, u8"Prohodit &horizontálně"},
        {Command::SwapVertically, u8"Prohodit v&ertikálně"},
        {Command::Stack, u8"&Přilepit pod sebe"},
        {Command::FitHeightToText, u8"V&zít výšku textu"},
        {Command::FitSizeToText, u8"Vzí&t velikost textu"},
        {},
        {Command::Cut, "Vyj&mout"},
        {Command::Copy, u8"&Kopírovat"},
        {Command::Delete, "&Smazat"},
    };
}

void CoText::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Font, *this);
    pages.Load(ObjectPage::Frame, *this);
    pages.LoadIfFree(ObjectPage::Text, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
    pages.Exclude({ObjectPage::Field, ObjectPage::Summary, ObjectPage::Format, ObjectPage::List});
}

void CoText::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Font, *this);
    pages.Store(ObjectPage::Frame, *this);
    pages.StoreIfFree(ObjectPage::Text, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
    // Comes last, since the pages may have changed the source or settings that the display text is
    // built from.
    SetSampleContent();
}

} // namespace kavina
