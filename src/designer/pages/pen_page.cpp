/*
 * Lays out and handles the controls for the weight and colour of an outline. A derived page calls
 * `AddPenControls` while it builds its own layout, and its overrides of the other three methods
 * call these too.
 */
#include "designer/pages/pen_page.h"

namespace kavina {

void CsPenPage::AddPenControls(const CString& caption, const PenNames& names, const DialogRect& group,
                               Anchor anchor) {
    const int left = group.x + 7;
    const int wide = std::min(group.width - 14, 100);
    int top = group.y + 15;
    std::vector<ControlRow> rows{{Static::Group, caption, group, anchor}};
    for (int weight = 0; weight < std::ssize(names); ++weight) {
        if (!names[weight])
            continue;
        // The radio keeps the index of its weight even where an earlier name is null, so `m_pen`
        // still matches; only `top` closes the gap. With `group.y` = 4, five names stand at 19,
        // 31, 43, 55 and 67.
        rows.push_back({m_penRadios[weight], names[weight], {left, top, wide, 10}});
        top += 12;
    }
    rows.push_back({Static::Label, "&Barva", {left, top + 3, wide, 10}});
    rows.push_back({m_penColorCombo, {left, top + 14, wide, 12}});
    AddControls(rows);
}

void CsPenPage::Transfer(CsTransfer transfer, CoObj& object) {
    transfer(m_pen, object.Style().pen);
    transfer.Last(m_penColor, object.Style().penColor);
}

void CsPenPage::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, m_penRadios, m_pen);
    DDX_CBColor(dx, m_penColorCombo, m_penColor);
}

void CsPenPage::UpdateControls() {
    m_penColorCombo.setEnabled(!m_pen.Is(PenWeight::None));
}

} // namespace kavina
