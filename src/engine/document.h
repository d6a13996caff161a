#pragma once

#include "objects/object_document.h"

#include <memory>
#include <vector>

namespace kavina {

class CaVzorec;
class ClStranka;
class COXUndo;
class CsDataBinding;
class CsItemResolver;
class CsLayout;
class CSummInfo;
class IDocumentObserver;
struct CsFileState;
struct CsHostSettings;
struct CsLayoutProperties;
struct CsPageSetup;
struct CsPrintOptions;
struct CsRunState;

enum class DocumentUse {
    Designer, ///< Locks its file, keeps undo states, and reads every file as a layout.
    HostRun,  ///< Only reads its file, prefers a user's copy of it, and opens templates and backups too.
    /// For the layout that a component places: no database is opened and nothing is asked. A name that the
    /// layout does not define itself becomes an item that only keeps the name.
    NoData,
};

/// A report: its layout, what the host set for it, its data and the state of its run. It owns these parts
/// and ties them together; the work is done by the parts and by the functions that take a document:
///
/// - `engine/files/open_document.h` and `save_document.h`: new, open, save;
/// - `engine/document_data.h`: opening and re-querying the data;
/// - `engine/drawing/document_painter.h`: drawing.
///
/// A document belongs to one thread. Its parts keep their addresses for as long as it lives.
class CRpDoc final : public IObjectDocument {
public:
    /// An empty A4 layout without sections or items, with the user's print options.
    explicit CRpDoc(DocumentUse use = DocumentUse::Designer);
    ~CRpDoc();
    CRpDoc(const CRpDoc&) = delete;
    CRpDoc& operator=(const CRpDoc&) = delete;

    DocumentUse GetUse() const { return m_use; }
    bool IsHostRun() const { return m_use == DocumentUse::HostRun; }

    // What a layout file holds.

    CsPageSetup& PageSetup() { return *m_pageSetup; }
    const CsPageSetup& PageSetup() const { return *m_pageSetup; }
    CsLayoutProperties& Properties() { return *m_properties; }
    const CsLayoutProperties& Properties() const { return *m_properties; }
    CsLayout& Layout() { return *m_layout; }
    const CsLayout& Layout() const { return *m_layout; }
    CaProm& Items() override { return *m_items; }
    CaVzorec& Formulas() { return *m_formulas; }
    CSummInfo& Summary() { return *m_summary; }
    const CSummInfo& Summary() const { return *m_summary; }

    // Its surroundings.

    CsHostSettings& Host() { return *m_host; }
    const CsHostSettings& Host() const { return *m_host; }
    CsPrintOptions& PrintOptions() { return *m_printOptions; }
    const CsPrintOptions& PrintOptions() const { return *m_printOptions; }
    CsDataBinding& Data() { return *m_data; }
    const CsDataBinding& Data() const { return *m_data; }
    CsFileState& File() { return *m_file; }
    const CsFileState& File() const { return *m_file; }
    CsItemResolver& Resolver() { return *m_resolver; }

    // Its state.

    CsDocumentModes& Modes() override { return m_modes; }
    CsRunState& Run() { return *m_run; }
    const CsRunState& Run() const { return *m_run; }
    /// The filled pages; see `engine/run/printing.h`.
    ClStranka& Pages() { return *m_pages; }
    const ClStranka& Pages() const { return *m_pages; }
    bool IsModified() const { return m_modified; }

    /// Deletes the sections, pages, fonts, formulas and local variables. The page setup stays, and so do
    /// the data sets with their items.
    void DeleteContents();

    COXUndo& History() { return *m_history; }
    /// Call it after each change. Changes in a row with the same id, other than 0, are undone as one.
    void SaveUndo(const CString& label, int changeId = 0);

    /// The observer must be removed before it is destroyed. Either may be done while it is being told.
    void AddObserver(IDocumentObserver& observer);
    void RemoveObserver(IDocumentObserver& observer);
    void UpdateAllViews();
    /// `Notify(&IDocumentObserver::OnLayoutSizeChanged, size)`
    template <typename Event>
    void Notify(Event event, const auto&... arguments) {
        for (IDocumentObserver* observer : std::vector(m_observers))
            if (IsObserver(observer))
                (observer->*event)(arguments...);
    }

    // IFormulaContext
    int GetPromIndex(const CString& name) override;
    const CString* FindPromKey(int index) const override;
    const CiVzorec* FindPromFormula(int index) const override;
    COleVariant GetPromValue(int index, IAggregateSource* aggregates) override;
    bool UsesDecimalArithmetic() const override;
    bool NormalizesFieldNames() const override;
    const _tagEURO_DUAL& GetEuroDual() const override;
    /// Within a run, the texts of one record together; elsewhere nothing.
    void CountText(std::int64_t length) const override;

    // IObjectDocument
    const CaProm& GetItems() const override { return *m_items; }
    ClSum& GetSums() override { return *m_sums; }
    bool IsReevaluating() const override;
    CString Translate(const CString& text, const CString& key) const override;
    bool HasCodeLists() const override;
    std::optional<CString> LookUpCode(const CString& column, const COleVariant& hint, int code) override;
    bool AddsRefVPrTable() const override;
    std::optional<double> GetVatPercent(const CString& dataSet, const CString& rateColumn) override;
    COleVariant GetTaxDate() override;
    const CsDocumentModes& GetModes() const override { return m_modes; }
    ReportKind GetReportKind() const override;
    CsDesignArea GetDesignArea() const override;
    int TakeObjectId() override;
    CFontList& GetFonts() override { return *m_fonts; }
    CsDefaultFont GetDefaultFont() const override;
    /// The host's, or else the one set for the whole library.
    CString GetRootFolder() const override;
    CString GetPictureFolder(PictureFolder folder) const override;
    CsPictureCache& GetPictureCache() override;
    CsCompanyPictures& GetCompanyPictures() override;
    CString GetLayoutPath() const override;
    CsComponentLayout OpenComponentLayout(const CString& path) override;
    const ClSekce& GetLayoutSections() const override;
    ClSekce* GetActiveSections() override;
    void RecalcFrameBottoms() override;
    void UpdateDocSize(bool updateViews) override;
    void SetModifiedFlag(bool modified = true) override;
    void InvalidateObject(const CoObj& object) override;
    void NoteRunProblem(const CsRunProblem& problem) override;
    void BeginReadingObject() override;
    void EndReadingObject(const CoObj& object) override;

private:
    bool IsObserver(const IDocumentObserver* observer) const;

    DocumentUse m_use;
    CsDocumentModes m_modes;
    bool m_modified = false;
    CRpDoc* m_placedBy = nullptr; ///< The document whose component is reading this one.
    std::vector<IDocumentObserver*> m_observers;

    // Each part may refer to those above it.
    std::unique_ptr<CsHostSettings> m_host;
    std::unique_ptr<CsPrintOptions> m_printOptions;
    std::unique_ptr<CsFileState> m_file;
    std::unique_ptr<CsPageSetup> m_pageSetup;
    std::unique_ptr<CsLayoutProperties> m_properties;
    std::unique_ptr<CSummInfo> m_summary;
    std::unique_ptr<CsDataBinding> m_data;
    std::unique_ptr<CFontList> m_fonts;
    std::shared_ptr<CsPictureCache> m_pictureCache; ///< Made on first use.
    std::unique_ptr<CaVzorec> m_formulas;
    std::unique_ptr<CaProm> m_items;
    std::unique_ptr<CsItemResolver> m_resolver;
    std::unique_ptr<ClSum> m_sums;
    std::unique_ptr<CsLayout> m_layout;
    std::unique_ptr<CsRunState> m_run;
    std::unique_ptr<ClStranka> m_pages;
    std::unique_ptr<COXUndo> m_history;
};

} // namespace kavina
