#pragma once

#include "kavina/report_data.h"
#include "kavina/variant.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

/// What a host tells a report's document. The document must not be null unless a function says so. A
/// callback replaces the one before it, and an empty one removes it.

namespace kavina {

class CRpDoc;
class CsGdiplusImage;

// Before the layout is opened.

/// Mode 0 replaces the table's own filter; any other adds the condition to it with "and". The condition is
/// SQL, and runs as it is given, in parentheses of its own: opening the data refuses one that would close
/// them, and one that holds a ";". Every call for a table applies, in the order made.
KAVINA_API void RpSQLWhere(CRpDoc* document, const CString& table, const CString& condition, int mode);

/// A condition as `RpSQLWhere` was given it.
struct SqlWhere {
    CString table;
    CString condition;
};

/// After an opening that failed, the conditions that it failed on, in the order given: each that the
/// database refuses alone in its table's statement, and each that the opening refuses for what it is. When
/// a table's statement fails only with all of them together, they are all listed. Empty after an opening
/// that succeeded, or that failed otherwise.
KAVINA_API std::vector<SqlWhere> RpGetFailedConditions(const CRpDoc* document);

/// The stored queries that stand for the layout's tables: those of `first`, which must outlive the document
/// and receives the names that the library makes, and those of `second` that it lacks. Nothing happens
/// without a document or a first map.
KAVINA_API void RpSetQueryMap(CRpDoc* document, CMapStringToString* first,
                              const CMapStringToString* second = nullptr);

/// The total width, then one for each item, for the columns of a dynamic layout. The next opening reads it.
KAVINA_API void RpSetDynamic(CRpDoc* document, int* widths);

/// Fills the caption of a column. A null document is ignored.
KAVINA_API void
RpSetFindNamePtr(CRpDoc* document,
                 std::function<bool(const CString& table, const CString& column, CString& caption)> callback);

/// Turns the user's outdated copy of the layout into a report of its own; false when the user gave that up.
KAVINA_API void RpAddCustomReport(CRpDoc* document, std::function<bool()> callback);

// After it.

/// Sets the variable "#name". False when the layout has none of that name.
KAVINA_API bool RpSetProm(CRpDoc* document, const CString& name, const COleVariant& value);

/// For an argument of `RpSetJob` that changes nothing.
inline constexpr std::int16_t kKeepJobValue = -32768;

/// Sets the copies, and widens the margins by that many millimetres. A shift beyond 200 mm is ignored.
KAVINA_API void RpSetJob(CRpDoc* document, std::int16_t copies, std::int16_t top, std::int16_t left,
                         std::int16_t bottom);

// At any time.

/// Keys are compared exactly, and an unknown one is ignored. Always true. The keys, by their value:
///
/// - a flag: "HideNakCeny", "ReOpenRep", "AddRefVPrTable", "ChangeEdit", "SetZalohovatPromtMsg",
///   "DbOpenedExclusive";
/// - a text: "DirDokumenty", "DirDokumentyFirma", "DirDokumentyFirmaObrazky", "HesloPDF", "ExportPath" and,
///   for the whole process, "FilenameExportExcel", "CopyTiskDir", "ReportName";
/// - a number: "dbEngine", and "AutoMapaXY", which must be a `double`;
/// - `COleVariant::FromPointer` of a record, which is copied: "Sql4Rep" (`tsSavedQuery`), "Sql4RepAg"
///   (`tsAgendaQuery`), "EuroDual" (`_tagEURO_DUAL`, for the whole process);
/// - none: "SetBackgroundEp" collects messages in place of showing them, until "ResBackgroundEp";
///   "ValidaceTxt" and "ValidaceWord" check the open template at once.
KAVINA_API bool RpSetDocProperty(CRpDoc* document, const CString& key, const COleVariant& value);

/// Receives "IsValid" and "ErrorMsg" after a check, or after an opening in the background.
KAVINA_API void
RpGetDocPropertyInit(CRpDoc* document,
                     std::function<void(const CString& name, const COleVariant& value)> callback);

/// The company's pictures, which must outlive the document; null means none. `kind` tells where the logo
/// came from: 0 a file, 1 an embedded item, 2 a metafile. Any other prints no logo.
KAVINA_API void RpSetLogo(CRpDoc* document, int kind, const CsGdiplusImage* logo, bool keepProportions);
/// A logo of kind 2 from the bytes of an EMF, EMF+ or WMF file, which are copied. It is played for its box
/// at 600 dpi, as large as fits, in the box's top left corner; one that does not play prints as a frame
/// with one message. Any other kind prints no logo.
KAVINA_API void RpSetLogo(CRpDoc* document, int kind, std::string_view metafile, bool keepProportions);
KAVINA_API void RpSetStamp(CRpDoc* document, const CsGdiplusImage* stamp);

/// For an OpenDocument template, before it is opened. `interactive`: printing lets the user edit it, beside a
/// dialog with the report's fields. `doNotShow`: printing saves the result as "ExportPath" (".odt" or
/// ".docx"). The last value is only stored.
KAVINA_API void RpSetWord(CRpDoc* document, bool interactive, bool doNotShow, int engineOption);

/// The number of a `Duplex`; any other is ignored.
KAVINA_API void RpSetDupplex(CRpDoc* document, int mode);

/// Receives the statements and record counts of each run. A null document is ignored.
KAVINA_API void RpSetPrnInf(CRpDoc* document, std::function<void(_tagPrnInfo& info)> callback);

/// Translates each printed text. False for a null document.
KAVINA_API bool RpSetTranslate(CRpDoc* document,
                               std::function<CString(const CString& text, const CString& key)> translate);

} // namespace kavina
