#pragma once

#include "kavina/image.h"
#include "kavina/list.h"
#include "kavina/pdf_settings.h"

/// Changes to existing PDF files. Nothing here throws or shows a message, and a file is replaced only by a
/// complete new one. A damaged file is refused rather than repaired, so that no page is lost unnoticed.
namespace kavina {

class CsPdfEditor;

class KAVINA_API CsPdfAttachment {
public:
    CsPdfAttachment() = default;
    CsPdfAttachment(CString name, std::string key) : m_name(std::move(name)), m_key(std::move(key)) {}

    /// It comes from the PDF: do not use it as a path unchecked.
    const CString& GetName() const { return m_name; }
    /// Unique within its document, which the name need not be.
    const std::string& GetInternalName() const { return m_key; }

private:
    CString m_name;
    std::string m_key;
};

enum class PdfCorner { TopRight = 1, TopLeft = 2, BottomRight = 3, BottomLeft = 4 };

/// An icon on the first page. When the document has an annotation of that title, it moves there instead
/// and gets the contents.
struct CsPdfAttachmentAnnot {
    CString Title;
    CString Contents;
    CsGdiplusImage Image;
    bool LinkFile = false; ///< The icon opens the file; otherwise it is a note.
    PdfCorner Corner = PdfCorner::TopLeft;
};

/// One pass of editing: attach any number of files, then `MergePdf` or `Save`.
///
/// A PDF/A file that holds attachments comes to declare part 3. Without `Encrypt`, a protected file keeps
/// its permissions and both its passwords.
class KAVINA_API CsPdfWithAttachment {
public:
    enum class enStatus {
        Ok = 0,
        CannotOpen = 1,
        WrongPassword = 2,
        CannotAttach = 3, ///< No open document, no page, or a file that cannot be read.
        Failed = 4,
        AlreadyInError = 5,
    };

    /// The owner's password also opens protected files; without one, the reader's does.
    CsPdfWithAttachment(const CString& path, const tsPdfEncryptSettings& encryption);
    ~CsPdfWithAttachment();

    enStatus GetStatus() const { return m_status; }
    /// Why the last step that failed did, for the user: what the PDF library found wrong in a file, as it
    /// names it, with the object ("soubor je poškozený: Loop detected in /Pages structure (getAllPages)
    /// (object 3 0)"), or why a file could not be read or written. Empty while every step has succeeded,
    /// and after a wrong password.
    const CString& GetFailure() const { return m_failure; }

    /// A second file of one name replaces the first one's content. With `Encrypt` the file is read by `Save`.
    enStatus AttachFile(const CString& path, std::unique_ptr<CsPdfAttachmentAnnot> annotation = nullptr);
    CsList<CsPdfAttachment> GetAttachments() const;
    bool SaveAttachment(const CsPdfAttachment& attachment, const CString& target) const;

    /// Adds the other file's pages, attachments and form fields, and saves. The result declares PDF/A only
    /// when both files do.
    enStatus MergePdf(const CString& otherPath, bool beforeFirst);
    /// Writes the file and closes it.
    enStatus Save();

private:
    struct PendingFile {
        CString path;
        std::unique_ptr<CsPdfAttachmentAnnot> annotation;
    };

    bool IsOpen() const { return m_status == enStatus::Ok && m_document; }
    void AttachInternal(const PendingFile& file);
    void AttachPending();
    enStatus Attempt(enStatus failure, const auto& action);

    CString m_path;
    tsPdfEncryptSettings m_encryption;
    enStatus m_status = enStatus::CannotOpen;
    CString m_failure;
    std::unique_ptr<CsPdfEditor> m_document;
    std::vector<PendingFile> m_pending;
};

class KAVINA_API CsPdfUtils {
public:
    /// -1 when the file cannot be opened without a password.
    static int GetPageCount(const CString& path);
    /// What the file declares, which is not validated.
    static tsPdfExportSettings::enPdfAVersion GetPdfAVersion(const CString& path,
                                                             const CString& password = {});
    /// The result declares PDF/A only when every file does.
    static bool MergePdfFiles(const std::vector<CString>& paths, const CString& target);
};

enum class PdfEncryptResult { Done = 0, NotAsked = 1, Failed = 2 };

/// An empty target means the source itself.
KAVINA_API PdfEncryptResult EncryptPdfFile(const CString& source, const tsPdfEncryptSettings& settings,
                                           const CString& target = {});

/// Embeds a file, such as an invoice's ISDOC, with an icon at the foot of the first page.
KAVINA_API bool RpAttchFileToPdf(const CString& pdfPath, const CString& attachmentPath,
                                 const CString& password);

} // namespace kavina
