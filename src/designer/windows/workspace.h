#pragma once

#include "designer/context.h"
#include "kavina/designer.h"
#include "widgets/commands/command_router.h"

#include <QObject>

class QLabel;
class QMdiArea;

namespace kavina {

class CsFormatBar;
class CSplitFrame;
class CsViewPane;

/// The designer as a whole: the open layouts in the host's main window, with its menus, bars and status
/// panes. A command goes to the active pane, then to its frame, then here.
class CsWorkspace final : public QObject, public IDesigner {
public:
    /// `prepare` sees each document before it is filled.
    CsWorkspace(QMainWindow& window, CsDesignerDialogs dialogs, std::function<void(CRpDoc&)> prepare);
    ~CsWorkspace() override;

    bool OpenLayout(const CString& path) override;
    bool CloseAll() override;

    CsCommandRouter& GetRouter() { return m_router; }
    /// Null without a layout.
    CSplitFrame* GetActiveFrame() const;

private:
    std::vector<CsCommandMap*> GetTargets();
    /// Null also while its layout is being previewed or printed.
    CsViewPane* GetEditablePane() const;
    std::vector<CSplitFrame*> GetFrames() const;

    void AddCommands();
    void AddBars();
    void AddWindowList(QMenu& menu);
    void UpdateStatus();

    std::unique_ptr<CRpDoc> MakeDocument() const;
    void OnFileNew();
    void OnFileOpen();
    void ShowLayout(std::unique_ptr<CRpDoc> document);

    QMainWindow& m_window;
    std::function<void(CRpDoc&)> m_prepare;
    CsDesignerContext m_context;
    CsCommandMap m_commands;
    std::unique_ptr<QMdiArea> m_area;
    CsCommandRouter m_router;
    std::vector<std::unique_ptr<QWidget>> m_parts; ///< The bars and panes that the window has been lent.
    CsFormatBar* m_formatBar = nullptr;
    QLabel* m_selectionPane = nullptr;
    QLabel* m_positionPane = nullptr;
    QLabel* m_zoomPane = nullptr;
};

} // namespace kavina
