#pragma once

#include "designer/context.h"
#include "designer/selection.h"
#include "designer/view_geometry.h"
#include "engine/document_observer.h"
#include "engine/drawing/design_view.h"
#include "objects/property_page.h"
#include "widgets/controls/tree_state.h"

#include <memory>

class QWidget;

namespace kavina {

class CDrawTool;
class CRectTool;
class CRpDoc;
class CSelectTool;
struct CsDesignSteps;

/// The window that shows a view.
class IViewWindow {
public:
    /// Something that it shows has changed: the layout, the selection, the zoom or the scroll position.
    virtual void OnViewChanged() = 0;
    virtual QWidget* GetWidget() = 0;

protected:
    ~IViewWindow() = default;
};

/// One way of looking at a layout and editing it: a selection, a zoom, a grid and the mouse tools. It is no
/// widget; `CsViewPane` shows it and feeds it input, and the functions of `designer/commands/` act on it.
///
/// It follows its document: a deleted object leaves the selection, and after an undo the selection is found
/// again by ID. The document and the context must outlive it.
class CRpView final : public IDesignView, private IDocumentObserver {
public:
    /// Starts with the user's zoom, strip width and steps.
    CRpView(CRpDoc& document, CsDesignerContext& context, IViewWindow* window = nullptr);
    ~CRpView();
    CRpView(const CRpView&) = delete;
    CRpView& operator=(const CRpView&) = delete;

    CRpDoc& GetDocument() const { return m_document; }
    CsDesignerContext& GetContext() const { return m_context; }
    /// The parent for dialogs; null without a window.
    QWidget* GetWidget() const;

    // The selection.

    const CsSelection& Selected() const { return m_selection; }
    /// Null only clears. A section is never added to others, and a label's is not selected at all.
    void Select(CoObj* object, bool add = false);
    bool Deselect(const CoObj& object);
    /// Alone, for an object that is in no section yet: it is lent the first one.
    void SelectNewObject(CoObj& object);

    // Changing the document.

    /// Ends an edit: brings frames and sizes up to date, marks the document modified, repaints every view and
    /// saves an undo state.
    void Commit(const CString& undoLabel, int changeId = 0);
    /// Both end a drag first.
    void Undo();
    void Redo();
    /// Drops what was changed since the last `Commit`. Every object is made anew.
    void RevertToUndoState();

    /// The page on which the property sheet was last confirmed.
    std::optional<ObjectPage>& LastPropertyPage() { return m_lastPropertyPage; }
    /// Which branches of the tree of items the user has left open.
    CsTreeCtrlState& ItemTreeState() { return m_itemTreeState; }

    // The tools.

    /// The one that gets the mouse and the keys.
    CDrawTool& GetTool() const;
    CSelectTool& GetSelectTool() const { return *m_selectTool; }
    /// Takes back a drag, or the object that is being placed: Esc, undo and redo.
    void CancelDrag();
    /// Ends a drag before another command, which takes back a move or a resize. An object that is being
    /// placed was accepted in its sheet, so it stays where it hangs.
    void EndDrag();

    // What is shown.

    const CsViewGeometry& GetGeometry() const { return m_geometry; }
    /// Call `InvalidateAll` afterwards.
    CsViewGeometry& Geometry() { return m_geometry; }
    bool HasGrid() const { return m_grid; }
    void SetGrid(bool on);
    int GetGridStep() const { return m_gridStep; }
    int GetCursorStep() const { return m_cursorStep; }
    /// Toward zero.
    CPoint SnapToGrid(CPoint point) const;
    /// Whose caption is at that client point; may be null.
    CoSekce* SectionFromCaption(CPoint client) const;
    void SetActive(bool active);

    /// Those of the settings.
    void LoadSteps();
    void SetSteps(const CsDesignSteps& steps);
    /// The zoom and the strip width, for the next view.
    void SaveSettings() const;

    // IDesignView
    Selection IsSelected(const CoObj& object) const override;
    int GetHandleSize() const override;
    CPoint SnapToSectionGrid(CPoint point) const override;
    void InvalidateObject(const CoObj& object) override;
    void InvalidateAll() override;
    void DrawSectionBand(CDC& dc, const CRect& strip) override;
    bool EditObjectProperties(bool newObject) override;
    bool IsActive() const override { return m_active; }
    std::span<CoObj* const> GetSelection() const override { return m_selection.GetObjects(); }
    void DrawGrid(CDC& dc, const CoSekce& section) override;

private:
    void OnDocumentChanged() override;
    void OnObjectChanged(const CoObj& object) override;
    void OnLayoutSizeChanged(CSize size) override;
    void OnObjectDeleting(const CoObj& object) override;
    void OnContentsDeleting() override;
    void OnStateRestored() override;

    CRpDoc& m_document;
    CsDesignerContext& m_context;
    IViewWindow* m_window = nullptr;
    CsSelection m_selection;
    CsViewGeometry m_geometry;
    std::unique_ptr<CSelectTool> m_selectTool;
    std::unique_ptr<CRectTool> m_rectTool;
    bool m_active = true;
    bool m_grid = true;
    int m_gridStep = 0;
    int m_cursorStep = 0;
    std::optional<ObjectPage> m_lastPropertyPage;
    CsTreeCtrlState m_itemTreeState;
};

} // namespace kavina
