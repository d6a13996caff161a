#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <QComboBox>

#include <optional>

namespace kavina {

class CDataExchange;

/// A list of colour swatches, each with or without a name, in which one entry opens the colour dialog.
class CsSwatchComboBox : public QComboBox {
    Q_OBJECT

public:
    /// Black when nothing is selected.
    COLORREF GetSelectedColor() const;

    void showPopup() override;

Q_SIGNALS:
    /// By the user, after the colour dialog if there was one.
    void ColorChosen();

protected:
    CsSwatchComboBox();

    virtual void OnChosen(int index) = 0;

    /// An item without a colour shows only its text.
    std::optional<COLORREF> GetItemColor(int index) const;
    void SetItemColor(int index, COLORREF color);
    int FindColor(COLORREF color) const;
    /// Nothing when the dialog is cancelled.
    std::optional<COLORREF> AskForColor(COLORREF initial);

private:
    void paintEvent(QPaintEvent* event) override;
};

/// Swatches without names. The colours added after the custom entry are the user's own: the newest five stay,
/// and the entry is always last.
class CsColorComboBox : public CsSwatchComboBox {
public:
    CsColorComboBox();

    /// Gives its index; a colour that is listed already is not added.
    int AddColor(COLORREF color);
    void AddCustomEntry(const CString& text = {});
    void SelectColor(COLORREF color);
    void ChooseCustomColor();

private:
    void OnChosen(int index) override;

    std::optional<COLORREF> m_lastColor;
    std::optional<int> m_firstCustom;
};

/// The designer's sixteen named colours, and "vlastní..." for any other. It is filled from the start.
class CCBColor : public CsSwatchComboBox {
public:
    CCBColor();

    void SelectColor(COLORREF color);
    COLORREF GetCustomColor() const;
    void SetCustomColor(COLORREF color);

private:
    void FillColors();
    void OnChosen(int index) override;
};

void DDX_ColorCombo(CDataExchange& dx, CsColorComboBox& combo, COLORREF& color);
void DDX_CBColor(CDataExchange& dx, CCBColor& combo, COLORREF& color);

} // namespace kavina
