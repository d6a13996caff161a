#pragma once

#include "kavina/cstring.h"
#include "objects/picture/company_pictures.h"

#include <functional>

namespace kavina {

class COleVariant;
struct _tagPrnInfo;

/// What a document may ask of its host or tell it. Each may be empty.
struct CsHostCallbacks {
    /// Fills the value of the predefined variable of that id; false when it has none.
    std::function<bool(int id, COleVariant& value)> predefinedVariable;
    /// Replaces `value`, which comes in as a hint, by the text for a code of a reference column.
    std::function<bool(const CString& column, COleVariant& value, int code)> codeList;
    /// Fills the caption of a column (`RpSetFindNamePtr`).
    std::function<bool(const CString& table, const CString& column, CString& caption)> findName;
    /// The translation of a printed text (`RpSetTranslate`).
    std::function<CString(const CString& text, const CString& key)> translate;

    /// Receives the path of the file that a template report has made.
    std::function<void(const CString& path)> outputFile;
    /// Receives the statements and record counts of a run (`RpSetPrnInf`).
    std::function<void(_tagPrnInfo& info)> printInfo;
    /// Receives "IsValid" and "ErrorMsg" after work in the background (`RpGetDocPropertyInit`).
    std::function<void(const CString& name, const COleVariant& value)> documentProperty;
    /// Turns the user's outdated copy of this layout into a report of its own (`RpAddCustomReport`). False
    /// when the user gave that up.
    std::function<bool()> addCustomReport;
};

/// The three values of `RpSetWord`.
struct CsWordOptions {
    bool interactive = false;
    bool doNotShow = false;
    int engineOption = 0;
};

/// The variables of these names, which are kept even when the layout has no such item.
struct CsReportTexts {
    CString reportName;
    CString reportKey;
    CString reportGroup;
    CString callerName;
};

/// What the host has set for one document. Its choice of records and its database are in the data binding;
/// what concerns one print or export is in the print job.
struct CsHostSettings {
    CString rootFolder; ///< Holds "Tisk" and "KelRp.ini". Read it through `CRpDoc::GetRootFolder`.
    CString recordId;   ///< In decimal digits; empty selects every record.
    CsHostCallbacks callbacks;
    CsCompanyPictures pictures;
    CsWordOptions word;
    CsReportTexts texts;

    /// `RpSetDynamic`: the total width, then one width for each item. The host's array; the next load uses
    /// and forgets it.
    const int* dynamicWidths = nullptr;

    // The document properties of the same names.
    bool hideNakCeny = false; ///< Purchase prices read as null.
    bool addRefVPrTable = false;
    bool reOpenRep = false;
    bool changeEdit = true;         ///< Work in the background uses a user's copy of the layout.
    bool zalohovatPromtMsg = false; ///< The preview calls itself a print backup.
    bool dbOpenedExclusive = false;
    int dbEngine = 0;
    double autoMapaXY = 0; ///< The width of the automatic map picture over its height.
    CString exportPath;
    CString hesloPDF;
    CString dirDokumenty;
    CString dirDokumentyFirma;
    CString dirDokumentyFirmaObrazky;
};

} // namespace kavina
