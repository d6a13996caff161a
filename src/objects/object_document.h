#pragma once

#include "formula/context.h"
#include "kavina/geometry.h"
#include "objects/document_modes.h"
#include "objects/run_problem.h"

#include <memory>
#include <optional>

namespace kavina {

class CaProm;
class CFontList;
class ClSum;
class ClSekce;
class CoObj;
class CoSekce;
class CsPictureCache;
class IObjectDocument;
enum class PictureFolder;
struct CsCompanyPictures;

/// The layout's `TypSestavy`.
enum class ReportKind { Standard = 0, Form = 1, Envelope = 2, Labels = 3 };

/// A layout is `parts` sheets wide (`Dilu`), each `partWidth` (`sizecx`). Both are at least 1.
struct CsDesignArea {
    int partWidth = 1;
    int parts = 1;

    int Width() const { return MulDiv(partWidth, parts, 1); }
};

struct CsDefaultFont {
    CString face;
    int points = 0;
};

/// A layout that was opened, without its data, for a component to take apart.
struct CsComponentLayout {
    std::shared_ptr<IObjectDocument> document; ///< Null when it was not opened.
    CString title;
    CString failure; ///< Why it was not opened, as a sentence for the user.
};

/// What report objects need of their document, which outlives them all.
class IObjectDocument : public IFormulaContext {
public:
    virtual const CaProm& GetItems() const = 0;
    virtual ClSum& GetSums() = 0;

    /// Set by the print run around single evaluations that take page and group totals as final.
    virtual bool IsReevaluating() const = 0;

    /// The host's translation of a printed text. The text itself without a translation hook, and
    /// whenever the document is not producing output.
    virtual CString Translate(const CString& text, const CString& key) const = 0;

    /// Whether the host answers `LookUpCode`.
    virtual bool HasCodeLists() const = 0;

    /// The host's text for a code of a reference column, nothing when the host has none. `hint` is a
    /// VAT percentage or a date that helps the host to choose.
    virtual std::optional<CString> LookUpCode(const CString& column, const COleVariant& hint, int code) = 0;

    /// The document property "AddRefVPrTable".
    virtual bool AddsRefVPrTable() const = 0;

    /// The VAT percentage that belongs to a rate column in the data set's current record.
    virtual std::optional<double> GetVatPercent(const CString& dataSet, const CString& rateColumn) = 0;

    /// The date of taxable supply of the current main record, or null.
    virtual COleVariant GetTaxDate() = 0;

    virtual const CsDocumentModes& GetModes() const = 0;
    /// For an object that stores its parts in another form than itself.
    virtual CsDocumentModes& Modes() = 0;
    virtual ReportKind GetReportKind() const = 0;
    /// In print units while printing.
    virtual CsDesignArea GetDesignArea() const = 0;

    /// The value of `SelIDCounter`, which then grows by one.
    virtual int TakeObjectId() = 0;

    virtual CFontList& GetFonts() = 0;
    virtual CsDefaultFont GetDefaultFont() const = 0;
    /// Holds "KelRp.ini" and the folder "Tisk".
    virtual CString GetRootFolder() const = 0;

    virtual CString GetPictureFolder(PictureFolder folder) const = 0;
    virtual CsPictureCache& GetPictureCache() = 0;
    virtual CsCompanyPictures& GetCompanyPictures() = 0;

    /// Empty while the layout has no file.
    virtual CString GetLayoutPath() const = 0;
    /// Refuses this layout's own file, and that of any layout that is being read to place this one.
    virtual CsComponentLayout OpenComponentLayout(const CString& path) = 0;
    /// For a component to add and remove its transient items.
    virtual CaProm& Items() = 0;

    /// Also while printing.
    virtual const ClSekce& GetLayoutSections() const = 0;
    /// The layout's sections, or those of the current page while printing; null before the first page.
    virtual ClSekce* GetActiveSections() = 0;
    virtual void RecalcFrameBottoms() = 0;
    virtual void UpdateDocSize(bool updateViews) = 0;

    virtual void SetModifiedFlag(bool modified) = 0;
    /// Repaints the object's area in every view.
    virtual void InvalidateObject(const CoObj& object) = 0;

    /// Notes, once, what makes the output of the run in progress wrong though the object still draws
    /// something, such as a marker. A run that nobody watches then fails, naming it.
    virtual void NoteRunProblem(const CsRunProblem& /*problem*/) {}

    /// Around the reading of each object of a list, which may nest, so that a name that the object could
    /// not resolve is known to be its own.
    virtual void BeginReadingObject() {}
    virtual void EndReadingObject(const CoObj& /*object*/) {}

protected:
    ~IObjectDocument() = default;
};

} // namespace kavina
