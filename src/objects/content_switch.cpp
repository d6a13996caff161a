#include "objects/content_switch.h"

#include "objects/font_table.h"
#include "objects/object.h"
#include "platform/graphics/dc.h"

namespace kavina {

bool g_bShowObjectContent = true;

bool IsOutput(const CoObj& object, const CDC& dc) {
    return dc.IsPrinting() || object.GetModes().InPrintUnits();
}

void DrawEmptyFrame(CDC& dc, const CRect& box, bool dotted) {
    const CsSavedDC saved(dc);
    dc.SelectObject(CPen{.style = dotted ? PenStyle::Dotted : PenStyle::Solid});
    dc.SelectObject(kNullBrush);
    dc.Rectangle(box);
}

void DrawCrossedPlaceholder(CDC& dc, const CRect& box) {
    const CsSavedDC saved(dc);
    dc.SelectObject(kBlackPen);
    // No brush is selected here, so the box is filled with whatever brush the caller left in
    // place.
    dc.Rectangle(box);
    dc.MoveTo(box.TopLeft());
    dc.LineTo(box.BottomRight());
}

void DrawCaptionedPlaceholder(CDC& dc, const CRect& box, const CoObj& object, const CString& caption,
                              COLORREF color) {
    IObjectDocument& document = object.GetDocument();
    const CsSavedDC saved(dc);
    dc.SelectObject(kBlackPen);
    dc.SelectObject(kWhiteBrush);
    dc.SelectObject(document.GetFonts().FindOrAddDefaultFont(document)->GetFont());
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(color);
    dc.Rectangle(box);
    dc.DrawText(caption, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace kavina
