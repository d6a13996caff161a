#pragma once

#include "kavina/error.h"
#include "kavina/pdf_editing.h"
#include "output/pdf/editing/qpdf.h"
#include "output/pdf/encryption.h"

namespace kavina {

class CsGdiplusImage;

/// An object of a file that libqpdf holds: a handle that shares the object, cheap to copy.
using QpdfHandle = QPDFObjectHandle;

class CsPdfPasswordException : public CsException {
public:
    CsPdfPasswordException() : CsException(u8"Soubor PDF je chráněn jiným heslem.") {}
};

/// What becomes of a document's encryption when it is written.
struct PdfProtection {
    enum class Kind { Keep, Remove, Rc4, Aes };

    Kind kind = Kind::Keep;
    PdfEncryption encryption;
};

/// An existing PDF, held in memory to be changed. Every failure throws a std::exception.
class CsPdfEditor {
public:
    /// The password is tried when the file needs one.
    explicit CsPdfEditor(const CString& path, const CString& password = {});

    QPDF& Pdf() { return *m_pdf; }
    std::vector<QPDFPageObjectHelper> GetPages();

    tsPdfExportSettings::enPdfAVersion GetPdfAVersion();
    bool IsPdfA() { return GetPdfAVersion() != tsPdfExportSettings::enPdfAVersion::None; }
    /// These change only the identification, and nothing in a document that is not PDF/A.
    void DeclarePdfAPart3();
    void DeclarePdfALevelB();
    void DropPdfAClaim();

    /// Takes over the pages, bookmarks, form fields and attachments. Attachments of one name all stay. The
    /// PDF/A claim stays only when the other file makes one too.
    void Merge(std::unique_ptr<CsPdfEditor> other, bool beforeFirst);
    /// The file will have the highest PDF version of those merged into it.
    void UseHighestVersion() { m_useHighestVersion = true; }

    /// An image object with the picture's pixels, or `scale` times as many of a vector picture.
    QpdfHandle MakeImage(const CsGdiplusImage& image, int scale = 1);
    /// A form object with its lower left corner at the origin.
    QpdfHandle MakeAppearance(double width, double height, const std::string& content,
                              const QpdfHandle& resources);

    /// Writes the file whole, so a signed one no longer says that it may only be appended to.
    void Write(const CString& path, const PdfProtection& protection = {});

private:
    void Open(const char* password);
    void RefuseDamage();
    std::string ReadXmp();
    void ReplaceInXmp(const CString& from, const CString& to);

    std::string m_bytes;
    std::vector<std::unique_ptr<CsPdfEditor>> m_merged; ///< Their streams are read when this one is written.
    std::unique_ptr<QPDF> m_pdf;
    bool m_useHighestVersion = false;
    bool m_checkedObjects = false; ///< Whether every object of a rebuilt table was found.
};

/// EncryptPdfFile, with its failures thrown as the editor throws them: NotAsked or Done.
PdfEncryptResult EncryptPdfFileOrThrow(const CString& source, const tsPdfEncryptSettings& settings,
                                       const CString& target = {});

/// A text string in Unicode, and back.
QpdfHandle PdfText(const CString& text);
CString TextOf(QpdfHandle string);

std::string DecodeStream(QpdfHandle stream);

/// The value of a key, first set to `empty` unless it is of that type.
QpdfHandle EnsureKey(QpdfHandle dictionary, const std::string& key, QpdfHandle empty);

} // namespace kavina
