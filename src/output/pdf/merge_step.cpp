/*
 * Adds the pages of an export to the target PDF, or makes the target from them. AppendExportedPdf
 * locks the target, turns down a symbolic link, and then calls Merge when the file exists and
 * Place when it does not. Both report through a status and a failure text, from which
 * DescribeFailedAppend makes a sentence for the user.
 */
#include "output/pdf/merge_step.h"

#include "kavina/error.h"
#include "kavina/pdf_editing.h"
#include "output/pdf/editing/editor.h"
#include "platform/system/file_lock.h"
#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/files/file_info.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

PdfExportStatus Merge(const CString& existing, const CString& exported, bool beforeFirst,
                      const tsPdfEncryptSettings& encryption, CString& failure) {
    using enStatus = CsPdfWithAttachment::enStatus;
    CsPdfWithAttachment document(existing, encryption);
    document.MergePdf(exported, beforeFirst);
    // Copied whatever the status is. Statuses other than Ok and WrongPassword all become
    // CannotCreate, so this text is what can still tell them apart.
    failure = document.GetFailure();
    switch (document.GetStatus()) {
    case enStatus::Ok: return PdfExportStatus::Ok;
    case enStatus::WrongPassword: return PdfExportStatus::WrongPassword;
    default: return PdfExportStatus::CannotCreate;
    }
}

PdfExportStatus Place(const CString& target, const CString& exported, const tsPdfEncryptSettings& encryption,
                      CString& failure) {
    try {
        // With NotAsked the exported bytes are written to the target as they are.
        if (EncryptPdfFileOrThrow(exported, encryption, target) == PdfEncryptResult::NotAsked)
            WriteWholeFile(target, ReadWholeFile(exported));
        return PdfExportStatus::Ok;
    } catch (const CsException& error) {
        failure = error.GetErrorMessage();
    } catch (const std::exception&) {
        // Any other failure has no text for the user.
    }
    return PdfExportStatus::CannotCreate;
}

} // namespace

CsPdfAppendResult AppendExportedPdf(const CString& target, const CString& exported, bool beforeFirst,
                                    const tsPdfEncryptSettings& encryption) {
    // The lock lives until the return, so the look at the target and its replacement happen under
    // one hold. FromErrno needs errno as Hold left it, so no other call may come between.
    const std::unique_ptr<CsFileLock> held = CsFileLock::Hold(target);
    if (!held)
        throw CsFileException::FromErrno(target + ".lock");
    if (IsSymbolicLink(target))
        throw CsException(FormatText(u8"Soubor %s je symbolický odkaz. Export k němu strany nepřipojí, aby "
                                     u8"nečetl soubor, na který odkazuje.",
                                     CString::FromQString(PathForDisplay(target))));
    // Tells that a file was there, not that the append succeeded: it stays true when Merge fails.
    CsPdfAppendResult result{.appended = FileExists(target)};
    result.status = result.appended ? Merge(target, exported, beforeFirst, encryption, result.failure)
                                    : Place(target, exported, encryption, result.failure);
    return result;
}

CString DescribeFailedAppend(const CsPdfAppendResult& result, const CString& target) {
    const CString& failure = result.failure;
    // Tested first, as a failure text may come along with this status.
    if (result.status == PdfExportStatus::WrongPassword)
        return FormatText(
            u8"Soubor %s je chráněn heslem, které nastavení exportu neotevře, a proto se k němu "
            u8"nové strany nepřipojily.",
            target);
    // A system error's text ends with its own full stop.
    if (!failure.IsEmpty())
        return FormatText(u8"K souboru %s se nepodařilo připojit nové strany: %s%s", target, failure,
                          failure.EndsWith(".") ? "" : ".");
    return FormatText(u8"K souboru %s se nepodařilo připojit nové strany.", target);
}

} // namespace kavina
