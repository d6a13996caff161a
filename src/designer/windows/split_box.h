#pragma once

#include <QWidget>

class QRubberBand;

namespace kavina {

/// The grip at the start of a scroll bar that is pulled into a window to split it. A double click splits in
/// the middle.
class CsSplitBox final : public QWidget {
    Q_OBJECT

public:
    /// `orientation` is that of the scroll bar, and `area` the window to be split.
    CsSplitBox(Qt::Orientation orientation, QWidget& area);

Q_SIGNALS:
    /// How far from the area's top, or from its left edge.
    void SplitRequested(int position);

private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    int PositionOf(const QMouseEvent& event) const;
    int GetAreaLength() const;

    bool m_vertical;
    QWidget& m_area;
    QRubberBand* m_line = nullptr; ///< The area's child, while the mouse is down.
};

} // namespace kavina
