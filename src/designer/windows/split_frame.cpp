/*
 * Runs the window of one open document: it holds the document, a print job on it and the grid of
 * panes, and binds the window's commands to them. Output commands first end a drag in the active
 * pane and then work on the job. The frame observes the document, so that a new file state
 * rewrites the title, and closing goes through the offer to save.
 */
#include "designer/windows/split_frame.h"

#include "designer/commands/command_table.h"
#include "designer/windows/pane_grid.h"
#include "designer/windows/view_pane.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/save_document.h"
#include "kavina/pdf_settings.h"
#include "output/job/pdf_commands.h"
#include "preview/preview.h"
#include "resources/strings.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "widgets/application.h"
#include "widgets/icons.h"

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

/// An export leaves its status for the host to read, and the designer has no host that would.
void ExportAndReportFailure(CsPrintJob& job) {
    // Cancelling also counts as not exported, so the status is asked before a failure is reported.
    if (!ExportReportToPdf(job) && job.Settings().pdf->ExportStatus != PdfExportStatus::Cancelled)
        GetErrorProcessor()->MessageById(StringId::PdfExportFailed);
}

} // namespace

CSplitFrame::CSplitFrame(std::unique_ptr<CRpDoc> document, CsDesignerContext& context)
    : m_document(std::move(document)), m_job(*m_document),
      m_panes(std::make_unique<CsPaneGrid>(*m_document, context)) {
    // The grid becomes a Qt child here, yet m_panes still deletes it. Members go before the base
    // class, and a deleted child leaves its parent's list, so it is destroyed once.
    setWidget(m_panes.get());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(LoadIcon("sections"));
    m_document->AddObserver(*this);
    OnFileStateChanged();

    using enum DesignerCommand;
    AddOutputCommand(Preview, [this] { ShowPrintPreview(m_job); });
    AddOutputCommand(RequeryAndPreview, [this] { ShowPrintPreview(m_job, PreviewData::Requery); });
    AddOutputCommand(Print, [this] { OnFilePrintReport(m_job); });
    AddOutputCommand(ExportPdf, [this] { ExportAndReportFailure(m_job); });

    // Split stays available either way because it toggles; moving to a neighbour needs a second
    // pane.
    const auto isSplit = [this] { return m_panes->GetPanes().size() > 1; };
    m_commands.On(
        Split, [this] { m_panes->ToggleSplit(); }, [=] { return CommandState(true, isSplit()); });
    m_commands.On(
        NextPane, [this] { m_panes->ActivateNeighbour(1); }, isSplit);
    m_commands.On(
        PreviousPane, [this] { m_panes->ActivateNeighbour(-1); }, isSplit);
    m_commands.On(Close, [this] { close(); });
}

CSplitFrame::~CSplitFrame() {
    // Both calls need the members alive: the preview uses m_job, and the observer must be off the
    // document before that is destroyed.
    ClosePreview(m_job);
    m_document->RemoveObserver(*this);
}

void CSplitFrame::AddOutputCommand(CommandId command, std::function<void()> output) {
    // The active pane is looked up at each call, since the user may have changed it after the
    // command was bound.
    m_commands.On(command, [this, output = std::move(output)] {
        m_panes->GetActivePane().GetView().EndDrag();
        output();
    });
}

void CSplitFrame::OnFileStateChanged() {
    const CsFileState& file = m_document->File();
    // A print or export calls a report without a name by its whole path, which the tab need not show.
    CString title = file.title == file.layoutPath && !file.title.IsEmpty()
                        ? GetFileNameOfPath(file.layoutPath, true)
                        : file.GetTitle();
    // A layout that is both supplied and read-only gets only the first suffix.
    if (file.supplied || file.readOnly)
        title += LoadResString(file.supplied ? StringId::TitleSuppliedLayout : StringId::TitleReadOnly);
    setWindowTitle(title.ToQString() + (m_document->IsModified() ? u" *"_s : QString()));
}

void CSplitFrame::closeEvent(QCloseEvent* event) {
    CRpView& view = m_panes->GetActivePane().GetView();
    // Starts as false, so whatever stops the action before SaveModified answers leaves the window
    // open.
    bool mayClose = false;
    RunUserAction([&] {
        view.EndDrag();
        mayClose = SaveModified(*m_document);
    });
    if (!mayClose)
        return event->ignore();
    if (GetHostEnvironment().rootDirSet)
        view.SaveSettings();
    QMdiSubWindow::closeEvent(event);
}

} // namespace kavina
