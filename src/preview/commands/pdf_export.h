#pragma once

/// The preview's two PDF commands, with the host's callbacks around them. The job's pages must be complete.

namespace kavina {

class CsPrintJob;

enum class PdfOutcome {
    Written,
    NotWritten, ///< Cancelled, or failed and shown.
    TakenBack,  ///< The host wants the report made again.
};

/// Asks for the range, exports, announces the file and does with it what the PDF settings say.
PdfOutcome ExportPreviewToPdf(CsPrintJob& job, int currentPage);

/// Exports every page once, and gives the file to the host to send.
PdfOutcome SendPreviewPdf(CsPrintJob& job);

} // namespace kavina
