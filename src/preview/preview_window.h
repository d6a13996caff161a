#pragma once

#include "engine/document_observer.h"
#include "kavina/main_window.h"
#include "kavina/run_observer.h"
#include "output/job/page_mapping.h"
#include "platform/system/file_status.h"
#include "preview/commands/command_table.h"
#include "preview/event_pump.h"
#include "widgets/commands/command_router.h"

#include <QWidget>

namespace kavina {

class CsPrintJob;
enum class PdfOutcome;

/// One open preview: the toolbar, the pages, and the run that they belong to. `preview/preview.h` is its
/// front.
///
/// The fill and most commands handle events while they work, so a request to close can come in the middle of
/// any of them. It is only noted, and the preview ends once nothing of it is left on the stack.
class CsPreviewWindow final : public QWidget, private IRunObserver, private IDocumentObserver {
public:
    /// Starts the job's run, and deletes a host's job in the end. It deletes itself after it has closed.
    static CsPreviewWindow& Open(CsPrintJob& job, IMainWindow& frame);
    /// Null when the job has no preview.
    static CsPreviewWindow* Find(const CsPrintJob& job);
    ~CsPreviewWindow() override;

    /// Fills the pages, and then repeats a print that the host took back. False when the fill failed.
    bool Fill();
    /// False when nothing was printed.
    bool Print();
    /// The host gets `then` right after `HidePreview`.
    void OnPreviewClose(std::optional<HostCommand> then = {});

    CsPreviewView& View() const { return *m_view; }
    CsCommandRouter& Router() { return m_router; }

private:
    enum class Pages { Pending, Complete, Broken };

    CsPreviewWindow(CsPrintJob& job, IMainWindow& frame);

    bool event(QEvent* event) override;

    bool Pump() override;
    int GetPagesSideBySide() const override;
    void OnPagesOffered(int pages) override;
    void OnCloseRequested() override { OnPreviewClose(); }

    void AddReportCommands();
    void RunCommand(const std::function<void()>& work);
    void AfterPdf(PdfOutcome outcome);
    bool IsFree() const { return !m_closing && !m_commandRunning; }

    void SetPages(Pages state);
    void TellProblems();
    void PostTellProblems();
    void OnDisplayPageNumber();
    bool PaintSheet(QPainter& painter, double resolution, int sheet);
    void OnActivateView(bool active);

    void PostSettle();
    void Settle();
    void End();
    void ReleaseJob();

    CsPrintJob* m_job; ///< Null once the preview has ended.
    std::unique_ptr<CsPrintJob> m_ownedJob;
    IMainWindow& m_frame;
    CsPrinterPaper m_paper;
    bool m_color = true;

    CsPreviewView* m_view = nullptr;
    CsCommandMap m_commands;
    CsCommandRouter m_router;
    CsEventPump m_events;

    Pages m_pages = Pages::Pending;
    bool m_filling = false;
    bool m_commandRunning = false;
    bool m_closing = false;
    bool m_pageLost = false;
    /// What the pages show wrong, as told.
    std::vector<CString> m_toldProblems;
    /// A page noted a problem as it was painted, which is told once the painting is over.
    bool m_problemsPosted = false;
    std::optional<HostCommand> m_afterClose;

    bool m_active = true;
    bool m_layoutChanged = false;
    std::optional<FileTime> m_layoutTime;
};

} // namespace kavina
