/*
 * Builds the two status bar texts from the view's selection and the mouse, and changes nothing. In
 * the layout, y is 0 at the top and negative below, while the texts give depths and heights as
 * positive centimetres. A selection decides what is shown before the mouse position does.
 */
#include "designer/status_texts.h"

#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

constexpr double kUnitsPerCentimetre = 100;

// With a decimal point, whatever the user's locale says.
CString FormatPoint(CPoint point) {
    // The layout point (250, -130) reads x=2.50 and y=1.30.
    return FormatInvariant("x=%.2f   y=%.2f", point.x / kUnitsPerCentimetre, -point.y / kUnitsPerCentimetre);
}

CString FormatSize(int width, int height) {
    return FormatInvariant("(%.2f x %.2f)", width / kUnitsPerCentimetre, height / kUnitsPerCentimetre);
}

} // namespace

CString GetSelectionText(const CRpView& view) {
    const CsSelection& selection = view.Selected();
    if (selection.IsEmpty())
        return "kurzor";
    if (selection.GetCount() == 1)
        return selection.GetPrimary()->GetDescription();
    return FormatText(u8"Počet objektů: %d", selection.GetCount());
}

CString GetPositionText(const CRpView& view, CPoint mouse) {
    // The height comes from `GetHeight`, because a section's `Pos` is only the band that
    // `CRpView::DrawSectionBand` paints.
    if (const CoSekce* section = view.Selected().GetSection())
        return FormatSize(section->Pos().Width(), section->GetHeight());
    if (const CoObj* object = view.Selected().GetSingleObject()) {
        const CRect& pos = object->Pos();
        return FormatPoint(pos.TopLeft()) + "   " + FormatSize(pos.Width(), -pos.Height());
    }
    if (const CoSekce* section = view.SectionFromCaption(mouse))
        return section->Settings().caption;

    const CPoint point = view.GetGeometry().ClientToLayout(mouse);
    const CoSekce* section = view.GetDocument().Layout().SectionFromPoint(point);
    if (!section)
        return FormatPoint(point);
    const CPoint inSection = point + -section->GetOrigin();
    // Left of the layout or below this edge, the section's caption stands in for coordinates.
    const bool onContent = inSection.x >= 0 && inSection.y >= section->Pos().bottom;
    return onContent ? FormatPoint(inSection) : section->Settings().caption;
}

} // namespace kavina
