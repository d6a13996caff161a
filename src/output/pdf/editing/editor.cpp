#include "output/pdf/editing/editor.h"

#include "crypto/cipher.h"
#include "kavina/image.h"
#include "output/pdf/editing/attachments.h"
#include "platform/system/file_writer.h"

#include <QImage>
#include <QPainter>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <ranges>

namespace kavina {

namespace {

using PdfAVersion = tsPdfExportSettings::enPdfAVersion;

/// Slips that many producers make and that lose nothing.
constexpr std::string_view kHarmlessWarnings[] = {"object has offset 0", "reported number of objects",
                                                  "duplicated key", "stream keyword", "expected endobj"};

/// What the library says of a form whose fields do not lead to every widget, or lead to what is no field. It
/// takes such a widget as a field of its own and passes over the rest, so nothing is lost: signers that add
/// their field to a page and forget the form are common.
constexpr std::string_view kFormWarnings[] = {"while traversing /AcroForm", "not reachable from /AcroForm"};

/// What the library says while it finds every object again by scanning the file, when the table of where
/// they lie is missing, damaged or wrong.
constexpr std::string_view kTableWarnings[] = {"file is damaged", "xref", "cross-reference"};

bool Mentions(const QPDFExc& warning, std::span<const std::string_view> texts) {
    return std::ranges::any_of(texts, [&](std::string_view text) {
        return warning.getMessageDetail().find(text) != std::string::npos;
    });
}

/// "expected 3 0 obj" where the table says that object lies.
bool IsMisplacedObject(const QPDFExc& warning) {
    const std::string& detail = warning.getMessageDetail();
    return detail.starts_with("expected ") && detail.ends_with(" obj");
}

/// A rebuilt table holds only the objects that the scan found; a reference to any other one would be read as
/// null, and the object it stood for lost without a word.
void RefuseLostObjects(QPDF& pdf) {
    const std::map<QPDFObjGen, QPDFXRefEntry> table = pdf.getXRefTable();
    std::set<QPDFObjGen> seen;
    std::vector<QpdfHandle> pending{pdf.getTrailer()};
    while (!pending.empty()) {
        QpdfHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect()) {
            if (!seen.insert(object.getObjGen()).second)
                continue;
            if (!table.contains(object.getObjGen()))
                throw QPDFExc(qpdf_e_damaged_pdf, "PDF", "object " + object.getObjGen().unparse(' '), 0,
                              "the object is missing from the damaged file");
        }
        if (object.isArray()) {
            std::ranges::copy(object.getArrayAsVector(), std::back_inserter(pending));
        } else if (object.isDictionary() || object.isStream()) {
            QpdfHandle dictionary = object.isStream() ? object.getDict() : object;
            std::ranges::copy(dictionary.getDictAsMap() | std::views::values, std::back_inserter(pending));
        }
    }
}

CString PartMark(int part) {
    return "pdfaid:part='" + std::to_string(part) + "'";
}

std::string ToBytes(const std::shared_ptr<Buffer>& buffer) {
    return {buffer->getBuffer(), buffer->getBuffer() + buffer->getSize()};
}

/// The value of "/P" for revision 3: the permitted bits, and every bit that the standard reserves as set.
int AccessBits(int permissions) {
    constexpr std::uint32_t kReservedSet = 0xFFFFF0C0;
    return static_cast<int>(kReservedSet | static_cast<std::uint32_t>(permissions));
}

/// The library writes revision 3 only with a key of 128 bits, and a key of 40 bits only as revision 2, which
/// has no bits for accessibility, assembly and printing at high quality. A writer takes over the encryption
/// of a file, though, and this one is an empty file encrypted as the exporter encrypts: V 2, R 3, a key of 40
/// bits. Its identifier is new, and becomes the first of the written file, whose keys derive from it.
class CsShortKeyEncryption {
public:
    explicit CsShortKeyEncryption(const PdfEncryption& encryption) {
        constexpr int kKeyBytes = 5;
        constexpr int kVersion = 2;
        constexpr int kRevision = 3;
        constexpr std::size_t kIdentifierBytes = 16;
        const int access = AccessBits(encryption.permissions);
        const std::string identifier = RandomBytes(kIdentifierBytes);
        std::string owner;
        std::string user;
        QPDF::compute_encryption_O_U(encryption.userPassword.c_str(), encryption.ownerPassword.c_str(),
                                     kVersion, kRevision, kKeyBytes, access, true, identifier, owner, user);

        const std::vector<std::string> objects{
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
            "<< /Filter /Standard /V 2 /R 3 /Length 40 /P " + std::to_string(access) + " /O <" +
                QUtil::hex_encode(owner) + "> /U <" + QUtil::hex_encode(user) + "> >>"};
        m_bytes = "%PDF-1.4\n";
        std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const std::string offset = std::to_string(m_bytes.size());
            table += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
            m_bytes += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const std::string start = std::to_string(m_bytes.size());
        m_bytes += table + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
                   " /Root 1 0 R /Encrypt 3 0 R /ID [<" + QUtil::hex_encode(identifier) + "> <" +
                   QUtil::hex_encode(identifier) + ">] >>\nstartxref\n" + start + "\n%%EOF\n";
        m_pdf.processMemoryFile("encryption", m_bytes.data(), m_bytes.size(),
                                encryption.userPassword.c_str());
    }

    QPDF& Pdf() { return m_pdf; }

private:
    std::string m_bytes; ///< The library reads them as long as the file is open.
    QPDF m_pdf;
};

void Protect(QPDFWriter& writer, const PdfProtection& protection) {
    using Kind = PdfProtection::Kind;
    constexpr int kShortKeyBits = 40;
    writer.setPreserveEncryption(protection.kind == Kind::Keep);

    const PdfEncryption& encryption = protection.encryption;
    const char* user = encryption.userPassword.c_str();
    const char* owner = encryption.ownerPassword.c_str();
    const auto may = [&](PdfPermission permission) { return (encryption.permissions & permission) != 0; };
    const qpdf_r3_print_e print = !may(kPdfPrint)             ? qpdf_r3p_none
                                  : may(kPdfPrintHighQuality) ? qpdf_r3p_full
                                                              : qpdf_r3p_low;
    if (protection.kind == Kind::Aes) {
        writer.setR4EncryptionParametersInsecure(user, owner, may(kPdfAccessibility), may(kPdfCopy),
                                                 may(kPdfAssemble), may(kPdfAnnotate), may(kPdfFillForms),
                                                 may(kPdfModify), print, true, true);
    } else if (protection.kind == Kind::Rc4 && encryption.keyBits == kShortKeyBits) {
        CsShortKeyEncryption shortKey(encryption);
        writer.copyEncryptionParameters(shortKey.Pdf());
    } else if (protection.kind == Kind::Rc4) {
        writer.setR3EncryptionParametersInsecure(user, owner, may(kPdfAccessibility), may(kPdfCopy),
                                                 may(kPdfAssemble), may(kPdfAnnotate), may(kPdfFillForms),
                                                 may(kPdfModify), print);
    }
}

/// The library writes a name's other delimiters as "#xx", but a "#" as it stands, so that "/#23Accepted"
/// would be read back as "/#Accepted", which is another name or none at all. It writes a zero byte, which
/// stands for a stray "#" of the file it read, as "#". So while a file is written, a "#" in a name is held as
/// a zero byte and "23". That form has no "#" left, so a direct object that two others share comes to no
/// harm when it is met twice. A library that spells the "#" itself is left alone.
class CsNumberSignsSpelled {
public:
    explicit CsNumberSignsSpelled(QPDF& pdf) : m_pdf(pdf) {
        static const bool kLibrarySpells = QpdfHandle::newName("/#").unparse() != "/#";
        m_active = !kLibrarySpells;
        if (m_active)
            Rename(m_pdf, kSign, kSpelled);
    }
    ~CsNumberSignsSpelled() {
        if (m_active)
            Rename(m_pdf, kSpelled, kSign);
    }
    CsNumberSignsSpelled(const CsNumberSignsSpelled&) = delete;
    CsNumberSignsSpelled& operator=(const CsNumberSignsSpelled&) = delete;

private:
    static constexpr std::string_view kSign = "#";
    static constexpr std::string_view kSpelled{"\0"
                                               "23",
                                               3};

    struct Change {
        std::string_view from;
        std::string_view to;

        bool Applies(const std::string& name) const { return name.find(from) != std::string::npos; }
        std::string operator()(std::string name) const {
            for (std::size_t at = 0; (at = name.find(from, at)) != std::string::npos; at += to.size())
                name.replace(at, from.size(), to);
            return name;
        }
    };

    static void Rename(QPDF& pdf, std::string_view from, std::string_view to) {
        const Change change{from, to};
        for (const QpdfHandle& object : pdf.getAllObjects())
            RenameIn(object, change);
        RenameIn(pdf.getTrailer(), change);
    }

    static bool IsRenamed(QpdfHandle item, const Change& change) {
        return !item.isIndirect() && item.isName() && change.Applies(item.getName());
    }

    /// The direct objects within `object`; an indirect one in it has its own turn.
    static void RenameIn(QpdfHandle object, const Change& change) {
        if (object.isStream())
            object = object.getDict();
        if (object.isArray()) {
            for (int i = 0; i < object.getArrayNItems(); ++i) {
                if (QpdfHandle item = object.getArrayItem(i); IsRenamed(item, change))
                    object.setArrayItem(i, QpdfHandle::newName(change(item.getName())));
                else if (!item.isIndirect())
                    RenameIn(item, change);
            }
        } else if (object.isDictionary()) {
            for (auto [key, value] : object.getDictAsMap()) {
                const bool renamed = IsRenamed(value, change);
                const QpdfHandle item = renamed ? QpdfHandle::newName(change(value.getName())) : value;
                if (!renamed && !item.isIndirect())
                    RenameIn(item, change);
                if (change.Applies(key)) {
                    object.removeKey(key);
                    object.replaceKey(change(key), item);
                } else if (renamed) {
                    object.replaceKey(key, item);
                }
            }
        }
    }

    QPDF& m_pdf;
    bool m_active = false;
};

QpdfHandle MakeSamples(QPDF& pdf, const QImage& pixels, const char* colorSpace) {
    std::string samples;
    for (int y = 0; y < pixels.height(); ++y)
        samples.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                       pixels.width() * pixels.depth() / 8);
    QpdfHandle image = pdf.newStream(samples);
    image.replaceDict(QpdfHandle::parse("<< /Type /XObject /Subtype /Image /BitsPerComponent 8 >>"));
    image.getDict().replaceKey("/ColorSpace", QpdfHandle::newName(colorSpace));
    image.getDict().replaceKey("/Width", QpdfHandle::newInteger(pixels.width()));
    image.getDict().replaceKey("/Height", QpdfHandle::newInteger(pixels.height()));
    return image;
}

/// With their fields, and in the same order. It takes those of all pages at once: page by page, a field that
/// spans pages would be copied for each of them, under a new name.
std::vector<QpdfHandle> CopyAnnotations(const std::vector<QpdfHandle>& annotations,
                                        QPDFAcroFormDocumentHelper& from, QPDFAcroFormDocumentHelper& to) {
    const QpdfHandle list = from.getQPDF().makeIndirectObject(QpdfHandle::newArray(annotations));
    if (!from.hasAcroForm())
        return to.getQPDF().copyForeignObject(list).getArrayAsVector();

    std::vector<QpdfHandle> copies;
    std::vector<QpdfHandle> fields;
    std::set<QPDFObjGen> sourceFields;
    to.transformAnnotations(list, copies, fields, sourceFields, {}, &from.getQPDF(), &from);
    to.addAndRenameFormFields(fields);
    return copies;
}

/// A named destination means another place in the file that it is merged into, so each one becomes the page
/// and position that it names.
void ResolveNamedDestinations(std::vector<QPDFOutlineObjectHelper> items) {
    for (QPDFOutlineObjectHelper& item : items) {
        QpdfHandle dictionary = item.getObjectHandle();
        if (QpdfHandle destination = item.getDest(); destination.isArray()) {
            dictionary.replaceKey("/Dest", destination);
            if (dictionary.getKey("/A").isDictionary() &&
                dictionary.getKey("/A").getKey("/S").isNameAndEquals("/GoTo"))
                dictionary.removeKey("/A");
        }
        ResolveNamedDestinations(item.getKids());
    }
}

/// A widget that no field of the form leads to is a field of its own; it joins the form's fields.
void ListEveryField(QPDFAcroFormDocumentHelper& form) {
    if (!form.hasAcroForm())
        return;
    std::set<QPDFObjGen> listed;
    QpdfHandle fields =
        EnsureKey(form.getQPDF().getRoot().getKey("/AcroForm"), "/Fields", QpdfHandle::newArray());
    for (const QpdfHandle& field : fields.getArrayAsVector())
        listed.insert(field.getObjGen());
    for (QPDFFormFieldObjectHelper& field : form.getFormFields()) {
        QpdfHandle top = field.getTopLevelField().getObjectHandle();
        if (top.isIndirect() && listed.insert(top.getObjGen()).second)
            fields.appendItem(top);
    }
    form.invalidateCache();
}

constexpr int kSignaturesExist = 1;
constexpr int kAppendOnly = 2;

int SignatureFlagsOf(QPDF& pdf) {
    QpdfHandle flags = pdf.getRoot().getKey("/AcroForm").getKey("/SigFlags");
    return flags.isInteger() ? flags.getIntValueAsInt() : 0;
}

void SetSignatureFlags(QPDF& pdf, int flags) {
    QpdfHandle form = pdf.getRoot().getKey("/AcroForm");
    if (!form.isDictionary())
        return;
    if ((flags & kSignaturesExist) != 0)
        form.replaceKey("/SigFlags", QpdfHandle::newInteger(flags));
    else
        form.removeKey("/SigFlags");
}

/// The form holds the signatures of both files.
void MergeSignatureFlags(QPDF& to, QPDF& from) {
    SetSignatureFlags(to, SignatureFlagsOf(to) | SignatureFlagsOf(from));
}

/// A file is written whole, not appended to, so what was signed changes and no signature holds after it:
/// one that asked to be only appended to no longer can be. The signed fields stay as they were, and the form
/// says that it holds signatures, but no longer that it may only be appended to.
void DropAppendOnly(QPDF& pdf) {
    if (const int flags = SignatureFlagsOf(pdf); (flags & kAppendOnly) != 0)
        SetSignatureFlags(pdf, flags & ~kAppendOnly);
}

int CountOf(QpdfHandle outlines) {
    return outlines.getKey("/Count").isInteger() ? outlines.getKey("/Count").getIntValueAsInt() : 0;
}

/// After the pages, so that the bookmarks lead to their copies.
void MergeOutlines(QPDF& to, QPDF& from, bool beforeFirst) {
    QpdfHandle theirs = from.getRoot().getKey("/Outlines");
    if (!theirs.isIndirect() || !theirs.getKey("/First").isDictionary() ||
        !theirs.getKey("/Last").isDictionary())
        return;
    QPDFOutlineDocumentHelper outlines(from);
    ResolveNamedDestinations(outlines.getTopLevelOutlines());
    QpdfHandle copy = to.copyForeignObject(theirs);

    QpdfHandle ours = to.getRoot().getKey("/Outlines");
    if (!ours.isIndirect() || !ours.isDictionary()) {
        ours = to.makeIndirectObject(QpdfHandle::parse("<< /Type /Outlines >>"));
        to.getRoot().replaceKey("/Outlines", ours);
    }
    std::set<QPDFObjGen> seen;
    for (QpdfHandle item = copy.getKey("/First"); item.isDictionary() && seen.insert(item.getObjGen()).second;
         item = item.getKey("/Next"))
        item.replaceKey("/Parent", ours);
    if (!ours.getKey("/First").isDictionary() || !ours.getKey("/Last").isDictionary()) {
        ours.replaceKey("/First", copy.getKey("/First"));
        ours.replaceKey("/Last", copy.getKey("/Last"));
    } else {
        QpdfHandle before = beforeFirst ? copy.getKey("/Last") : ours.getKey("/Last");
        QpdfHandle after = beforeFirst ? ours.getKey("/First") : copy.getKey("/First");
        before.replaceKey("/Next", after);
        after.replaceKey("/Prev", before);
        ours.replaceKey(beforeFirst ? "/First" : "/Last", copy.getKey(beforeFirst ? "/First" : "/Last"));
    }
    ours.replaceKey("/Count", QpdfHandle::newInteger(std::abs(CountOf(ours)) + std::abs(CountOf(copy))));
}

} // namespace

QpdfHandle PdfText(const CString& text) {
    return QpdfHandle::newUnicodeString(text.ToUtf8());
}

CString TextOf(QpdfHandle string) {
    return string.isString() ? CString::FromUtf8(string.getUTF8Value()) : CString();
}

std::string DecodeStream(QpdfHandle stream) {
    return ToBytes(stream.getStreamData(qpdf_dl_specialized));
}

QpdfHandle EnsureKey(QpdfHandle dictionary, const std::string& key, QpdfHandle empty) {
    if (dictionary.getKey(key).getTypeCode() != empty.getTypeCode())
        dictionary.replaceKey(key, empty);
    return dictionary.getKey(key);
}

CsPdfEditor::CsPdfEditor(const CString& path, const CString& password) : m_bytes(ReadWholeFile(path)) {
    try {
        Open("");
    } catch (const CsPdfPasswordException&) {
        Open(password.CStr());
    }
    GetPages();
    RefuseDamage();
}

void CsPdfEditor::Open(const char* password) try {
    m_pdf = std::make_unique<QPDF>();
    m_pdf->setSuppressWarnings(true);
    m_pdf->processMemoryFile("PDF", m_bytes.data(), m_bytes.size(), password);
} catch (const QPDFExc& error) {
    if (error.getErrorCode() == qpdf_e_password)
        throw CsPdfPasswordException();
    throw;
}

/// The library reads an object that it cannot parse as null, and only warns. A file whose table of objects is
/// damaged opens when every object that it refers to is still found in it.
void CsPdfEditor::RefuseDamage() {
    bool rebuilt = false;
    for (const QPDFExc& warning : m_pdf->getWarnings()) {
        if (warning.getErrorCode() != qpdf_e_damaged_pdf || Mentions(warning, kHarmlessWarnings) ||
            Mentions(warning, kFormWarnings))
            continue;
        if (!Mentions(warning, kTableWarnings) && !IsMisplacedObject(warning))
            throw QPDFExc(warning);
        rebuilt = true;
    }
    if (rebuilt && !m_checkedObjects) {
        RefuseLostObjects(*m_pdf);
        m_checkedObjects = true;
    }
    for (const auto& other : m_merged)
        other->RefuseDamage();
}

std::vector<QPDFPageObjectHelper> CsPdfEditor::GetPages() {
    return QPDFPageDocumentHelper(*m_pdf).getAllPages();
}

std::string CsPdfEditor::ReadXmp() {
    QpdfHandle metadata = m_pdf->getRoot().getKey("/Metadata");
    return metadata.isStream() ? DecodeStream(metadata) : std::string();
}

PdfAVersion CsPdfEditor::GetPdfAVersion() {
    constexpr int kParts = 3;
    const CString xmp = ReadXmp();
    for (int part = kParts; part > 0; --part) {
        if (xmp.Contains(PartMark(part)))
            return PdfAVersion{xmp.Contains("pdfaid:conformance='A'") ? part + kParts : part};
    }
    return PdfAVersion::None;
}

void CsPdfEditor::ReplaceInXmp(const CString& from, const CString& to) {
    if (CString xmp = ReadXmp(); IsPdfA() && xmp.Replace(from, to) > 0)
        m_pdf->getRoot()
            .getKey("/Metadata")
            .replaceStreamData(xmp.Bytes(), QpdfHandle::newNull(), QpdfHandle::newNull());
}

void CsPdfEditor::DeclarePdfAPart3() {
    for (const int part : {1, 2})
        ReplaceInXmp(PartMark(part), PartMark(3));
}

void CsPdfEditor::DeclarePdfALevelB() {
    ReplaceInXmp("pdfaid:conformance='A'", "pdfaid:conformance='B'");
}

void CsPdfEditor::DropPdfAClaim() {
    if (IsPdfA())
        m_pdf->getRoot().removeKey("/Metadata");
}

void CsPdfEditor::Merge(std::unique_ptr<CsPdfEditor> other, bool beforeFirst) {
    CsPdfEditor& source = *m_merged.emplace_back(std::move(other));
    // Pages that were not made for an archive may break every rule of one.
    if (!source.IsPdfA())
        DropPdfAClaim();
    QPDFPageDocumentHelper pages(*m_pdf);
    QPDFAcroFormDocumentHelper form(*m_pdf);
    QPDFAcroFormDocumentHelper sourceForm(source.Pdf());
    const std::vector<QPDFPageObjectHelper> own = pages.getAllPages();
    ListEveryField(form);

    // The annotations follow once every page is there: a reference to a page not yet copied becomes null.
    std::vector<QpdfHandle> annotations;
    std::vector<QpdfHandle> pageOfAnnotation;
    const std::vector<QPDFPageObjectHelper> added = source.GetPages();
    for (const QPDFPageObjectHelper& given : added) {
        QPDFPageObjectHelper page = given;
        for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations())
            annotations.push_back(annotation.getObjectHandle());
        page.getObjectHandle().removeKey("/Annots");
        if (beforeFirst && !own.empty())
            pages.addPageAt(page, true, own.front());
        else
            pages.addPage(page, false);
        pageOfAnnotation.resize(annotations.size(), m_pdf->copyForeignObject(page.getObjectHandle()));
    }
    // The library only warns of a page that it could not put into the tree, such as one of a catalogue
    // without its tree of pages: the pages are counted again from the tree itself.
    m_pdf->updateAllPagesCache();
    if (pages.getAllPages().size() != own.size() + added.size())
        throw CsException(u8"soubor je poškozený: jeho strom stran (/Pages) nové strany nepřijal");
    const std::vector<QpdfHandle> copies = CopyAnnotations(annotations, sourceForm, form);
    for (std::size_t i = 0; i < pageOfAnnotation.size(); ++i)
        EnsureKey(pageOfAnnotation[i], "/Annots", QpdfHandle::newArray()).appendItem(copies.at(i));
    MergeSignatureFlags(*m_pdf, source.Pdf());
    MergeOutlines(*m_pdf, source.Pdf(), beforeFirst);

    CopyAttachments(source, *this);
    if (!ListAttachments(*this).IsEmpty())
        DeclarePdfAPart3();
}

QpdfHandle CsPdfEditor::MakeImage(const CsGdiplusImage& image, int scale) {
    QImage pixels(scale * image.GetWidth(), scale * image.GetHeight(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
        QPainter painter(&pixels);
        CsGdiplusImage stretched = image;
        stretched.SetFitMode(FitMode::Stretch);
        stretched.DrawToGraphics(painter, {0, 0, pixels.width(), pixels.height()});
    }

    QpdfHandle object = MakeSamples(
        *m_pdf, pixels.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB888),
        "/DeviceRGB");
    const QImage alpha = pixels.convertToFormat(QImage::Format_Alpha8);
    QImage opaque = alpha;
    opaque.fill(Qt::black);
    if (alpha != opaque)
        object.getDict().replaceKey("/SMask", MakeSamples(*m_pdf, alpha, "/DeviceGray"));
    return object;
}

QpdfHandle CsPdfEditor::MakeAppearance(double width, double height, const std::string& content,
                                       const QpdfHandle& resources) {
    QpdfHandle form = m_pdf->newStream(content);
    form.replaceDict(QpdfHandle::parse("<< /Type /XObject /Subtype /Form >>"));
    form.getDict().replaceKey("/BBox", QpdfHandle::newArray(QpdfHandle::Rectangle(0, 0, width, height)));
    form.getDict().replaceKey("/Resources", resources);
    return form;
}

void CsPdfEditor::Write(const CString& path, const PdfProtection& protection) {
    DropAppendOnly(*m_pdf);
    QPDFWriter writer(*m_pdf);
    writer.setOutputMemory();
    writer.setDecodeLevel(qpdf_dl_none);
    if (IsPdfA()) {
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.setNewlineBeforeEndstream(true);
    }
    if (m_useHighestVersion) {
        for (const auto& other : m_merged)
            writer.setMinimumPDFVersion(other->Pdf().getVersionAsPDFVersion());
    }
    Protect(writer, protection);
    {
        const CsNumberSignsSpelled spelled(*m_pdf);
        writer.write();
    }
    RefuseDamage();
    WriteWholeFile(path, ToBytes(writer.getBufferSharedPointer()));
}

} // namespace kavina
