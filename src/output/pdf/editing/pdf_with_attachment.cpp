/*
 * Keeps one PDF open while files are attached or another PDF is merged, then writes it back to its
 * own path. Attempt runs the steps that may throw and turns the outcome into m_status and
 * m_failure. Without encryption a file is embedded at once; with it, files wait in m_pending until
 * Save. A successful Save closes the document, so attachments have to come before Save or
 * MergePdf, which saves by itself.
 */
#include "output/pdf/editing/attachments.h"
#include "platform/system/file_writer.h"

#include <algorithm>

namespace kavina {

using enStatus = CsPdfWithAttachment::enStatus;

namespace {

/// Printable ASCII, as the PDF library writes its messages: a name or a token of the file that it quotes is
/// shown with "?" for any other byte, so that a file can put no control character on a terminal.
CString Printable(std::string text) {
    std::ranges::replace_if(
        text, [](char byte) { return byte < ' ' || byte > '~'; }, '?');
    return text.c_str();
}

CString DescribeFailure(const std::exception& error) {
    // The program's own messages pass unfiltered, which keeps their Czech letters.
    if (const auto* exception = dynamic_cast<const CsException*>(&error))
        return exception->GetErrorMessage();
    const auto* damage = dynamic_cast<const QPDFExc*>(&error);
    if (damage == nullptr)
        return Printable(error.what());
    const std::string& object = damage->getObject();
    CString detail = Printable(damage->getMessageDetail() + (object.empty() ? "" : " (" + object + ")"));
    switch (damage->getErrorCode()) {
    case qpdf_e_damaged_pdf:
    case qpdf_e_pages:
    case qpdf_e_object: return u8"soubor je poškozený: " + detail;
    case qpdf_e_unsupported: return u8"soubor používá, co export nepodporuje: " + detail;
    default: return detail;
    }
}

/// A file encrypted without an owner's password has a random one, so only the reader's opens it.
const CString& OpeningPassword(const tsPdfEncryptSettings& encryption) {
    return encryption.OwnerPassword.IsEmpty() ? encryption.UserPassword : encryption.OwnerPassword;
}

} // namespace

// Sets status and message together, so a success clears an earlier failure. A wrong password keeps
// its own status, whatever `failure` the caller gave, and has no message.
enStatus CsPdfWithAttachment::Attempt(enStatus failure, const auto& action) {
    try {
        action();
        m_status = enStatus::Ok;
        m_failure = {};
    } catch (const CsPdfPasswordException&) {
        m_status = enStatus::WrongPassword;
        m_failure = {};
    } catch (const std::exception& error) {
        m_status = failure;
        m_failure = DescribeFailure(error);
    }
    return m_status;
}

CsPdfWithAttachment::CsPdfWithAttachment(const CString& path, const tsPdfEncryptSettings& encryption)
    : m_path(path), m_encryption(encryption) {
    // Opening does not throw out of the constructor: on failure m_document stays null and the
    // status tells why.
    Attempt(enStatus::CannotOpen,
            [&] { m_document = std::make_unique<CsPdfEditor>(path, OpeningPassword(encryption)); });
}

CsPdfWithAttachment::~CsPdfWithAttachment() = default;

enStatus CsPdfWithAttachment::AttachFile(const CString& path,
                                         std::unique_ptr<CsPdfAttachmentAnnot> annotation) {
    PendingFile file{path, std::move(annotation)};
    // Ok here means only queued: the file is not read yet, and a failure to embed it shows up in
    // Save.
    if (m_encryption.Encrypt) {
        m_pending.push_back(std::move(file));
        return enStatus::Ok;
    }
    if (m_status != enStatus::Ok)
        return enStatus::CannotAttach;
    if (!m_document)
        return m_status = enStatus::CannotAttach;
    return Attempt(enStatus::CannotAttach, [&] { AttachInternal(file); });
}

void CsPdfWithAttachment::AttachInternal(const PendingFile& file) {
    // The file is embedded even without an annotation; then it just has no mark on a page.
    const QpdfHandle specification = EmbedFile(*m_document, file.path);
    if (file.annotation)
        PlaceAnnotation(*m_document, *file.annotation, specification);
}

void CsPdfWithAttachment::AttachPending() {
    // The exchange empties the queue before the first file is embedded, so a repeated Save does
    // not embed the same files twice.
    for (const PendingFile& file : std::exchange(m_pending, {}))
        AttachInternal(file);
}

CsList<CsPdfAttachment> CsPdfWithAttachment::GetAttachments() const try {
    return IsOpen() ? ListAttachments(*m_document) : CsList<CsPdfAttachment>();
} catch (const std::exception&) {
    return {};
}

bool CsPdfWithAttachment::SaveAttachment(const CsPdfAttachment& attachment, const CString& target) const try {
    return IsOpen() && TryWriteWholeFile(target, ReadAttachment(*m_document, attachment));
} catch (const std::exception&) {
    return false;
}

enStatus CsPdfWithAttachment::MergePdf(const CString& otherPath, bool beforeFirst) {
    if (!IsOpen())
        return enStatus::AlreadyInError;
    Attempt(enStatus::Failed, [&] {
        // The other file is opened with the same password as this one.
        m_document->Merge(std::make_unique<CsPdfEditor>(otherPath, OpeningPassword(m_encryption)),
                          beforeFirst);
    });
    return m_status == enStatus::Ok ? Save() : m_status;
}

enStatus CsPdfWithAttachment::Save() {
    if (!IsOpen())
        return enStatus::Failed;
    return Attempt(enStatus::Failed, [&] {
        PdfProtection protection;
        // Comes first because it throws on a lost password, before the document is changed. It
        // gives a value just when Encrypt is set, the same condition under which AttachFile
        // queues, so no queued file is passed over.
        if (const std::optional<PdfEncryption> encryption = MakePdfEncrypt(m_encryption)) {
            protection = {PdfProtection::Kind::Rc4, *encryption};
            AttachPending();
            m_document->DeclarePdfAPart3();
            m_document->DeclarePdfALevelB();
        }
        m_document->Write(m_path, protection);
        // Reached only when the write succeeded; after a failed one the document stays open.
        m_document.reset();
    });
}

} // namespace kavina
