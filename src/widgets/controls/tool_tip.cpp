/*
 * Shows a label as a tip window in the palette and font of QToolTip, measured and placed anew at
 * each Show. The label is a child of the given parent, which may destroy it first; the guarded
 * pointer is then null, and showing, hiding and deleting allow for that.
 */
#include "widgets/controls/tool_tip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

namespace kavina {

CsToolTip::CsToolTip(QWidget& parent, int maxWidth)
    : m_window(new QLabel(&parent, Qt::ToolTip | Qt::WindowTransparentForInput)), m_maxWidth(maxWidth) {
    constexpr int kPadding = 3;
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::ToolTipText));
    m_window->setPalette(palette);
    m_window->setFont(QToolTip::font());
    m_window->setFrameShape(QFrame::StyledPanel);
    m_window->setMargin(kPadding);
    m_window->setIndent(0);
    m_window->setTextFormat(Qt::PlainText);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
}

CsToolTip::~CsToolTip() {
    delete m_window;
}

void CsToolTip::Show(QPoint point, const CString& text) {
    // The qualified call runs this class's Hide even where a derived class overrides it.
    if (!m_window || text.IsEmpty())
        return CsToolTip::Hide();
    m_window->setText(text.ToQString().remove(u'\r'));
    m_window->setWordWrap(false);
    // Measured without wrapping first, so that a short text keeps its natural width.
    QSize size = m_window->sizeHint();
    if (size.width() > m_maxWidth) {
        m_window->setWordWrap(true);
        size = {m_maxWidth, m_window->heightForWidth(m_maxWidth)};
    }

    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point outside all screens falls back to the label's own screen.
    const QRect room = (screen ? screen : m_window->screen())->geometry();
    // On a screen from 0 to 1919, a tip 200 wide asked for at 1800 moves to 1720. The left edge is
    // applied last, so a tip wider than the screen loses its right end.
    point.setX(std::max(std::min(point.x(), room.right() + 1 - size.width()), room.left()));
    point.setY(std::max(std::min(point.y(), room.bottom() + 1 - size.height()), room.top()));
    m_window->setGeometry(QRect(point, size));
    m_window->show();
}

void CsToolTip::Hide() {
    if (m_window)
        m_window->hide();
}

} // namespace kavina
