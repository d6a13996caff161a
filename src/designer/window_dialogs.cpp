/*
 * Fills a table with the functions that open the designer's dialogs, so that code holding the
 * table can call them without including the dialogs' headers. The lambdas capture nothing and get
 * the view as an argument, so they tie the table to no particular view.
 */
#include "designer/context.h"
#include "designer/dialogs/find_dialog.h"
#include "designer/dialogs/history_dialog.h"
#include "designer/dialogs/page_setup_dialog.h"
#include "designer/dialogs/settings_dialog.h"
#include "designer/dialogs/summary_dialog.h"
#include "designer/pages/object_sheets.h"
#include "designer/view.h"
#include "engine/document.h"
#include "platform/graphics/qt_color.h"

#include <QColorDialog>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

std::optional<COLORREF> ChoosePaperColor(CRpView& view, COLORREF current) {
    const QColor color = QColorDialog::getColor(ToQColor(current), view.GetWidget(), u"Barva papíru"_s);
    // A cancelled dialog gives an invalid colour, which becomes nullopt, so the caller can tell it
    // from a choice of the current colour.
    return color.isValid() ? std::optional(ToColorRef(color)) : std::nullopt;
}

bool AskPageSetup(CRpView& view, CsPageSetupValues& values) {
    COkrajeDlg dialog(values, view.GetWidget());
    if (!dialog.DoModal())
        return false;
    // Reached when DoModal gives true; otherwise the caller's values stay as they were.
    values = dialog.GetValues();
    return true;
}

} // namespace

CsDesignerDialogs MakeWindowDialogs() {
    CsDesignerDialogs dialogs;
    dialogs.editProperties = EditSelectionProperties;
    dialogs.editGroupField = EditGroupField;
    dialogs.choosePaperColor = ChoosePaperColor;
    dialogs.editPageSetup = AskPageSetup;
    dialogs.editSummary = [](CRpView& view) { OnSummaryInfo(view.GetDocument(), view.GetWidget()); };
    dialogs.find = [](CRpView& view) { CdFind(view).DoModal(); };
    dialogs.editSettings = [](CRpView& view) {
        EditDesignerSettings(&view, view.GetDocument().GetRootFolder());
    };
    dialogs.showHistory = ShowLayoutHistory;
    return dialogs;
}

} // namespace kavina
