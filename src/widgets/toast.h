#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>

namespace kavina {

inline constexpr COLORREF kToastBackground = RGB(126, 166, 238);

/// One notice: it fades in, stays for its time, or while the mouse is over it, and fades out.
class CsToastWnd : public QWidget {
public:
    /// The picture may be null.
    CsToastWnd(const CString& text, QIcon picture, COLORREF background, std::chrono::milliseconds duration);

    /// In percent.
    void SetMaxOpacity(int percent);
    /// Shows it at a point of the screen and starts its time.
    void CreateAt(QPoint position);

    const QString& GetText() const { return m_text; }
    bool IsShowing() const { return m_showing; }

private:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    void FadeTo(int opacity);
    void StepFade();
    void OnDisplayOver();
    void End();

    QString m_text;
    QIcon m_picture;
    COLORREF m_background;
    int m_maxOpacity = 100;
    int m_opacity = 0;
    int m_targetOpacity = 0;
    bool m_fades;
    bool m_showing = true;
    QTimer m_displayTimer;
    QTimer m_fadeTimer;
};

/// Stacks toasts upwards from the bottom right corner of the host's main window, or else of the screen.
class CsToastManager {
public:
    /// Its toasts go with the application.
    static CsToastManager& GetInstance();

    /// The file gives only its type's icon.
    void ShowFileToast(const CString& text, const CString& path, COLORREF background = kToastBackground);
    /// `icon` is a name for LoadIcon; empty shows the text alone.
    void ShowBitmapToast(const CString& text, std::string_view icon, COLORREF background = kToastBackground);

    void SetDefaultDuration(std::chrono::milliseconds duration) { m_duration = duration; }

    /// Oldest first; some may have ended.
    const std::deque<std::unique_ptr<CsToastWnd>>& GetToasts() const { return m_toasts; }
    void RemoveAllToasts() { m_toasts.clear(); }

private:
    void Show(const CString& text, const QIcon& picture, COLORREF background);
    void ResetAnchor();
    void RemoveEndedToasts();

    QPoint m_corner; ///< The bottom right corner of the next toast.
    std::chrono::milliseconds m_duration{5000};
    std::deque<std::unique_ptr<CsToastWnd>> m_toasts;
};

} // namespace kavina
