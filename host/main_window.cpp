/*
 * Lends the window to a preview and takes it back. `ShowPreview` puts the central widget and the
 * visible bars aside, `HidePreview` restores them, and `AfterPreview`, run later from the event
 * loop, closes the window or passes on the command noted meanwhile. `StartApplication` has to run
 * before a window is made.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace kavina::host {
namespace {

using namespace Qt::StringLiterals;

constexpr QSize kPreferredSize{1180, 940};
constexpr double kShareOfScreen = 0.92;
constexpr int kNoticeMilliseconds = 8000;
constexpr int kStatusIndent = 6;

} // namespace

CsMainWindow::CsMainWindow(Hooks hooks) : m_hooks(std::move(hooks)), m_status(new QLabel) {
    m_status->setTextFormat(Qt::PlainText);
    m_status->setIndent(kStatusIndent);
    // Ignores the text's own width, so that a long status cannot force the window wider.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(m_status, 1);
    // On an available 1366 x 768 the limit is 1257 x 707, so the window becomes 1180 x 707.
    resize(kPreferredSize.boundedTo(screen()->availableSize() * kShareOfScreen));
    SetMainWindow(this);
}

CsMainWindow::~CsMainWindow() {
    SetMainWindow(nullptr);
}

void CsMainWindow::ShowPreview(QWidget& preview) {
    std::vector<QWidget*> bars{menuWidget()};
    for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    // Only bars that are showing are noted, so `HidePreview` does not bring back one that was
    // already hidden.
    for (QWidget* bar : bars)
        if (bar && !bar->isHidden())
            m_hidden.emplace_back(bar)->hide();

    m_content = takeCentralWidget();
    if (m_content)
        m_content->setParent(this); // Hidden, but still this window's to delete.
    m_preview = &preview;
    setCentralWidget(&preview);
    preview.show();
}

void CsMainWindow::HidePreview(QWidget& preview) {
    // Taken out first, because `setCentralWidget` would delete the preview that it replaces.
    takeCentralWidget();
    preview.setParent(this);
    m_preview = nullptr;
    m_status->clear();
    if (m_content) {
        setCentralWidget(m_content);
        m_content->show();
        m_content->setFocus();
    }
    for (const QPointer<QWidget>& bar : std::exchange(m_hidden, {}))
        if (bar)
            bar->show();
    // The hook may open another preview or close the window, so it waits until this call has
    // returned.
    QTimer::singleShot(0, this, &CsMainWindow::AfterPreview);
}

void CsMainWindow::AfterPreview() {
    // Both wishes are cleared before they are acted on, so the next preview does not inherit them.
    const std::optional<HostCommand> command = std::exchange(m_nextCommand, std::nullopt);
    if (std::exchange(m_closeWanted, false) || command == HostCommand::Exit)
        close();
    else if (m_hooks.previewClosed)
        m_hooks.previewClosed(command);
}

void CsMainWindow::SetStatusText(const CString& text) {
    m_status->setText(text.ToQString());
}

void CsMainWindow::OnCommand(HostCommand command) {
    if (command == HostCommand::DesignerStarted)
        statusBar()->showMessage(u"Editor sestav byl spuštěn."_s, kNoticeMilliseconds);
    else
        m_nextCommand = command;
}

void CsMainWindow::closeEvent(QCloseEvent* event) {
    // The first close only reaches the preview. `AfterPreview` closes again, and then `canClose`
    // is asked.
    if (m_preview) {
        // It may be in the middle of a fill, and tells when it has really gone.
        m_closeWanted = true;
        m_preview->close();
        event->ignore();
    } else {
        event->setAccepted(!m_hooks.canClose || m_hooks.canClose());
    }
}

std::unique_ptr<QApplication> StartApplication() {
    // Qt would abort.
    if (std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                            qEnvironmentVariableIsEmpty))
        throw std::runtime_error("tento příkaz potřebuje displej");

    // Static, because `QApplication` keeps references to the count and the array for its whole
    // life.
    static char name[] = "kavina-report";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    auto application = std::make_unique<QApplication>(count, arguments);
    QApplication::setApplicationDisplayName(u"Kavina Report"_s);
    SetUpApplication();
    RpUseWindowPrompts();
    return application;
}

} // namespace kavina::host
