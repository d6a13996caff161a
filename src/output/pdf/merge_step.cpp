#include "output/pdf/merge_step.h"

namespace kavina {

PdfExportStatus MergeExportedPdf(const CString&, const CString&, bool, const tsPdfEncryptSettings&) {
    // Existing files cannot be edited yet, so appending fails and leaves the file as it is.
    return PdfExportStatus::CannotCreate;
}

} // namespace kavina
