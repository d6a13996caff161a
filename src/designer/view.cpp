/*
 * Holds the state of one view and links the tools, the document and the window. Tools and commands
 * change the selection or the layout through it, and `Commit` closes each edit with an undo state.
 * The document answers through the observer methods, which keep the selection and the scroll sizes
 * in step with it. Repainting is always asked for as a whole, through `InvalidateAll`.
 */
#include "designer/view.h"

#include "designer/designer_settings.h"
#include "designer/painting/design_colors.h"
#include "designer/painting/grid.h"
#include "designer/tools/rect_tool.h"
#include "designer/tools/select_tool.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/undo.h"
#include "objects/text/text.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/qt_color.h"
#include "platform/system/settings.h"

namespace kavina {
namespace {

constexpr const char* kZoomSetting = "ZoomIdx";
constexpr const char* kStripWidthSetting = "VerSplitterPos";

} // namespace

CRpView::CRpView(CRpDoc& document, CsDesignerContext& context, IViewWindow* window)
    : m_document(document), m_context(context), m_window(window),
      m_selectTool(std::make_unique<CSelectTool>(*this)), m_rectTool(std::make_unique<CRectTool>(*this)) {
    LoadSteps();
    m_geometry.SetZoomIndex(ReadRegistryDword(kSettingsKey, kZoomSetting, CsViewGeometry::kDefaultZoomIndex));
    m_geometry.SetSectionStripWidth(ReadRegistryDword(kSettingsKey, kStripWidthSetting, 0));
    m_geometry.UpdateScrollSizes({document.GetDesignArea().Width(), document.Layout().GetDesignHeight()});
    // Comes last, so that no notification reaches a view whose steps and geometry are not set.
    document.AddObserver(*this);
}

CRpView::~CRpView() {
    m_document.RemoveObserver(*this);
}

QWidget* CRpView::GetWidget() const {
    return m_window ? m_window->GetWidget() : nullptr;
}

void CRpView::LoadSteps() {
    SetSteps(CsDesignSteps::FromSettings());
}

void CRpView::SetSteps(const CsDesignSteps& steps) {
    // Must not be 0, as `SnapToGrid` and `DrawGrid` divide by it.
    m_gridStep = steps.grid;
    m_cursorStep = steps.cursor;
}

void CRpView::SaveSettings() const {
    WriteRegistryDword(kSettingsKey, kZoomSetting, m_geometry.GetZoomIndex());
    WriteRegistryDword(kSettingsKey, kStripWidthSetting, m_geometry.GetSectionStripWidth());
}

void CRpView::Select(CoObj* object, bool add) {
    // A selected section makes way even when adding, because it can only be selected alone.
    if (!add || m_selection.GetSection())
        m_selection.Clear();
    // A section is refused beside other objects and in a label. Without `add` the old selection is
    // gone by then, so a refusal leaves nothing selected.
    const bool refused = dynamic_cast<CoSekce*>(object) &&
                         (!m_selection.IsEmpty() || m_document.GetReportKind() == ReportKind::Labels);
    if (object && !refused)
        m_selection.Add(*object);
    InvalidateAll();
}

bool CRpView::Deselect(const CoObj& object) {
    InvalidateAll();
    return m_selection.Remove(object);
}

void CRpView::SelectNewObject(CoObj& object) {
    if (!object.GetSection())
        object.SetSection(&m_document.Layout().Sections().GetHead());
    m_selection.Clear();
    m_selection.Add(object);
    InvalidateAll();
}

Selection CRpView::IsSelected(const CoObj& object) const {
    if (m_selection.GetPrimary() == &object)
        return Selection::First;
    return m_selection.Contains(object) ? Selection::Selected : Selection::None;
}

// The undo state is saved last, so that it holds the recalculated frames and size. Edits with the
// same nonzero `changeId` can share one state.
void CRpView::Commit(const CString& undoLabel, int changeId) {
    m_document.RecalcFrameBottoms();
    m_document.UpdateDocSize(true);
    m_document.SetModifiedFlag();
    m_document.SaveUndo(undoLabel, changeId);
}

void CRpView::Undo() {
    // A drag in progress is in no undo state, so it is taken back before the history moves.
    CancelDrag();
    m_document.History().Undo();
}

void CRpView::Redo() {
    CancelDrag();
    m_document.History().Redo();
}

// Pointers and references to objects are invalid after this. Only the view's selection is carried
// over, by `OnContentsDeleting` and `OnStateRestored`.
void CRpView::RevertToUndoState() {
    m_document.History().Revert();
}

bool CRpView::EditObjectProperties(bool newObject) {
    // Also false when the context has no property dialog to call.
    if (m_selection.IsEmpty() || !m_context.dialogs.editProperties)
        return false;
    // Both values are read before the dialog, which can change the document.
    const bool editsSections = m_selection.GetSection() != nullptr;
    const bool wasModified = m_document.IsModified();
    const CsSheetOutcome outcome = m_context.dialogs.editProperties(*this, newObject);
    if (!outcome.accepted) {
        // A new object is in no undo state, so nothing of it needs taking back.
        if (outcome.changedDocument && !newObject) {
            RevertToUndoState();
            // The other pages may have added variables, which outlast Cancel.
            m_document.SetModifiedFlag(wasModified || !editsSections);
        }
        return false;
    }
    // The undo state of a new object is saved later, when it is put in its place.
    if (newObject)
        return true;

    // Texts and objects are fitted before `Commit`, so that the undo state contains their final
    // sizes.
    for (CoText* text : m_selection.GetTexts())
        text->ApplyPendingFits();
    if (m_selection.HasObjects())
        for (CoObj* object : m_selection)
            object->FitToSection();
    Commit(editsSections ? "editovat sekce" : "editovat vlastnosti");
    return true;
}

// Frames and lines share one tool, which reads the kind from the context when it starts to draw.
CDrawTool& CRpView::GetTool() const {
    if (m_context.tool == ToolKind::Select)
        return *m_selectTool;
    return *m_rectTool;
}

// Both tools are asked, since the rectangle tool may hold a press while the selection tool runs
// the drag of a drawn object.
void CRpView::CancelDrag() {
    m_rectTool->OnCancel();
    m_selectTool->OnCancel();
}

void CRpView::EndDrag() {
    m_rectTool->OnCancel();
    m_selectTool->OnInterrupt();
}

void CRpView::SetGrid(bool on) {
    m_grid = on;
    InvalidateAll();
}

void CRpView::SetActive(bool active) {
    // An object that is still being placed is thus inserted when the view loses its activity.
    if (!active)
        EndDrag();
    m_active = active;
    InvalidateAll();
}

CPoint CRpView::SnapToGrid(CPoint point) const {
    // The remainder takes the sign of the coordinate, so with a step of 50 the point (130, -130)
    // becomes (100, -100): left and up.
    return {point.x - point.x % m_gridStep, point.y - point.y % m_gridStep};
}

CPoint CRpView::SnapToSectionGrid(CPoint point) const {
    const CoSekce* section = m_grid ? m_document.Layout().SectionFromPoint(point) : nullptr;
    // The grid of each section starts at its own origin. With an origin at y = -320 and a step of
    // 50, -455 lies at -135 in the section, snaps to -100 and gives -420. Without a grid or a
    // section the point is returned as it came.
    return section ? SnapToGrid(point + -section->GetOrigin()) + section->GetOrigin() : point;
}

CoSekce* CRpView::SectionFromCaption(CPoint client) const {
    // The line between two captions runs through the middle of a strip.
    const CSize halfStrip{0, CoSekce::kStripHeight / 2};
    if (!m_geometry.IsInCaptionArea(client))
        return nullptr;
    // Subtracting moves the point down by half a strip, so the lower half of a strip already
    // counts as the caption of the section below.
    return m_document.Layout().SectionFromPoint(m_geometry.ClientToLayout(client) - halfStrip);
}

int CRpView::GetHandleSize() const {
    constexpr int kHalfHandlePixels = 3;
    // Converted from pixels, so that handles keep their size on the screen at any zoom.
    return m_geometry.ToLayoutLength(kHalfHandlePixels);
}

void CRpView::InvalidateObject(const CoObj&) {
    InvalidateAll();
}

void CRpView::InvalidateAll() {
    if (m_window)
        m_window->OnViewChanged();
}

void CRpView::DrawSectionBand(CDC& dc, const CRect& strip) {
    const CsDesignColors colors = GetDesignColors();
    const CoSekce* section = m_selection.GetSection();
    // The band comes only as a rectangle, so the selected section is recognised by its position in
    // the layout.
    const bool selected = m_active && section && section->Pos() + section->GetOrigin() == strip;
    const CsSavedDC saved(dc);
    dc.FillSolidRect(strip, ToColorRef(selected ? colors.accent : colors.face));
    dc.SelectObject(CPen{.color = ToColorRef(selected ? colors.accent : colors.edge)});
    for (const int y : {strip.top, strip.bottom}) {
        dc.MoveTo({strip.left, y});
        dc.LineTo({strip.right, y});
    }
}

void CRpView::DrawGrid(CDC& dc, const CoSekce& section) {
    // Any closer, and the dots would hide the paper and take long to draw.
    constexpr int kClosestDotPixels = 4;
    const int closest = m_geometry.ToLayoutLength(kClosestDotPixels);
    if (m_grid)
        kavina::DrawGrid(dc, section, m_gridStep * ((closest + m_gridStep - 1) / m_gridStep),
                         ToColorRef(GetDesignColors().grid));
}

void CRpView::OnDocumentChanged() {
    InvalidateAll();
}

void CRpView::OnObjectChanged(const CoObj& object) {
    InvalidateObject(object);
}

void CRpView::OnLayoutSizeChanged(CSize size) {
    if (!m_document.GetModes().InPrintUnits())
        m_geometry.UpdateScrollSizes(size);
    InvalidateAll();
}

void CRpView::OnObjectDeleting(const CoObj& object) {
    // The selection does not own its objects, so it must drop the pointer before the object goes.
    Deselect(object);
}

void CRpView::OnContentsDeleting() {
    // Abandoned rather than cancelled, as cancelling could start another revert while the contents
    // are being replaced. The IDs are saved while the objects still exist.
    m_selectTool->Abandon();
    m_selection.SaveSelection();
}

void CRpView::OnStateRestored() {
    // Completes `OnContentsDeleting`: the saved IDs are looked up among the new objects.
    m_selection.RestoreSelection(m_document.Layout().Sections());
    InvalidateAll();
}

} // namespace kavina
