#pragma once

#include "designer/pages/object_page.h"
#include "widgets/controls/color_combo.h"

namespace kavina {

/// A page that edits the weight and colour of an outline, among other things.
class CsPenPage : public CObjPropertyPage {
protected:
    /// By `PenWeight`. A null name is not offered.
    using PenNames = std::array<const char8_t*, 5>;
    /// For the border of a picture or a QR code.
    static constexpr PenNames kBorderNames{u8"žádný", u8"vlasová čára", u8"tenká čára", u8"střední čára",
                                           u8"tlustá čára"};

    using CObjPropertyPage::CObjPropertyPage;

    /// A group at least 100 wide and 108 high. The controls keep to its top left corner.
    void AddPenControls(const CString& caption, const PenNames& names, const DialogRect& group,
                        Anchor anchor);

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;

private:
    CsMixed<PenWeight> m_pen;
    COLORREF m_penColor = kBlack;

    CsRadioGroup m_penRadios{std::tuple_size_v<PenNames>};
    CCBColor m_penColorCombo;
};

} // namespace kavina
