#pragma once

#include "kavina/pdf_settings.h"

namespace kavina {

/// How an append ended: Ok, WrongPassword or CannotCreate, whether there was a file to append to, and why
/// the file could not be read or written, when that is known (CsPdfWithAttachment::GetFailure). One that
/// is made empty is a failure of unknown cause, as when the append threw.
struct [[nodiscard]] CsPdfAppendResult {
    PdfExportStatus status = PdfExportStatus::CannotCreate;
    bool appended = false;
    CString failure;

    explicit operator bool() const { return status == PdfExportStatus::Ok; }
};

/// Appends the pages of a finished export, which is not encrypted, to the PDF at the target, or puts them
/// before its first page, and encrypts the result as asked. Where there is no file yet, the pages become it.
/// The target is held (CsFileLock::Hold) from the moment it is looked at until it is replaced, so that
/// appends of other processes wait and every one lands. A symbolic link at the target is refused with a
/// CsException that names it: an append never reads a file that a link planted there names.
///
/// Throws CsFileException when the lock file beside it cannot be made. After a failure the file is
/// unchanged.
CsPdfAppendResult AppendExportedPdf(const CString& target, const CString& exported, bool beforeFirst,
                                    const tsPdfEncryptSettings& encryption);

/// Why an append that did not succeed failed, for the user, naming the target as `target`: a file that the
/// export's passwords do not open is said to be so, and otherwise the failure, when known, is named.
CString DescribeFailedAppend(const CsPdfAppendResult& result, const CString& target);

} // namespace kavina
