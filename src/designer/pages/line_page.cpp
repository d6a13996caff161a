/*
 * Edits the pen of lines and whether they are oblique; clearing that switch moves an oblique
 * line's end so that it becomes vertical or horizontal.
 */
#include "designer/pages/line_page.h"

#include "objects/line.h"

namespace kavina {
namespace {

void Straighten(CoLinka& line) {
    CRect& ends = line.Pos();
    // Ends 40 apart across and 100 down give a vertical line at left; equal distances give a
    // horizontal one.
    if (std::abs(ends.top - ends.bottom) > std::abs(ends.right - ends.left)) {
        ends.right = ends.left;
        return;
    }
    // A horizontal line has to end in the section where it starts.
    line.SetEndSection(line.GetSection());
    line.End().bottom = ends.bottom = ends.top;
}

} // namespace

CLineDlg::CLineDlg(CObjPropertySheet& sheet) : CsPenPage(sheet, u8"Čára") {
    AddPenControls(u8"Čára", {nullptr, u8"vlasová", u8"tenká", u8"střední", u8"tlustá"}, {7, 4, 318, 198},
                   Anchor::All);
    AddControls({{m_obliqueBox, u8"Šikmá čára", {14, 102, 100, 10}}});
}

void CLineDlg::Transfer(CsTransfer transfer, CoObj& object) {
    CsPenPage::Transfer(transfer, object);
    auto& line = static_cast<CoLinka&>(object);
    bool oblique = line.IsOblique();
    transfer(m_oblique, oblique);
    // A mixed setting leaves oblique as it was, so such lines keep their ends.
    if (line.IsOblique() && !oblique)
        Straighten(line);
    line.SetOblique(oblique);
}

void CLineDlg::DoDataExchange(CDataExchange& dx) {
    CsPenPage::DoDataExchange(dx);
    DDX_Check3State(dx, m_obliqueBox, m_oblique);
}

} // namespace kavina
