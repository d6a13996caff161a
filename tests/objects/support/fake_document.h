/*
 * Lets object tests run without the application, a window or files. Objects receive the document
 * when they are created and call back through its interface for modes, items, fonts and ids. Most
 * overrides simply hand back a public field, so a test steers an object by setting that field and
 * reads its effects from others, such as the noted problems. The view does the same for selection
 * and handles.
 */
#pragma once

#include "objects/field/running_sum.h"
#include "objects/font_table.h"
#include "objects/items/item_array.h"
#include "objects/object_view.h"
#include "objects/picture/company_pictures.h"
#include "objects/picture/picture_cache.h"
#include "objects/section.h"

#include <set>

namespace kavina::test {

/// A document with no data and no files, whose state a test sets directly. It has no host: nothing is
/// translated and there are no code lists. Item 0 is the unknown-item marker.
class FakeDocument : public IObjectDocument {
public:
    FakeDocument();
    virtual ~FakeDocument() = default;

    CsDocumentModes modes;
    ReportKind kind = ReportKind::Standard;
    // Also the limit up to which a code can be dragged; GetDesignArea scales it while printing.
    CsDesignArea area{.partWidth = 1900}; ///< In layout units.
    CString rootFolder;
    CString pictureFolder; ///< Stands for all three.
    CsCompanyPictures companyPictures;
    CsPictureCache pictureCache;
    std::vector<CString> runProblems; ///< What NoteRunProblem was told.
    // The id that the next object gets. Counting starts at 1, so 0 is never handed out.
    int nextId = 1;
    // Holds the last value passed to SetModifiedFlag, so a later false clears an earlier true.
    bool modified = false;
    bool reevaluating = false;
    bool decimalArithmetic = false;

    // Storing and loading leave the items alone, so an index from AddItem stays valid across both.
    CaProm items;
    ClSum sums;
    CFontList fonts;
    // Declared last and therefore destroyed first, while the fonts, items and pictures that its
    // objects may use still exist.
    ClSekce sections;

    /// Returns the item's index. Its value is `items[index].value`, which a test may change.
    int AddItem(const CString& key, const COleVariant& value = {}, DataType type = DataType::Text);

    /// Below the others.
    CoSekce& AddSection(enSectionKind sectionKind, int height, int groupId = 0);
    // AddSection and the loading methods call this themselves; a test that changes a section's
    // height directly has to call it.
    void LayoutSections();

    template <typename T>
    T& Add(CoSekce& section, const CRect& pos) {
        // The section takes ownership. The cast needs no check because the object was created as a
        // T on this very line.
        return static_cast<T&>(section.AddObject(std::make_unique<T>(pos, *this)));
    }

    /// The font table and the sections in the form that `modes` choose. Loading replaces both.
    std::string Store();
    // References to sections and objects from before the call are dangling afterwards.
    void Load(std::string_view bytes);
    CString StoreXml();
    void LoadXml(const CString& text);

    int GetPromIndex(const CString& name) override;
    // Problems are kept as text in the order they arrive, repeats included, so a test can compare
    // the whole list.
    void NoteRunProblem(const CsRunProblem& problem) override {
        runProblems.push_back(DescribeRunProblem(problem));
    }
    const CString* FindPromKey(int index) const override;
    const CiVzorec* FindPromFormula(int index) const override;
    COleVariant GetPromValue(int index, IAggregateSource* aggregates) override;
    bool UsesDecimalArithmetic() const override { return decimalArithmetic; }
    bool NormalizesFieldNames() const override { return false; }
    const _tagEURO_DUAL& GetEuroDual() const override;

    const CaProm& GetItems() const override { return items; }
    ClSum& GetSums() override { return sums; }
    bool IsReevaluating() const override { return reevaluating; }
    CString Translate(const CString& text, const CString&) const override { return text; }
    bool HasCodeLists() const override { return false; }
    // No value means that the code is unknown, which differs from a code with an empty text.
    std::optional<CString> LookUpCode(const CString&, const COleVariant&, int) override { return {}; }
    bool AddsRefVPrTable() const override { return false; }
    std::optional<double> GetVatPercent(const CString&, const CString&) override { return {}; }
    COleVariant GetTaxDate() override { return {}; }

    const CsDocumentModes& GetModes() const override { return modes; }
    ReportKind GetReportKind() const override { return kind; }
    CsDesignArea GetDesignArea() const override;
    int TakeObjectId() override { return nextId++; }
    CFontList& GetFonts() override { return fonts; }
    CsDefaultFont GetDefaultFont() const override { return {"Arial", 9}; }
    CString GetRootFolder() const override { return rootFolder; }
    CsDocumentModes& Modes() override { return modes; }
    CString GetPictureFolder(PictureFolder) const override { return pictureFolder; }
    CsPictureCache& GetPictureCache() override { return pictureCache; }
    CsCompanyPictures& GetCompanyPictures() override { return companyPictures; }
    CString GetLayoutPath() const override { return {}; }
    CsComponentLayout OpenComponentLayout(const CString&) override { return {}; }
    CaProm& Items() override { return items; }
    const ClSekce& GetLayoutSections() const override { return sections; }
    // The same list as GetLayoutSections, and never null.
    ClSekce* GetActiveSections() override { return &sections; }
    void RecalcFrameBottoms() override;
    void UpdateDocSize(bool) override {}
    void SetModifiedFlag(bool value) override { modified = value; }
    void InvalidateObject(const CoObj&) override {}
};

/// A view with nothing on screen and no grid.
class FakeView final : public IObjectView {
public:
    // Compared by address and not owned. Pointers to objects that a load has deleted must be taken
    // out by the test.
    std::set<const CoObj*> selection;

    Selection IsSelected(const CoObj& object) const override {
        return selection.contains(&object) ? Selection::Selected : Selection::None;
    }
    int GetHandleSize() const override { return 5; }
    // Leaves the point as it is, so a dragged handle lands exactly where a test puts it.
    CPoint SnapToSectionGrid(CPoint point) const override { return point; }
    void InvalidateObject(const CoObj&) override {}
    void InvalidateAll() override {}
    void DrawSectionBand(CDC&, const CRect&) override {}
    bool EditObjectProperties(bool) override { return false; }
};

} // namespace kavina::test
