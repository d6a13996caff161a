/*
 * Runs whole operations on PDF files by path, such as counting pages, merging, encrypting and
 * attaching a file. Each opens a CsPdfEditor for its own call, so no state is shared between
 * calls. Exceptions become a plain result, except in EncryptPdfFileOrThrow, which EncryptPdfFile
 * wraps.
 */
#include "output/pdf/editing/attachments.h"
#include "platform/system/file_lock.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"

namespace kavina {

int CsPdfUtils::GetPageCount(const CString& path) try {
    return static_cast<int>(CsPdfEditor(path).GetPages().size());
} catch (const std::exception&) {
    // Sets an unreadable file apart from a count of 0.
    return -1;
}

tsPdfExportSettings::enPdfAVersion CsPdfUtils::GetPdfAVersion(const CString& path,
                                                              const CString& password) try {
    return CsPdfEditor(path, password).GetPdfAVersion();
} catch (const std::exception&) {
    return tsPdfExportSettings::enPdfAVersion::None;
}

bool CsPdfUtils::MergePdfFiles(const std::vector<CString>& paths, const CString& target) try {
    // An empty list fails; a single file is copied unchanged, or left alone when it already is the
    // target.
    if (paths.size() <= 1)
        return !paths.empty() &&
               (IsSameFile(paths.front(), target) || CopyFileTo(paths.front(), target, true));

    CsPdfEditor merged(paths.front());
    for (const CString& path : std::span(paths).subspan(1))
        merged.Merge(std::make_unique<CsPdfEditor>(path), false);
    merged.UseHighestVersion();
    merged.Pdf().getRoot().replaceKey("/PageLayout", QpdfHandle::newName("/SinglePage"));
    // The only write comes after all the merges, so a source that cannot be opened leaves the
    // target untouched.
    merged.Write(target);
    return true;
} catch (const std::exception&) {
    return false;
}

PdfEncryptResult EncryptPdfFileOrThrow(const CString& source, const tsPdfEncryptSettings& settings,
                                       const CString& target) {
    const std::optional<PdfEncryption> encryption = MakePdfEncrypt(settings);
    // Returns before any lock or write, so without encryption a separate target is not created.
    if (!encryption)
        return PdfEncryptResult::NotAsked;
    // A file encrypted in place is held while it is read and replaced, as every such change is.
    const std::unique_ptr<CsFileLock> held = target.IsEmpty() ? CsFileLock::Hold(source) : nullptr;
    // Only encryption in place needs the lock; a separate target leaves `held` null and goes on.
    if (target.IsEmpty() && !held)
        throw CsFileException::FromErrno(source + ".lock");
    CsPdfEditor(source, settings.OwnerPassword)
        .Write(target.IsEmpty() ? source : target, {PdfProtection::Kind::Rc4, *encryption});
    return PdfEncryptResult::Done;
}

PdfEncryptResult EncryptPdfFile(const CString& source, const tsPdfEncryptSettings& settings,
                                const CString& target) try {
    return EncryptPdfFileOrThrow(source, settings, target);
} catch (const std::exception&) {
    return PdfEncryptResult::Failed;
}

bool RpAttchFileToPdf(const CString& pdfPath, const CString& attachmentPath, const CString& password) try {
    // Taken before reading and kept until return, so no other holder of the lock can change the
    // file between the read and the write.
    const std::unique_ptr<CsFileLock> held = CsFileLock::Hold(pdfPath);
    if (!held)
        return false;
    CsPdfEditor document(pdfPath, password);
    PlaceInvoiceIcon(document, EmbedFile(document, attachmentPath));
    document.Write(pdfPath);
    return true;
} catch (const std::exception&) {
    return false;
}

} // namespace kavina
