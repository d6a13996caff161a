#pragma once

#include "kavina/pdf_settings.h"

namespace kavina {

/// Appends the pages of a finished export, which is not encrypted, to the PDF at the target, or puts them
/// before its first page, and encrypts the result as asked. Where there is no file yet, the pages become it.
/// The target is held (CsFileLock::Hold) from the moment it is looked at until it is replaced, so that
/// appends of other processes wait and every one lands. A symbolic link at the target is refused with a
/// CsException that names it: an append never reads a file that a link planted there names.
///
/// Gives Ok, WrongPassword or CannotCreate, tells whether there was a file to append to, and why the file
/// could not be read or written (CsPdfWithAttachment::GetFailure); throws CsFileException when the lock file
/// beside it cannot be made. After a failure the file is unchanged.
PdfExportStatus AppendExportedPdf(const CString& target, const CString& exported, bool beforeFirst,
                                  const tsPdfEncryptSettings& encryption, bool* appended = nullptr,
                                  CString* failure = nullptr);

/// Why an append that did not give Ok failed, for the user: a file that the export's passwords do not open
/// is said to be so, and otherwise the failure, when known, is named.
CString DescribeFailedAppend(PdfExportStatus status, const CString& target, const CString& failure = {});

} // namespace kavina
