#pragma once

#include "engine/model/page_setup.h"

#include <functional>
#include <optional>

/// The seam between the designer's commands and its windows. `MakeWindowDialogs` gives the real ones; a test
/// supplies answers instead. A command is disabled while its dialog is empty.

namespace kavina {

class CoField;
class CRpView;

struct CsSheetOutcome {
    bool accepted = false;
    /// A page changed the document at once. After Cancel the view then goes back to the newest undo state.
    bool changedDocument = false;
};

/// What the page setup edits, all in layout units.
struct CsPageSetupValues {
    CsPageSetup page;
    int labelHeight = 0; ///< Only for labels.
    /// Only for an envelope, and only to be shown.
    int senderHeight = 0;
    int addresseeHeight = 0;

    friend bool operator==(const CsPageSetupValues&, const CsPageSetupValues&) = default;
};

/// All are modal, with `view.GetWidget()` as their parent. None may reload the document.
struct CsDesignerDialogs {
    /// The property sheet of the view's selection. It calls `LoadProperties` of each object and, after OK,
    /// `ApplyProperties`; the view does the rest (fitting, repainting, the undo state). A new object has a
    /// section but is not in it yet, and undo is not suspended meanwhile.
    std::function<CsSheetOutcome(CRpView& view, bool newObject)> editProperties;
    /// "Seskupit skupinu podle...". The field is a working copy, unbound for a new group. True after OK.
    std::function<bool(CRpView& view, CoField& field)> editGroupField;
    /// Changes only `values`. True after OK.
    std::function<bool(CRpView& view, CsPageSetupValues& values)> editPageSetup;
    /// "Vlastnosti sestavy". It applies its result itself (`ApplySummarySheet`).
    std::function<void(CRpView& view)> editSummary;
    std::function<std::optional<COLORREF>(CRpView& view, COLORREF current)> choosePaperColor;
    std::function<void(CRpView& view)> find;
    /// `RpSettings`. It gives the view its new grid and nudge steps, also when they cannot be stored.
    std::function<void(CRpView& view)> editSettings;
    /// `RpGetHistory`, which needs no layout.
    std::function<void()> showHistory;
};

CsDesignerDialogs MakeWindowDialogs();

enum class ToolKind { Select = 0, Frame = 3, Line = 4 };

/// What all views of a designer share. It outlives them.
struct CsDesignerContext {
    CsDesignerDialogs dialogs;
    ToolKind tool = ToolKind::Select;
    /// Opens another layout beside this one.
    std::function<void(const CString& path)> openLayout;
};

} // namespace kavina
