#pragma once

#include <QComboBox>

#include <functional>
#include <span>

namespace kavina {

std::span<const int> GetPreviewZoomPresets();

/// The zoom on the preview's toolbar: a preset to choose, or a number to type.
class CsScaleToolbarButton : public QComboBox {
public:
    /// `chosen` gets the percent, or nothing after Esc and after a text that is no number.
    explicit CsScaleToolbarButton(std::function<void(std::optional<int>)> chosen);

    void FillZoomList(std::span<const int> percents);
    void SetZoomText(int percent);

private:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void Finish(std::optional<int> percent);

    std::function<void(std::optional<int>)> m_chosen;
    int m_zoom = 0;
};

} // namespace kavina
