#pragma once

#include "formula/named_formula.h"
#include "objects/object.h"
#include "objects/object_list.h"
#include "objects/run_participants.h"
#include "objects/run_problem.h"

#include <optional>
#include <unordered_map>

namespace kavina {

/// The numbers are stored in layouts.
enum class ComponentPageSource { Number = 0, Item = 1 };

/// What the author sets on a component. Each comment starts with the stored name.
struct CsComponentSettings {
    /// `Path`: a path, or a bare name in one of the folders of layouts.
    CString path;
    /// `Strana`: which section of that layout, from 1. With an item, what was last evaluated.
    int page = 1;
    /// `ZdrojS` and `prom`.
    ComponentPageSource source = ComponentPageSource::Number;
    int item = 0;

    friend bool operator==(const CsComponentSettings&, const CsComponentSettings&) = default;
};

/// Places the objects of one section of another layout, which must be a form.
///
/// Loading makes that layout's objects the component's parts, bound to this document. Its formulas and local
/// variables become transient items here; a formula whose key is taken gets another, unless the key begins
/// with "@@", which shares the formula. A component that is not loaded shows and prints "Chyba".
class CoKomp final : public CoObj, public IObjectContainer {
public:
    CoKomp() = default;
    CoKomp(const CRect& pos, IObjectDocument& document);
    /// Without the content.
    CoKomp(const CoKomp& other);
    ~CoKomp() override;

    /// Call `LoadComponent` after changing the path.
    CsComponentSettings& ComponentSettings() { return m_settings; }
    const CsComponentSettings& ComponentSettings() const { return m_settings; }
    bool IsLoaded() const { return m_loaded; }
    /// Why the last `LoadComponent` failed, naming the file; nothing after success or before any.
    const std::optional<CsRunProblem>& GetLoadFailure() const { return m_loadFailure; }
    /// The other layout's title.
    const CString& GetCaption() const { return m_caption; }

    /// The file of the other layout, which is also what the designer opens; nothing when there is none.
    std::optional<CString> ResolvePath() const;
    /// Reads the other layout anew. One that leads back to a layout being read is not loaded.
    void LoadComponent();
    /// Loads again if a formula that it shared has gone with the component that brought it.
    void RestoreSharedFormulas();

    /// Chooses the section for the current record. The print run calls it on the layout's component.
    void Evaluate() override;
    /// They may hold components.
    const ClObj* GetChosenObjects() const override { return m_current; }

    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void ForEachChild(const std::function<void(CoObj&)>& visit) override;
    /// Reading a layout loads the component; reading a filled page does not.
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void RebindItems(const CsItemRebinding& rebinding) override;

    CString GetDescription() const override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

private:
    using ItemsByKey = std::unordered_map<CString, int>;

    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;

    /// Tells which items its formulas had.
    ItemsByKey ReleaseContents();
    void TakeOverItems(const IObjectDocument& other, const ItemsByKey& former, CsItemRebinding& rebinding);
    void TakeOverObjects(IObjectDocument& other, const CsItemRebinding& rebinding);
    void PlaceObjects();

    CsComponentSettings m_settings;
    CString m_caption;
    bool m_loaded = false;
    std::optional<CsRunProblem> m_loadFailure;

    CaVzorec m_formulas;
    std::vector<int> m_sharedItems;
    std::vector<ClObj> m_pages;
    CPoint m_placedAt; ///< The top left corner that the objects have been moved to.
    const ClObj* m_current = nullptr;
};

} // namespace kavina
