/*
 * Shows previews in one window, inside one event loop. `Run` posts the first as if a remake had
 * been asked for; after that the window calls `GoOn` when a preview has gone, and `GoOn` opens the
 * next or closes the window. The result is that of the last preview tried.
 */
#include "commands.h"
#include "kavina/pdf_settings_loader.h"
#include "kavina/prompts.h"
#include "kavina/view_setters.h"
#include "layout_list.h"
#include "main_window.h"
#include "report_source.h"

#include <QTimer>

namespace kavina::host {
namespace {

/// Previews one report after another, until a preview closes without asking for the next.
class CsPreviewSession {
public:
    explicit CsPreviewSession(const ReportOptions& options) : m_options(options), m_source(options) {}

    bool Run() {
        m_application = StartApplication();
        m_window.emplace(
            CsMainWindow::Hooks{.previewClosed = std::bind_front(&CsPreviewSession::GoOn, this)});
        m_window->show();
        QTimer::singleShot(0, [this] { GoOn(HostCommand::RemakeReport); });
        QApplication::exec();
        return m_succeeded;
    }

private:
    // A preview that could not be opened leaves the window empty, just as no command does, and
    // both close it.
    void GoOn(std::optional<HostCommand> command) {
        if (command == HostCommand::RemakeReport)
            Preview();
        else if (command == HostCommand::ShowReportList)
            PreviewAnother();
        if (!m_window->HasPreview())
            m_window->close();
    }

    void PreviewAnother() {
        // A layout that fails to open brings the list back. Cancelling ends the loop, and `GoOn`
        // then closes the window.
        while (const auto layout = ChooseLayout(*m_window, m_options.layout)) {
            // Choosing the same layout again keeps its `--id`, `--set` and `--where`, which
            // `SwitchLayout` would drop.
            if (*layout != m_options.layout)
                m_source.SwitchLayout(m_options.layout = *layout);
            Preview();
            if (m_window->HasPreview())
                return;
        }
    }

    void Preview() {
        // Stays false on the early return and after an exception.
        m_succeeded = false;
        m_window->setWindowTitle(QString::fromStdString(m_options.layout.stem()));
        const bool live = !m_options.IsBackup();
        try {
            std::optional<Report> report = m_source.Open({.permissions = {.designer = live,
                                                                          .backup = live,
                                                                          .directRun = !live,
                                                                          .spreadsheet = true,
                                                                          .reportList = live}});
            if (!report)
                return;
            auto settings = RpLoadPdfExportSettings();
            settings->Creator = "kavina-report";
            RpSetPDFExportSettings(report->view.get(), settings);
            // `release` empties the pointer before the call, so that `report` does not release a
            // view that the preview has taken over.
            m_succeeded = RpSendCommand(report->view.release(), ReportCommand::Preview);
        } catch (const std::exception& error) {
            GetPrompts().ShowMessage(CString::FromUtf8(error.what()), MessageIcon::Stop);
        }
    }

    // A report that is waiting to be released goes with the application, and needs its source until then.
    ReportOptions m_options;
    // Members are destroyed from the last to the first: the window, the application, then this
    // source. Moving it below the application would break that.
    CsReportSource m_source;
    std::unique_ptr<QApplication> m_application;
    std::optional<CsMainWindow> m_window;
    bool m_succeeded = false;
};

} // namespace

bool RunPreview(CsCommandLine& arguments) {
    const ReportOptions options = ReportOptions::Take(arguments);
    arguments.Finish();
    return CsPreviewSession(options).Run();
}

} // namespace kavina::host
