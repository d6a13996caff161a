#pragma once

#include "engine/document_observer.h"
#include "output/job/print_job.h"
#include "widgets/commands/command.h"

#include <QMdiSubWindow>

namespace kavina {

class CsPaneGrid;
struct CsDesignerContext;

/// The window of one open layout. It owns the document, its print job and its panes, and closes through the
/// document's offer to save.
class CSplitFrame final : public QMdiSubWindow, private IDocumentObserver {
    Q_OBJECT

public:
    /// The document has been filled. The context must outlive the frame.
    CSplitFrame(std::unique_ptr<CRpDoc> document, CsDesignerContext& context);
    ~CSplitFrame() override;

    CRpDoc& GetDocument() const { return *m_document; }
    CsPaneGrid& GetPanes() const { return *m_panes; }
    /// Previewing, printing, splitting and closing.
    CsCommandMap& GetCommands() { return m_commands; }

private:
    void closeEvent(QCloseEvent* event) override;
    void OnFileStateChanged() override;
    void AddOutputCommand(CommandId command, std::function<void()> output);

    std::unique_ptr<CRpDoc> m_document;
    CsPrintJob m_job;
    std::unique_ptr<CsPaneGrid> m_panes; ///< Owned here, so that the views go before their document.
    CsCommandMap m_commands;
};

} // namespace kavina
