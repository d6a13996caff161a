#pragma once

#include "kavina/cstring.h"

#include <QAbstractSpinBox>

#include <optional>

namespace kavina {

/// An edit with arrows. Its range bounds only the arrows: any text may be typed or set, also none, and the
/// dialog's exchange judges it. The arrows step by one and keep the decimals.
class CsSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit CsSpinEdit(int min = 0, int max = 100);

    void SetRange(int min, int max);

    CString GetText() const;
    void SetText(const CString& text);
    /// Nothing when the text is no number. A decimal comma and a point both serve.
    std::optional<double> GetValue() const;
    QLineEdit& Edit() { return *lineEdit(); }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    /// By the user, with keys or arrows; never by SetText.
    void Edited();

private:
    StepEnabled stepEnabled() const override;

    int m_min = 0;
    int m_max = 0;
};

/// A number as a person types it: with a decimal comma or a point.
std::optional<double> ParseTypedNumber(const CString& text);

} // namespace kavina
