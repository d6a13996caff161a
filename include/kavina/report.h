#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <optional>

/// The life of one report:
///
///     CsPrintJob* view;
///     CRpDoc* document;
///     RpNewReportView(&view, &document, {.rootFolder = root, .recordId = 7, .database = &database});
///     RpSQLWhere(document, "Faktura", "Storno = 0", 1);   // Whatever selects records comes first,
///     if (RpOpenReport(document, layout)) {               // because opening binds the data.
///         RpSetProm(document, "ReportName", "Faktura");   // Variables and margins need the layout.
///         RpSetPDFExportSettings(view, settings);
///         RpSendCommand(view, ReportCommand::ExportPdf);
///     }
///     RpReleaseReport(view);
///
/// A failure gives false after its message has gone to the installed prompts (`kavina/prompts.h`). The
/// setters are in `kavina/document_setters.h` and `kavina/view_setters.h`.

namespace kavina {

class COleVariant;
class CsDaoDatabase;
struct tsRpBeforePrintHook;

/// A report's layout, data and pages. Opaque to a host.
class CRpDoc;
/// The view: what previews, prints and exports a document. Opaque to a host, and no window.
class CsPrintJob;

/// What the preview offers its user.
struct tsPreviewPermissions {
    bool designer = false;
    /// The report is made from live data, so it can be saved as a print backup. Otherwise the preview calls
    /// itself one.
    bool backup = true;
    /// Closing the preview of a print backup ends the host. All pages may be printed while more are made.
    bool directRun = false;
    bool spreadsheet = false;
    bool reportList = false;
};

/// What a report gets from its host at birth. Every callback may be empty; what is pointed at stays the
/// host's and must outlive the report.
struct tsReportSetup {
    /// Fills a predefined variable that the library does not compute (`RpGetVariableName`); false when the
    /// host has no value. For VAT rates and the payer flags, `value` comes in as the date of taxable supply.
    std::function<bool(int id, COleVariant& value)> predefinedVariable;
    /// Replaces `value` by the text for a code of a reference column.
    std::function<bool(const CString& column, COleVariant& value, int code)> codeList;
    /// Receives the path of the file that a template report has made.
    std::function<void(const CString& path)> outputFile;
    /// Sees each new document after the rest of this setup, for the host's `RpSet…` calls: so the
    /// designer's documents, too, show the host's logo and stamp.
    std::function<void(CRpDoc* document)> documentMade;

    /// Empty means that of `RpSetDir`.
    CString rootFolder;
    /// The "ID" of the main table's record. Without one no record is singled out.
    std::optional<int> recordId;
    /// An open connection, which is never closed. Without one the database of the settings is opened.
    CsDaoDatabase* database = nullptr;

    tsPreviewPermissions permissions;
    tsRpBeforePrintHook* beforePrint = nullptr;
};

enum class ReportCommand {
    OpenInDesigner = 29999, ///< Only while the preview is open.
    ExportPdf = 30000,      ///< The PDF settings say where, and receive the result.
    /// One file for each recipient. The layout has the formulas "##GroupEmail", "##GroupEmailDod" and
    /// "##GroupRecordID", and the settings' `Groups` receives the files.
    ExportPdfByGroup = 30002,
    RequeryAndPreview = 45048,
    Print = 57607,
    Preview = 57609,
};

/// Makes an empty document and its view. They are released together: by the library when their preview
/// closes or fails to open, and otherwise by the host, with `RpReleaseReport`.
KAVINA_API void RpNewReportView(CsPrintJob** view, CRpDoc** document, const tsReportSetup& setup = {});

/// Opens a layout, a template or a print backup, and binds its data. A user's copy of a supplied layout is
/// preferred. A missing file fails to open, an ".xml" layout as any other, and none is made.
KAVINA_API bool RpOpenReport(CRpDoc* document, const CString& path);

/// The group fields of a layout as a sort list, "Table.Column, …", for a host that sorts the records itself.
/// The document is left empty. `cancelled` tells that the user gave up updating an outdated copy.
KAVINA_API bool RpGetGroupy(CRpDoc* document, const CString& path, CString& groups, bool& cancelled);

/// False when it failed or was cancelled. A preview takes view and document over; the rest may be repeated.
KAVINA_API bool RpSendCommand(CsPrintJob* view, ReportCommand command);

/// Fills the report and writes this file, without a window. The extension chooses the format: a layout or a
/// print backup gives ".pdf", ".xls" or ".html", a text template ".txt", an HTML template ".html", and an
/// OpenDocument template ".odt", ".docx" or ".pdf"; ".htm" counts as ".html". Any other fails.
///
/// An old file is replaced by a complete one only. A PDF follows the view's PDF settings, which may say to
/// append, and which receive the result.
KAVINA_API bool RpExportToFile(CsPrintJob* view, const CString& path);

/// Destroys the view and its document. Not from within one of their callbacks. Null is ignored.
KAVINA_API void RpReleaseReport(CsPrintJob* view);

} // namespace kavina
