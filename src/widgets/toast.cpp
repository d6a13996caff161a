/*
 * Shows short notices in small frameless windows and stacks them upwards from a corner. The
 * manager creates a window, places it against m_corner and moves that corner up for the next one;
 * the window then runs by itself on two timers, one for its display time and one for the steps of
 * a fade. A finished toast only hides and clears its flag, and the manager deletes it at a later
 * Show.
 */
#include "widgets/toast.h"

#include "kavina/main_window.h"
#include "platform/graphics/qt_color.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using namespace std::chrono_literals;

namespace kavina {

namespace {

constexpr int kColumnWidth = 300;
constexpr int kPadding = 10;
constexpr int kGap = 10;
constexpr int kLift = 60; ///< From the bottom of the window to the first toast.
constexpr int kPictureSide = 48;
constexpr int kPictureRoom = kPictureSide + 2 * kPadding;
constexpr int kHeightWithPicture = 70;
constexpr int kCornerRadius = 10;
constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextWordWrap;

constexpr int kFadeStep = 5;
constexpr auto kFadeInterval = 25ms;
constexpr auto kTimeAfterHover = 1s;

/// Fading is slow over a network, where the display has a host name.
bool IsRemoteSession() {
    // A local display such as ":0" starts with a colon, while "host:10.0" names a machine. An
    // unset variable does not count as remote.
    const QByteArray display = qgetenv("DISPLAY");
    return (!display.isEmpty() && !display.startsWith(':')) || qEnvironmentVariableIsSet("XRDP_SESSION");
}

} // namespace

CsToastWnd::CsToastWnd(const CString& text, QIcon picture, COLORREF background,
                       std::chrono::milliseconds duration)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_text(text.ToQString()), m_picture(std::move(picture)), m_background(background),
      m_fades(!IsRemoteSession()) {
    setAttribute(Qt::WA_ShowWithoutActivating);

    const bool hasPicture = !m_picture.isNull();
    // The text wraps at 300 pixels, or at 232 beside a picture, whose room is 48 plus 10 on either
    // side.
    const int room = hasPicture ? kColumnWidth - kPictureRoom : kColumnWidth;
    // A height of 0 does not limit the text; only the size of the result matters, not its
    // position.
    const QSize textSize = fontMetrics().boundingRect(0, 0, room, 0, kTextFlags, m_text).size();
    setFixedSize(textSize.width() + 2 * kPadding + (hasPicture ? kPictureRoom : 0),
                 std::max(textSize.height() + 2 * kPadding, hasPicture ? kHeightWithPicture : 0));

    m_displayTimer.setSingleShot(true);
    m_displayTimer.setInterval(duration);
    m_fadeTimer.setInterval(kFadeInterval);
    connect(&m_displayTimer, &QTimer::timeout, this, &CsToastWnd::OnDisplayOver);
    connect(&m_fadeTimer, &QTimer::timeout, this, &CsToastWnd::StepFade);
}

void CsToastWnd::SetMaxOpacity(int percent) {
    m_maxOpacity = std::clamp(percent, 0, 100);
}

void CsToastWnd::CreateAt(QPoint position) {
    QPainterPath outline;
    outline.addRoundedRect(rect(), kCornerRadius, kCornerRadius);
    setMask(outline.toFillPolygon().toPolygon());
    move(position);
    if (m_fades) {
        // Set before show(), or the toast would flash at full strength before the first step.
        setWindowOpacity(0);
        FadeTo(m_maxOpacity);
    }
    show();
    // The fade-in counts towards the display time: 20 steps of 25 ms, half a second, up to full
    // opacity.
    m_displayTimer.start();
}

void CsToastWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_background));
    QRect textRect = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (!m_picture.isNull()) {
        m_picture.paint(&painter, kPadding, (height() - kPictureSide) / 2, kPictureSide, kPictureSide);
        textRect.setLeft(kPictureRoom);
    }
    painter.setPen(Qt::black);
    painter.drawText(textRect, kTextFlags, m_text);
}

void CsToastWnd::enterEvent(QEnterEvent*) {
    // Stopping both timers holds the toast even when it was already fading out.
    m_displayTimer.stop();
    m_fadeTimer.stop();
    setWindowOpacity(1);
}

void CsToastWnd::leaveEvent(QEvent*) {
    // A toast that has ended must not start its timer again when the mouse leaves it.
    if (m_showing)
        m_displayTimer.start(kTimeAfterHover);
}

void CsToastWnd::FadeTo(int opacity) {
    m_targetOpacity = opacity;
    m_fadeTimer.start();
}

void CsToastWnd::StepFade() {
    // The clamp makes the last step shorter, so the target is met exactly: towards 92 the steps go
    // 85, 90, 92. Otherwise the comparison below might never hold.
    m_opacity += std::clamp(m_targetOpacity - m_opacity, -kFadeStep, kFadeStep);
    setWindowOpacity(m_opacity / 100.0);
    if (m_opacity != m_targetOpacity)
        return;
    m_fadeTimer.stop();
    if (m_opacity == 0)
        End();
}

void CsToastWnd::OnDisplayOver() {
    if (m_fades)
        FadeTo(0);
    else
        End();
}

void CsToastWnd::End() {
    // Without a compositor a transparent window is as solid as any.
    m_showing = false;
    // The toast is not deleted here, since this runs inside a slot of its own timers and the
    // manager owns it.
    hide();
}

CsToastManager& CsToastManager::GetInstance() {
    static CsToastManager instance = [] {
        // Windows must not outlive the application, as a static object does.
        qAddPostRoutine([] { GetInstance().RemoveAllToasts(); });
        return CsToastManager();
    }();
    return instance;
}

void CsToastManager::ShowFileToast(const CString& text, const CString& path, COLORREF background) {
    Show(text, GetFileTypeIcon(path), background);
}

void CsToastManager::ShowBitmapToast(const CString& text, std::string_view icon, COLORREF background) {
    Show(text, LoadIcon(icon), background);
}

void CsToastManager::Show(const CString& text, const QIcon& picture, COLORREF background) {
    RemoveEndedToasts();
    // The corner is read anew only for an empty stack; while toasts remain, the next goes above
    // the last, even if the main window has moved.
    if (m_toasts.empty())
        ResetAnchor();
    CsToastWnd& toast =
        *m_toasts.emplace_back(std::make_unique<CsToastWnd>(text, picture, background, m_duration));
    toast.CreateAt(m_corner - QPoint(toast.width(), toast.height()));
    // With the corner at y 900 a toast 70 high starts at 830, and the next corner is at 820.
    m_corner.ry() -= toast.height() + kGap;
}

void CsToastManager::ResetAnchor() {
    IMainWindow* host = GetMainWindow();
    const QRect area = host && host->GetWidget().isVisible()
                           ? host->GetWidget().frameGeometry()
                           : QApplication::primaryScreen()->availableGeometry();
    // Position plus size is used because QRect::right() and bottom() lie one pixel short of the
    // true edge.
    m_corner = {area.x() + area.width() - kGap, area.y() + area.height() - kLift};
}

void CsToastManager::RemoveEndedToasts() {
    // Stops at the first toast still showing, so ended ones behind it wait, and the deque stays in
    // order of age.
    while (!m_toasts.empty() && !m_toasts.front()->IsShowing())
        m_toasts.pop_front();
}

} // namespace kavina
