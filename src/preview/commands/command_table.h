#pragma once

#include "widgets/commands/command.h"

#include <vector>

class QToolBar;
class QWidget;

namespace kavina {

class CsCommandRouter;
class CsPreviewView;

enum class PreviewCommand {
    LineDown = 45041,
    LineLeft = 45042,
    LineRight = 45045,
    LineUp = 45046,
    ReportList = 45496,
    FirstPage = 45601,
    LastPage = 45602,
    Designer = 45603,
    Spreadsheet = 45604,
    Backup = 45605,
    ExportPdf = 45606,
    SendPdf = 45759,
    WholePage = 45761,
    PageWidth = 45762,
    PageDown = 45763,
    PageUp = 45764,
    TrueSize = 45765,
    Close = 58112,
    MorePages = 58113,
    NextPage = 58114,
    PreviousPage = 58115,
    Print = 58116,
    ZoomIn = 58117,
    ZoomOut = 58118,
};

/// Their texts, icons and keys.
std::vector<CommandInfo> GetPreviewCommands();

/// Those that only page, scroll and zoom.
void AddViewCommands(CsCommandMap& commands, CsPreviewView& view);

/// With a zoom combo that follows the view.
void FillPreviewToolBar(QToolBar& bar, CsCommandRouter& router, CsPreviewView& view);

} // namespace kavina
