/*
 * Describes the preview's commands with their texts, icons and keys, says what the paging,
 * scrolling and zooming ones do to the view, and lays out the toolbar. GetPreviewCommands only
 * gives data, while AddViewCommands binds some of those commands to lambdas that hold a reference
 * to the view, so the view must outlive the command map. The state lambdas ask the view afresh at
 * each call, and no page or zoom is stored here. Printing, the exports, the designer and closing
 * have a description and a button, but get no action in this code.
 */
#include "preview/commands/command_table.h"

#include "preview/view/preview_view.h"
#include "preview/view/zoom_combo.h"
#include "resources/strings.h"
#include "widgets/commands/command_router.h"

#include <QScrollBar>
#include <QToolBar>

namespace kavina {
namespace {

using enum PreviewCommand;
using FitMode = CsPreviewView::FitMode;

constexpr int kZoomStep = 20;
constexpr int kTrueZoom = 100;

/// The text of a command with a button has the command's own number.
CommandInfo Button(PreviewCommand command, const char* icon, const char* shortcuts = "") {
    // The enumerators double as string numbers, so renumbering one also changes its text: Print,
    // for example, loads string 58116.
    const auto text = static_cast<StringId>(command);
    // The resource string has parts divided by a line break. Part 1 serves as the tooltip, and the
    // longer text is joined again from parts 0 and 1.
    const CString tooltip = LoadResSubString(text, 1, '\n');
    return {command, tooltip, LoadResSubString(text, 0, '\n') + "\n" + tooltip, icon, shortcuts};
}

CommandInfo Key(PreviewCommand command, const char* shortcuts) {
    // Text and icon keep their defaults, which is enough because no toolbar list below names such
    // a command.
    return {.id = command, .shortcuts = shortcuts};
}

void AddPagingCommands(CsCommandMap& commands, CsPreviewView& view) {
    // The test counts on GetNextPage giving the current page when nothing follows. LastPage shares
    // it, so both go off together at the end.
    const auto hasNext = [&view] { return view.GetNextPage() != view.GetCurrentPage(); };
    const auto hasPrevious = [&view] { return view.GetPreviousPage() != view.GetCurrentPage(); };
    commands.On(
        NextPage, [&view] { view.SetCurrentPage(view.GetNextPage()); }, hasNext);
    commands.On(
        PreviousPage, [&view] { view.SetCurrentPage(view.GetPreviousPage()); }, hasPrevious);
    commands.On(
        FirstPage, [&view] { view.SetCurrentPage(1); }, [&view] { return view.GetCurrentPage() > 1; });
    commands.On(
        LastPage, [&view] { view.SetCurrentPage(view.GetPageCount()); }, hasNext);
    // The first value needs at least two pages, the second marks the command as on while more than
    // one column is shown.
    commands.On(
        MorePages, [&view] { view.OnNumPageChange(); },
        [&view] { return CommandState(view.GetPageCount() > 1, view.GetColumns() > 1); });
}

void AddScrollCommands(CsCommandMap& commands, CsPreviewView& view) {
    // The returned lambda copies the bar's pointer when the command is registered. Giving the view
    // another scroll bar later would delete the old one and leave these commands pointing at it.
    const auto scroll = [](QScrollBar* bar, QScrollBar::SliderAction action) {
        return [=] { bar->triggerAction(action); };
    };
    commands.On(LineDown, scroll(view.verticalScrollBar(), QScrollBar::SliderSingleStepAdd));
    commands.On(LineUp, scroll(view.verticalScrollBar(), QScrollBar::SliderSingleStepSub));
    commands.On(LineRight, scroll(view.horizontalScrollBar(), QScrollBar::SliderSingleStepAdd));
    commands.On(LineLeft, scroll(view.horizontalScrollBar(), QScrollBar::SliderSingleStepSub));

    // With the whole page fitted the page keys turn pages. In other modes they move the vertical
    // bar by one page step.
    const auto turn = [&view](int page, QScrollBar::SliderAction action) {
        if (view.GetFitMode() == FitMode::WholePage)
            view.SetCurrentPage(page);
        else
            view.verticalScrollBar()->triggerAction(action);
    };
    // The helper is captured by copy because the local one is gone when the key is pressed.
    commands.On(PageDown, [turn, &view] { turn(view.GetNextPage(), QScrollBar::SliderPageStepAdd); });
    commands.On(PageUp, [turn, &view] { turn(view.GetPreviousPage(), QScrollBar::SliderPageStepSub); });
}

void AddZoomCommands(CsCommandMap& commands, CsPreviewView& view) {
    // The sum is not clamped here. One percent below kMaxZoom the command is still enabled and
    // asks for 19 above it, so keeping the range is left to SetPreviewZoom.
    commands.On(
        ZoomIn, [&view] { view.SetPreviewZoom(view.GetZoom() + kZoomStep); },
        [&view] { return view.GetZoom() < CsPreviewView::kMaxZoom; });
    commands.On(
        ZoomOut, [&view] { view.SetPreviewZoom(view.GetZoom() - kZoomStep); },
        [&view] { return view.GetZoom() > CsPreviewView::kMinZoom; });
    commands.On(TrueSize, [&view] { view.SetPreviewZoom(kTrueZoom); });

    // Each fit command is a toggle: choosing the mode already in force goes back to None. The
    // inner lambdas take the mode by value since they outlive this call.
    const auto addFit = [&](PreviewCommand command, FitMode mode) {
        commands.On(
            command, [&view, mode] { view.SetFitMode(view.GetFitMode() == mode ? FitMode::None : mode); },
            [&view, mode] { return CommandState(true, view.GetFitMode() == mode); });
    };
    addFit(WholePage, FitMode::WholePage);
    addFit(PageWidth, FitMode::PageWidth);
}

QWidget* MakeZoomCombo(CsPreviewView& view) {
    auto* combo = new CsScaleToolbarButton([&view](std::optional<int> percent) {
        if (percent)
            view.SetPreviewZoom(*percent);
        // The focus goes back to the view even when no number was given, so that the keyboard acts
        // on the pages again.
        view.setFocus();
    });
    combo->FillZoomList(GetPreviewZoomPresets());
    combo->SetZoomText(view.GetZoom());
    combo->setStatusTip(LoadResSubString(StringId::TipZoom, 0, '\n').ToQString());
    combo->setToolTip(LoadResSubString(StringId::TipZoom, 1, '\n').ToQString());
    // With the combo as the context object, the connection ends when either the view or the combo
    // is destroyed.
    QObject::connect(&view, &CsPreviewView::Changed, combo,
                     [combo, &view] { combo->SetZoomText(view.GetZoom()); });
    return combo;
}

} // namespace

std::vector<CommandInfo> GetPreviewCommands() {
    return {
        Button(Print, "print", "Alt+T"),
        Button(ExportPdf, "pdf"),
        Button(SendPdf, "mail"),
        Button(Spreadsheet, "spreadsheet", "Alt+E"),
        Button(Backup, "backup", "Alt+Z"),
        Button(FirstPage, "page-first", "Home; Ctrl+Home"),
        Button(PreviousPage, "page-previous", "Alt+P; Ctrl+PgUp"),
        Button(NextPage, "page-next", "Alt+A; Ctrl+PgDown"),
        Button(LastPage, "page-last", "End; Ctrl+End"),
        Button(ZoomOut, "zoom-out", "Alt+M; Num+-"),
        Button(ZoomIn, "zoom-in", "Alt+V; Num++"),
        Button(WholePage, "fit-page"),
        Button(PageWidth, "fit-width"),
        Button(MorePages, "two-pages", "Alt+D"),
        Button(ReportList, "report-list", "Ctrl+T"),
        Button(Designer, "designer", "Alt+R"),
        Button(Close, "close", "Esc"),
        Key(TrueSize, "Ctrl+0; Ctrl+Num+0"),
        Key(PageDown, "PgDown"),
        Key(PageUp, "PgUp"),
        Key(LineDown, "Down; Shift+Down"),
        Key(LineUp, "Up; Shift+Up"),
        Key(LineLeft, "Left"),
        Key(LineRight, "Right"),
    };
}

void AddViewCommands(CsCommandMap& commands, CsPreviewView& view) {
    AddPagingCommands(commands, view);
    AddScrollCommands(commands, view);
    AddZoomCommands(commands, view);
}

// Buttons appear in the order of the calls. The bar is filled in pieces so that the zoom combo
// lands between ZoomOut and ZoomIn; the bar takes ownership of the combo when it is added.
void FillPreviewToolBar(QToolBar& bar, CsCommandRouter& router, CsPreviewView& view) {
    router.FillToolBar(bar,
                       {Print, ExportPdf, SendPdf, Spreadsheet, Backup, kSeparator, FirstPage, PreviousPage,
                        NextPage, LastPage, kSeparator, ZoomOut},
                       {Print, Backup});
    bar.addWidget(MakeZoomCombo(view));
    router.FillToolBar(bar, {ZoomIn, WholePage, PageWidth, MorePages, kSeparator, ReportList, Designer},
                       {Designer});

    // This empty widget takes up the spare width and so pushes Close to the far end.
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar.addWidget(spring);
    router.FillToolBar(bar, {Close}, {Close});
}

} // namespace kavina
