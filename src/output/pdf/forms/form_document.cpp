/*
 * Fills a PDF form from InputPath into OutputPath, optionally with a stamp and passwords, and can
 * show the result on the desktop. FillForm reports through its return value, m_status and the list
 * of unfilled names. Preview notes temporary outputs in TempFiles, which the destructor deletes.
 */
#include "kavina/pdf_form.h"
#include "output/pdf/forms/form_filler.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "platform/system/temporary.h"
#include "toolkit/files/file_operations.h"

namespace kavina {

namespace {

constexpr int kAllPermissions = kPdfPrint | kPdfModify | kPdfCopy | kPdfAnnotate | kPdfFillForms |
                                kPdfAccessibility | kPdfAssemble | kPdfPrintHighQuality;

bool IsTemporary(const CString& path) {
    const std::optional<std::filesystem::path> native = ToNativePath(path);
    std::error_code ignored;
    // Besides the private folder, only files directly in the system's temporary folder count, not
    // those in its subfolders. A failed comparison gives false, so the file is kept.
    return native &&
           (IsInPrivateTempFolder(*native) ||
            equivalent(native->parent_path(), std::filesystem::temp_directory_path(ignored), ignored));
}

} // namespace

std::shared_ptr<CsPdfFormValue> CsPdfFormValue::Create(const CString& value) {
    return std::make_shared<CsPdfFormValue>(value);
}

std::shared_ptr<CsPdfFormValue> CsPdfFormValue::Create(const std::shared_ptr<CsPdfFieldMap>& kids) {
    return std::make_shared<CsPdfFormValue>(kids);
}

std::shared_ptr<CsPdfFieldMap> CsPdfFormValue::CreateField() {
    return std::make_shared<CsPdfFieldMap>();
}

CsPdfFormDocument::~CsPdfFormDocument() {
    for (const CString& path : TempFiles)
        RemoveFile(path);
}

bool CsPdfFormDocument::FillForm(const std::shared_ptr<CsPdfFieldMap>& values) try {
    // The status is set ahead of each stage to what its failure would mean, so an exception needs
    // no handling of its own.
    m_status = FillStatus::CannotLoad;
    m_unfilled.RemoveAll();
    CsPdfEditor document(InputPath);

    m_status = FillStatus::CannotWrite;
    // Stamp and passwords serve one fill only; a failed load comes earlier and leaves them for the
    // next try.
    const NextFill fill = std::exchange(m_next, {});
    // Without values the document is still written, with the protection below.
    if (values) {
        CsPdfFormFiller filler(document, fill.stamp);
        filler.FillFields(*values);
        m_unfilled = filler.GetUnfilled();
    }
    PdfProtection protection{PdfProtection::Kind::Remove};
    // One password is enough to encrypt; a missing owner's password becomes a random one.
    if (!fill.userPassword.IsEmpty() || !fill.ownerPassword.IsEmpty())
        protection = {
            PdfProtection::Kind::Aes,
            {fill.userPassword.Bytes(), OwnerPasswordOrRandom(fill.ownerPassword), kAllPermissions}};
    document.Write(OutputPath, protection);

    m_status = FillStatus::Ok;
    return true;
} catch (const std::exception&) {
    return false;
}

void CsPdfFormDocument::Preview() {
    // An output elsewhere belongs to the user and is not listed for deletion here.
    if (IsTemporary(OutputPath))
        TempFiles.Add(OutputPath);
    OpenWithDesktop(OutputPath);
}

} // namespace kavina
