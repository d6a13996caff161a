#include "output/pdf/merge_step.h"

#include "kavina/pdf_editing.h"

namespace kavina {

PdfExportStatus MergeExportedPdf(const CString& existing, const CString& exported, bool beforeFirst,
                                 const tsPdfEncryptSettings& encryption) {
    using enStatus = CsPdfWithAttachment::enStatus;
    CsPdfWithAttachment document(existing, encryption);
    document.MergePdf(exported, beforeFirst);
    switch (document.GetStatus()) {
    case enStatus::Ok: return PdfExportStatus::Ok;
    case enStatus::WrongPassword: return PdfExportStatus::WrongPassword;
    default: return PdfExportStatus::CannotCreate;
    }
}

} // namespace kavina
