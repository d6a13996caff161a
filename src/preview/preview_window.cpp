/*
 * Runs one preview from its empty start to the hand-back to the frame. Open builds the window and
 * registers it under its job; Fill then lets the job provide pages, while Pump handles events and
 * OnPagesOffered grows the view. Commands go through RunCommand, which marks the window as busy. A
 * close request only sets m_closing, and Settle calls End once neither the fill nor a command is
 * running. m_job is shared by nearly all of this and becomes null in ReleaseJob, so code that can
 * run afterwards has to test it or m_closing first.
 */
#include "preview/preview_window.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/host_settings.h"
#include "engine/model/run_state.h"
#include "engine/run/noted_problems.h"
#include "engine/run/print_backup.h"
#include "output/job/print_job.h"
#include "output/spreadsheet/spreadsheet_export.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/values/scope.h"
#include "preview/commands/designer_handover.h"
#include "preview/commands/pdf_export.h"
#include "preview/print/print_command.h"
#include "preview/print/print_loop.h"
#include "preview/view/preview_view.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"
#include "widgets/application.h"
#include "widgets/toast.h"

#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kavina {
namespace {

// Keyed by the job's address. The constructor adds the entry and ReleaseJob erases it before an
// owned job is destroyed, so an address that is used again cannot find an old window.
std::map<const CsPrintJob*, CsPreviewWindow*>& OpenPreviews() {
    static std::map<const CsPrintJob*, CsPreviewWindow*> previews;
    return previews;
}

// The backup test comes first, so a print backup is named as such even when it is also a user
// copy. A file without a layout path counts as a user copy.
StringId GetOriginText(const CRpDoc& document) {
    if (document.File().kind == ReportFileKind::PrintBackup || document.Host().zalohovatPromtMsg)
        return StringId::OriginBackup;
    const CsFileState& file = document.File();
    return file.userCopy || file.layoutPath.IsEmpty() ? StringId::OriginUserCopy : StringId::OriginSupplied;
}

} // namespace

// Nothing here keeps the pointer for deletion, as End calls deleteLater. SetPages(Pending) gives
// the view a page count of 0 and the busy cursor until sheets are offered.
CsPreviewWindow& CsPreviewWindow::Open(CsPrintJob& job, IMainWindow& frame) {
    auto* preview = new CsPreviewWindow(job, frame);
    frame.ShowPreview(*preview);
    preview->m_view->setFocus();
    preview->SetPages(Pages::Pending);
    return *preview;
}

CsPreviewWindow* CsPreviewWindow::Find(const CsPrintJob& job) {
    const auto found = OpenPreviews().find(&job);
    return found != OpenPreviews().end() ? found->second : nullptr;
}

// Only a host-driven job is put into m_ownedJob and deleted with it; another job stays with its
// owner. The router's lambda looks at m_job at each call, so it yields a null map once the job has
// been released.
CsPreviewWindow::CsPreviewWindow(CsPrintJob& job, IMainWindow& frame)
    : m_job(&job), m_ownedJob(job.IsHostDriven() ? &job : nullptr), m_frame(frame),
      m_router(*this, GetPreviewCommands(),
               [this] { return std::vector<CsCommandMap*>{m_job ? &m_commands : nullptr}; }) {
    CRpDoc& document = job.GetDocument();
    const std::optional<CsPrinter> printer = GetApplicationPrinter();
    m_paper = GetPrinterPaper(document, printer);
    // Without a printer the preview is shown in colour.
    m_color = !printer || printer->info.color;
    m_layoutTime = GetLayoutFileTime(document);

    m_view = new CsPreviewView(m_paper.size, std::bind_front(&CsPreviewWindow::PaintSheet, this));
    connect(m_view, &CsPreviewView::Changed, this, &CsPreviewWindow::OnDisplayPageNumber);
    setFocusProxy(m_view);
    AddViewCommands(m_commands, *m_view);
    AddReportCommands();

    auto* bar = new QToolBar;
    FillPreviewToolBar(*bar, m_router, *m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view);

    // ReleaseJob undoes these three steps: it ends the printing, removes the observer and erases
    // the map entry. Whatever is added here needs its counterpart there.
    job.OnBeginPrinting({.preview = true, .color = m_color});
    document.AddObserver(*this);
    OpenPreviews()[&job] = this;
}

// The view is a child that QWidget's destructor deletes, after the members of this class are gone,
// so its signals must be cut off first. After End, ReleaseJob finds no job and does nothing.
CsPreviewWindow::~CsPreviewWindow() {
    m_view->disconnect(this);
    ReleaseJob();
}

// Commands

void CsPreviewWindow::AddReportCommands() {
    // `allowed` is bound by reference and read at each query, so it must name something that
    // outlives this function; kAlways is static for that reason. m_ownedJob is tested before it,
    // which limits these commands to host-driven jobs and keeps the flag from being read after the
    // release.
    const auto add = [this](PreviewCommand command, const bool& allowed, std::function<void()> work) {
        m_commands.On(
            command, [this, work = std::move(work)] { RunCommand(work); },
            [this, &allowed] { return IsFree() && m_ownedJob && m_pages == Pages::Complete && allowed; });
    };
    static constexpr bool kAlways = true;
    const CsJobSettings& settings = m_job->Settings();

    add(PreviewCommand::ExportPdf, kAlways,
        [this] { AfterPdf(ExportPreviewToPdf(*m_job, m_view->GetCurrentPage())); });
    add(PreviewCommand::SendPdf, settings.sendPdf, [this] { AfterPdf(SendPreviewPdf(*m_job)); });
    add(PreviewCommand::Spreadsheet, settings.permissions.spreadsheet, [this] {
        if (ExportToSpreadsheet(m_job->GetDocument()))
            m_job->ReportActivity(CsActivityType::ExportedToSpreadsheet);
    });
    add(PreviewCommand::Backup, settings.permissions.backup, [this] {
        if (SavePrintBackup(m_job->GetDocument()))
            m_job->ReportActivity(CsActivityType::SavedBackup);
    });
    add(PreviewCommand::Designer, settings.permissions.designer, [this] {
        // Sets the baseline before the designer opens, so that a layout saved there has a newer
        // time when OnActivateView compares them.
        m_layoutTime = GetLayoutFileTime(m_job->GetDocument());
        OpenLayoutInDesigner(m_job->GetDocument());
    });
    add(PreviewCommand::ReportList, settings.permissions.reportList,
        [this] { OnPreviewClose(HostCommand::ShowReportList); });

    // Print wraps its own work in RunCommand, so the two nest here. The outer one has to keep the
    // window busy until ReportActivity has used m_job.
    const auto print = [this] {
        Print();
        m_job->ReportActivity(CsActivityType::Printed);
    };
    // One page is enough, unlike for the commands above, so a print can be started while the fill
    // is still going on.
    m_commands.On(
        PreviewCommand::Print, [this, print] { RunCommand(print); },
        [this] { return IsFree() && m_view->GetPageCount() > 0; });
    // Has no condition and bypasses RunCommand, so closing can be asked for during a fill or
    // another command.
    m_commands.On(PreviewCommand::Close, [this] { OnPreviewClose(); });
}

void CsPreviewWindow::RunCommand(const std::function<void()>& work) {
    const CsScopedValue running(m_commandRunning, true);
    // Posts Settle on each way out, by exception too, to catch up on a close or a layout change
    // noted meanwhile. The call is queued, so it runs after m_commandRunning has been put back,
    // although this guard is destroyed first.
    const CsScopeExit settle([this] { PostSettle(); });
    RunUserAction(work);
    OnDisplayPageNumber();
}

bool CsPreviewWindow::Print() {
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    if (!m_closing)
        RunCommand([&] {
            // Pending pages are passed on as neither complete nor failed, which ChooseInPreview
            // tells apart from a broken fill.
            outcome =
                PrintBandReport(*m_job, PreviewPosition{m_view->GetCurrentPage(), m_pages == Pages::Complete,
                                                        m_pages == Pages::Broken});
        });
    // Asked for only after RunCommand has returned; inside it the close would have to wait for
    // another Settle.
    if (outcome == PrintOutcome::TakenBack)
        OnPreviewClose(HostCommand::RemakeReport);
    return outcome == PrintOutcome::Printed;
}

void CsPreviewWindow::AfterPdf(PdfOutcome outcome) {
    if (outcome == PdfOutcome::TakenBack)
        OnPreviewClose(HostCommand::RemakeReport);
}

// The fill

bool CsPreviewWindow::Fill() {
    bool filled = false;
    {
        // The flag holds back Settle, as ProvidePages calls back into this window and needs the
        // job until it returns.
        const CsScopedValue filling(m_filling, true);
        RunUserAction([&] {
            const CsRunResult result = m_job->ProvidePages(this);
            filled = result.done;
            TellRunFailure(result.failure);
        });
    }
    PostSettle();
    // Closing early does not count as a failed fill; only a page that could not be painted does.
    if (m_closing)
        return !m_pageLost;

    SetPages(filled ? Pages::Complete : Pages::Broken);
    if (filled)
        TellProblems();
    if (!filled && m_view->GetPageCount() == 0)
        OnPreviewClose();
    // The close above can end the preview at once when the job is not owned, which leaves m_job
    // null. The kept choices only select the way here: a PDF goes through the router and its
    // condition, a print fetches them again in ChooseInPreview.
    if (const tsPrintChoices* kept = m_job && filled ? m_job->GetKeptChoices() : nullptr) {
        if (kept->pdf)
            m_router.Execute(PreviewCommand::ExportPdf);
        else
            Print();
    }
    return filled;
}

bool CsPreviewWindow::Pump() {
    m_events.Pump();
    return !m_closing;
}

int CsPreviewWindow::GetPagesSideBySide() const {
    return m_view->GetColumns();
}

void CsPreviewWindow::OnPagesOffered(int) {
    // The first sheets make the event pump due, so that they need not wait for its next turn.
    if (m_view->GetPageCount() == 0)
        m_events.MakeDue();
    // Fewer sheets than before mean that the cached pictures may no longer match: going from 5 to
    // 3 drops them all before the count is set.
    if (m_job->GetSheetCount() < m_view->GetPageCount())
        m_view->ClearPageCache();
    m_view->SetPageCount(m_job->GetSheetCount());
    m_router.Update();
}

/// The pages go on showing markers, blanks or zeros where a print or export without a preview fails; the user
/// learns why, each problem once, without being stopped.
void CsPreviewWindow::TellProblems() {
    CString told;
    // Problems are compared by their text. If A has been told and the run now lists A and B, the
    // toast names B alone.
    for (CString& problem : DescribeRunProblems(ListRunProblems(m_job->GetDocument()))) {
        if (std::ranges::find(m_toldProblems, problem) != m_toldProblems.end())
            continue;
        told += "\n" + problem;
        m_toldProblems.push_back(std::move(problem));
    }
    if (!told.IsEmpty())
        CsToastManager::GetInstance().ShowBitmapToast(LoadResString(StringId::PreviewShowsProblems) + told,
                                                      {});
}

/// What a page notes as it is painted, as a logo that cannot be rendered, is told as what the fill found is:
/// after the painting, as nothing may open a window during it, and once the fill has ended, which tells
/// all that it found.
void CsPreviewWindow::PostTellProblems() {
    // Several notes before the queued call runs lead to one toast.
    if (std::exchange(m_problemsPosted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before telling, so that a page painted later can post again.
            m_problemsPosted = false;
            if (m_job && !m_closing && m_pages == Pages::Complete)
                TellProblems();
        },
        Qt::QueuedConnection);
}

void CsPreviewWindow::SetPages(Pages state) {
    m_pages = state;
    const bool pending = state == Pages::Pending;
    m_view->viewport()->setCursor(pending ? Qt::BusyCursor : Qt::ArrowCursor);
    // Totals in the headers of pages that were shown early are final only now.
    m_view->ClearPageCache();
    // Needs m_job unless the state is Pending. The count is set before the single page test below,
    // which reads it back from the view.
    m_view->SetPageCount(pending ? 0 : m_job->GetSheetCount());
    if (m_view->GetPageCount() == 1)
        m_view->ForceSinglePage();
    m_router.Update();
}

// Showing

void CsPreviewWindow::OnDisplayPageNumber() {
    // RunCommand ends with this call, and the job may be gone by then.
    if (!m_job)
        return;
    const int count = m_view->GetPageCount();
    // Capping by the count shows page 0 of 0 instead of 1 of 0 while there are no pages. A plus
    // sign marks a count that is not final.
    m_frame.SetStatusText(FormatText(LoadResSubString(StringId::PreviewPageDescription, 0, '\n'),
                                     std::min(m_view->GetCurrentPage(), count), count,
                                     m_pages == Pages::Complete ? ' ' : '+',
                                     LoadResString(GetOriginText(m_job->GetDocument()))));
}

bool CsPreviewWindow::PaintSheet(QPainter& painter, double resolution, int sheet) {
    // m_closing is set whenever m_job is null, so this test also protects the use of the job
    // below.
    if (m_closing)
        return false;
    // No message box may open while a window is being painted.
    CsBackgroundErrorProcessor silent;
    // Declared after `silent`, so the former processor is back before `silent` is destroyed, also
    // when painting throws.
    const CsScopeExit restore([shown = GetErrorProcessor()] { SetErrorProcessor(shown); });
    SetErrorProcessor(&silent);
    try {
        // A print or an export may be under way, in a mode of its own.
        CRpDoc& document = m_job->GetDocument();
        const CsPrinting asPreview(document, {.preview = true, .color = m_color});
        CsPainterCanvas canvas(painter, resolution);
        CDC dc(canvas, {.resolution = qRound(resolution), .printing = true});
        // The run notes each problem once.
        const std::size_t noted = document.Run().problems.size();
        m_job->PrintSheet(dc, m_paper, sheet);
        if (document.Run().problems.size() > noted)
            PostTellProblems();
        return true;
    } catch (const std::exception&) {
        // The sheet cannot be drawn again, so the preview has to end. That is posted, as the
        // widget is still being painted; End then shows the message.
        m_pageLost = m_closing = true;
        PostSettle();
        return false;
    }
}

bool CsPreviewWindow::event(QEvent* event) {
    if (event->type() == QEvent::Close) {
        // Ignoring the event keeps Qt from closing the window itself; End hides and deletes it
        // when nothing is running.
        event->ignore();
        OnPreviewClose();
        return true;
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        OnActivateView(event->type() == QEvent::WindowActivate);
    return QWidget::event(event);
}

void CsPreviewWindow::OnActivateView(bool active) {
    // Repeated events of the same kind are dropped, so the baseline is taken once per
    // deactivation.
    if (m_closing || std::exchange(m_active, active) == active)
        return;
    const std::optional<FileTime> time = GetLayoutFileTime(m_job->GetDocument());
    if (!time)
        return;
    if (!active) {
        // With time 100 noted on leaving and 105 found on return, the layout counts as changed. An
        // empty m_layoutTime compares as less than any time, so a file that has appeared since
        // counts too.
        m_layoutTime = time;
    } else if (time > m_layoutTime) {
        m_layoutChanged = true;
        PostSettle();
    }
}

// Closing

void CsPreviewWindow::OnPreviewClose(std::optional<HostCommand> then) {
    // The first request wins: the `then` of a later one is dropped.
    if (std::exchange(m_closing, true))
        return;
    m_afterClose = then;
    // The designer may want to close its document next. A host's job may still be in a callback.
    if (m_ownedJob)
        PostSettle();
    else
        Settle();
}

// Qt discards the queued call if the window is destroyed before it runs.
void CsPreviewWindow::PostSettle() {
    QMetaObject::invokeMethod(
        this, [this] { Settle(); }, Qt::QueuedConnection);
}

/// Does what had to wait for the fill or a command.
void CsPreviewWindow::Settle() {
    // Giving up here loses nothing, as Fill and RunCommand each post another Settle when they
    // finish.
    if (!m_job || m_filling || m_commandRunning)
        return;
    if (m_closing) {
        // Closing goes before the question below, which would be pointless for a preview that is
        // about to end.
        End();
    } else if (std::exchange(m_layoutChanged, false)) {
        // Asking as a command keeps the window busy while the prompt is open. A Yes only notes the
        // close, and the Settle posted by RunCommand carries it out.
        RunCommand([this] {
            if (GetErrorProcessor()->PromptById(StringId::ConfirmReopenPreview, Answer::No,
                                                PromptButtons::YesNo) == Answer::Yes)
                OnPreviewClose(HostCommand::RemakeReport);
        });
    }
}

void CsPreviewWindow::End() {
    // Both values are copied out now, because ReleaseJob deletes an owned job.
    const bool hostDriven = m_job->IsHostDriven();
    const tsPreviewPermissions permissions = m_job->Settings().permissions;
    if (m_pageLost) {
        // The message may handle events while it is open; the flag makes a Settle that arrives
        // then return instead of entering End a second time.
        const CsScopedValue running(m_commandRunning, true);
        GetErrorProcessor()->MessageById(StringId::TempFileDeleted);
    }
    ReleaseJob();
    m_frame.HidePreview(*this);
    hide();
    deleteLater();

    if (!hostDriven)
        m_frame.SetStatusText("OK");
    // A command noted with the close takes precedence. Otherwise Exit is sent only for a host's
    // direct run that lacks the backup permission.
    if (m_afterClose)
        m_frame.OnCommand(*m_afterClose);
    else if (hostDriven && permissions.directRun && !permissions.backup)
        m_frame.OnCommand(HostCommand::Exit);
}

void CsPreviewWindow::ReleaseJob() {
    // Taking the pointer out first makes a second call harmless; End and the destructor both come
    // here.
    CsPrintJob* job = std::exchange(m_job, nullptr);
    if (!job)
        return;
    m_closing = true;
    OpenPreviews().erase(job);
    job->GetDocument().RemoveObserver(*this);
    job->OnEndPrinting();
    if (!m_ownedJob)
        job->GetDocument().UpdateAllViews();
    // Goes last, as `job` points to this same object when it is owned.
    m_ownedJob.reset();
}

} // namespace kavina
