#pragma once

#include "kavina/cstring.h"

#include <QComboBox>

namespace kavina {

/// An editable combo that can show a text which it does not list. Typing adds no item.
class CLocalComboBox : public QComboBox {
public:
    CLocalComboBox();

    void LimitText(int length);
    CString GetTheText() const;
    /// Selects the item that equals the text or, unless `exact`, begins with it; case is ignored.
    void SetTheText(const CString& text, bool exact = true);
};

/// The faces of ListFontFamilies, in Czech alphabetical order.
class CFontComboBox : public CLocalComboBox {
public:
    CFontComboBox();

    /// Fills the list, and keeps the text that is shown.
    void EnumFontFamiliesEx();
};

/// Font sizes, shown in points and handled in twips (20 to the point).
class CSizeComboBox : public CLocalComboBox {
public:
    static constexpr int kNoSize = -1;
    static constexpr int kBadSize = -2;

    CSizeComboBox();

    /// Every face scales, so each gets the standard sizes; no face gets none. The shown text stays.
    void EnumFontSizes(const CString& face);

    /// kNoSize for a blank text, kBadSize for one that is no number, 0 for a negative number.
    int GetTwipSize() const;
    /// A negative size shows nothing.
    void SetTwipSize(int twips);

    /// To the nearest half point: "10,5".
    static CString TwipsToPointString(int twips);
};

} // namespace kavina
