/*
 * Fills the host's main window with the designer: a tabbed area of layouts, the menus, the tool
 * bars and the status panes. New and opened documents come from one factory and end in ShowLayout,
 * which puts each into a frame of its own. The router asks GetTargets for the command maps that
 * apply at the moment, and each of its updates refreshes the title and status. Bars and labels are
 * lent to the window but owned here, so the window must outlive this object.
 */
#include "designer/windows/workspace.h"

#include "designer/commands/command_table.h"
#include "designer/status_texts.h"
#include "designer/windows/format_bar.h"
#include "designer/windows/menus.h"
#include "designer/windows/pane_grid.h"
#include "designer/windows/split_frame.h"
#include "designer/windows/view_pane.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/layout_file.h"
#include "engine/files/open_document.h"
#include "engine/program_version.h"
#include "kavina/prompts.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "widgets/application.h"
#include "widgets/icons.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

constexpr const char8_t* kDesignerName = u8"Návrhář sestav";
constexpr QSize kIconSize{20, 20};

std::unique_ptr<QMdiArea> MakeArea() {
    auto area = std::make_unique<QMdiArea>();
    area->setViewMode(QMdiArea::TabbedView);
    area->setDocumentMode(true);
    area->setTabsClosable(true);
    area->setTabsMovable(true);
    area->setBackground(area->palette().color(QPalette::Mid));
    // The area makes its tab bar on switching to the tabbed view, so setViewMode must come before
    // this search.
    area->findChild<QTabBar*>()->setExpanding(false);
    // Clicking a tab must not take the keyboard away from the layout.
    area->findChild<QTabBar*>()->setFocusPolicy(Qt::NoFocus);
    return area;
}

void ShowVersion() {
    GetPrompts().ShowMessage(FormatText("Kavina Report\n%s\n\nVerze %s", kDesignerName, kProgramVersion),
                             MessageIcon::Information);
}

} // namespace

CsWorkspace::CsWorkspace(QMainWindow& window, CsDesignerDialogs dialogs, std::function<void(CRpDoc&)> prepare)
    : m_window(window), m_prepare(std::move(prepare)),
      m_context{.dialogs = std::move(dialogs),
                .openLayout = [this](const CString& path) { OpenLayout(path); }},
      m_area(MakeArea()), m_router(*m_area, GetCommandTable(), [this] { return GetTargets(); }) {
    window.setCentralWidget(m_area.get());
    window.setWindowIcon(LoadIcon("designer"));
    window.setIconSize(kIconSize);
    // Commands and bars must exist before the first Update at the end, because UpdateStatus writes
    // to the labels without checking them. The signal is connected by then too, so that this
    // update also sets the first title.
    AddCommands();
    AddBars();
    connect(&m_router, &CsCommandRouter::Updated, this, &CsWorkspace::UpdateStatus);
    connect(m_area.get(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        // The area also reports null when no window is active; the last proxy is then left as it
        // is.
        if (active)
            m_area->setFocusProxy(active->widget());
    });
    m_router.Update();
}

CsWorkspace::~CsWorkspace() {
    // Closing a preview gives the window its widgets back, so they must still be there.
    for (CSplitFrame* frame : GetFrames())
        std::default_delete<CSplitFrame>()(frame);
    // The menu bar stays with the host, while the router behind its entries is about to go.
    m_window.menuBar()->clear();
}

std::vector<CSplitFrame*> CsWorkspace::GetFrames() const {
    std::vector<CSplitFrame*> frames;
    // The cast holds because ShowLayout is what adds windows to the area, and it adds only frames.
    for (QMdiSubWindow* window : m_area->subWindowList())
        frames.push_back(static_cast<CSplitFrame*>(window));
    return frames;
}

// The area itself forgets its active window whenever a preview hides it.
CSplitFrame* CsWorkspace::GetActiveFrame() const {
    QMdiSubWindow* latest = nullptr;
    // This order puts the most recently active window last, so the last one that is not hidden
    // wins.
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (!window->isHidden())
            latest = window;
    return static_cast<CSplitFrame*>(latest);
}

CsViewPane* CsWorkspace::GetEditablePane() const {
    const CSplitFrame* frame = GetActiveFrame();
    return frame && !frame->GetDocument().GetModes().InPrintUnits() ? &frame->GetPanes().GetActivePane()
                                                                    : nullptr;
}

// The order is the order of precedence: pane, frame, format bar, workspace.
std::vector<CsCommandMap*> CsWorkspace::GetTargets() {
    if (CsViewPane* pane = GetEditablePane())
        return {&pane->GetCommands(), &GetActiveFrame()->GetCommands(), &m_formatBar->GetCommands(),
                &m_commands};
    // A frame without an editable pane is being previewed or printed. The list then holds just a
    // null, so that not even the workspace's commands, such as opening or exiting, are on offer.
    return {GetActiveFrame() ? nullptr : &m_commands};
}

void CsWorkspace::AddCommands() {
    using enum DesignerCommand;
    const auto hasLayouts = [this] { return GetActiveFrame() != nullptr; };
    m_commands.On(New, [this] { OnFileNew(); });
    m_commands.On(Open, [this] { OnFileOpen(); });
    // The host may leave this dialog out, and the command is then disabled.
    m_commands.On(
        History, [this] { m_context.dialogs.showHistory(); },
        [this] { return m_context.dialogs.showHistory != nullptr; });
    m_commands.On(Exit, [this] { m_window.close(); });
    m_commands.On(
        Cascade, [this] { m_area->cascadeSubWindows(); }, hasLayouts);
    m_commands.On(
        Tile, [this] { m_area->tileSubWindows(); }, hasLayouts);
    m_commands.On(About, ShowVersion);
}

void CsWorkspace::AddBars() {
    const CsDesignerMenus menus = FillMenuBar(*m_window.menuBar(), m_router);
    AddWindowList(*menus.window);
    menus.view->addSeparator();
    QMenu* barMenu = menus.view->addMenu(u"Panely &nástrojů"_s);
    // The window becomes the bar's Qt parent, but m_parts keeps the ownership and deletes the bar
    // first. The bar's own toggle action goes into the menu, so its check mark follows the bar.
    const auto addBar = [&](Qt::ToolBarArea place, std::unique_ptr<QToolBar> bar) {
        bar->setMovable(false);
        m_window.addToolBar(place, bar.get());
        barMenu->addAction(bar->toggleViewAction());
        m_parts.push_back(std::move(bar));
    };
    // The view is looked up whenever the bar asks, since the active pane changes; null means there
    // is nothing to format.
    auto formatBar = std::make_unique<CsFormatBar>(m_router, [this] {
        CsViewPane* pane = GetEditablePane();
        return pane ? &pane->GetView() : nullptr;
    });
    // Taken before the bar is moved into m_parts. GetTargets uses this pointer as soon as there is
    // an editable pane.
    m_formatBar = formatBar.get();
    addBar(Qt::TopToolBarArea, MakeStandardBar(m_router));
    m_window.addToolBarBreak();
    addBar(Qt::TopToolBarArea, std::move(formatBar));
    addBar(Qt::TopToolBarArea, MakeArrangeBar(m_router));
    addBar(Qt::LeftToolBarArea, MakeInsertBar(m_router));

    const auto addPane = [this](const QString& widest) {
        auto label = std::make_unique<QLabel>();
        label->setTextFormat(Qt::PlainText);
        // The width is fixed to a sample text, so that the panes do not shift with each movement
        // of the mouse.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest));
        m_window.statusBar()->addPermanentWidget(label.get());
        return static_cast<QLabel*>(m_parts.emplace_back(std::move(label)).get());
    };
    m_selectionPane = addPane(QString(30, u'0'));
    m_positionPane = addPane(u"x=00,00   y=00,00   (00,00 x 00,00)00"_s);
    m_zoomPane = addPane(u"0000%"_s);
}

void CsWorkspace::AddWindowList(QMenu& menu) {
    menu.addSeparator();
    // The number of lasting entries is taken once, here, and whatever lies beyond it is rebuilt at
    // each opening. With 4 lasting entries and 2 layouts, the next opening deletes entries 4 and 5
    // and lists the layouts anew. Entries added to this menu later by other code would be deleted
    // as well.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu, fixed = menu.actions().size()] {
        qDeleteAll(menu.actions().mid(fixed));
        for (CSplitFrame* frame : GetFrames()) {
            // An ampersand in a file name is doubled, or the menu would take it for the mark of a
            // shortcut letter.
            QAction* action = menu.addAction(frame->windowTitle().replace(u'&', u"&&"_s), frame,
                                             [this, frame] { m_area->setActiveSubWindow(frame); });
            action->setCheckable(true);
            action->setChecked(frame == GetActiveFrame());
        }
    });
}

void CsWorkspace::UpdateStatus() {
    const QString name = CString(kDesignerName).ToQString();
    const CSplitFrame* frame = GetActiveFrame();
    CsViewPane* pane = GetEditablePane();
    // A preview has a title of its own.
    if (pane || !frame)
        m_window.setWindowTitle(frame ? frame->windowTitle() + u" – "_s + name : name);
    if (!pane) {
        for (QLabel* label : {m_selectionPane, m_positionPane, m_zoomPane})
            label->clear();
        return;
    }
    const CRpView& view = pane->GetView();
    // A long selection text is cut with an ellipsis, since the label cannot grow.
    m_selectionPane->setText(m_selectionPane->fontMetrics().elidedText(
        GetSelectionText(view).ToQString(), Qt::ElideRight, m_selectionPane->width()));
    m_positionPane->setText(GetPositionText(view, pane->GetMousePosition()).ToQString());
    m_zoomPane->setText(u"%1%"_s.arg(view.GetGeometry().GetZoomPercent()));
}

std::unique_ptr<CRpDoc> CsWorkspace::MakeDocument() const {
    auto document = std::make_unique<CRpDoc>(DocumentUse::Designer);
    m_prepare(*document);
    return document;
}

void CsWorkspace::OnFileNew() {
    auto document = MakeDocument();
    // If no layout comes about, the document is dropped here and no window appears.
    if (OnNewDocument(*document))
        ShowLayout(std::move(document));
}

void CsWorkspace::OnFileOpen() {
    const CSplitFrame* frame = GetActiveFrame();
    const CString beside = frame ? frame->GetDocument().File().layoutPath : CString();
    // Starts in the folder of the active layout. If there is none, or it has no path yet, a
    // temporary document is made just to learn the root folder, which the host's preparation may
    // have set.
    const std::optional<FileChoice> choice = GetPrompts().ChooseFile(
        {.title = u8"Otevřít",
         .folder = beside.IsEmpty() ? JoinPath(MakeDocument()->GetRootFolder(), "Tisk")
                                    : GetFolderOfPath(beside, true),
         .filters = {{"Sestavy KAVINA (*.rkv;*.xml)", "*.rkv;*.xml"}, {u8"Všechny soubory (*)", "*"}},
         .filterIndex = 0});
    if (choice)
        OpenLayout(choice->path);
}

bool CsWorkspace::OpenLayout(const CString& path) {
    for (CSplitFrame* frame : GetFrames()) {
        const CString& open = frame->GetDocument().File().layoutPath;
        // Both files must exist before they are compared, so a new layout that was never saved
        // cannot match. A layout that is already open is brought to the front instead of being
        // loaded twice.
        if (FileExists(open) && FileExists(path) && IsSameFile(open, path)) {
            m_area->setActiveSubWindow(frame);
            return true;
        }
    }
    bool opened = false;
    RunUserAction([&] {
        const CWaitCursor wait;
        auto document = MakeDocument();
        opened = OnOpenDocument(*document, path);
        if (!opened)
            return;
        const CsFileState& file = document->File();
        // A supplied layout is expected to be read-only, so the message is kept for one that
        // another program holds. The layout is shown all the same.
        if (file.readOnly && !file.supplied && IsClaimedByAnother(*document, file.layoutPath))
            GetErrorProcessor()->MessageById(StringId::OpenInAnotherProgram, MessageIcon::Stop);
        ShowLayout(std::move(document));
    });
    return opened;
}

void CsWorkspace::ShowLayout(std::unique_ptr<CRpDoc> document) {
    // The area takes over the frame, which deletes itself on closing. It keeps using m_context,
    // and so the destructor deletes the frames while that still exists.
    auto* frame = new CSplitFrame(std::move(document), m_context);
    connect(&frame->GetPanes(), &CsPaneGrid::ContextMenuRequested, this,
            [this](const CsObjectMenu& menu, QPoint point) {
                m_router.ShowContextMenu(ToMenuItems(menu), point);
            });
    m_area->addSubWindow(frame);
    frame->showMaximized();
    m_area->setActiveSubWindow(frame);
    frame->GetPanes().setFocus();
    // Commands and status are brought up to date at once for the new layout.
    m_router.Update();
}

bool CsWorkspace::CloseAll() {
    // GetFrames returns a list of its own, so closing does not disturb the loop. The first refusal
    // ends it, and frames closed before that stay closed.
    for (CSplitFrame* frame : GetFrames()) {
        // The user should see the layout that the question is about.
        if (frame->GetDocument().IsModified())
            m_area->setActiveSubWindow(frame);
        if (!frame->close())
            return false;
    }
    return true;
}

} // namespace kavina
