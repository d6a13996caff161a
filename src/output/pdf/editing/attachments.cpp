/*
 * Lists, reads, embeds and copies the files attached to a PDF. Each file sits in the document's
 * table of embedded files under an internal key, while its specification holds the name that users
 * see; the two can differ, so `FreeKey` guards the keys and `FindByName` searches the names.
 * `EmbedFile` and `CopyAttachments` also enter files in the catalog's `/AF` array. The
 * specification that `EmbedFile` returns is what an icon's annotation links to.
 */
#include "output/pdf/editing/attachments.h"

#include "platform/system/file.h"
#include "platform/system/file_status.h"
#include "platform/system/native_path.h"
#include "toolkit/files/mime_type.h"
#include "toolkit/files/paths.h"

#include <QDateTime>
#include <QString>

#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>

namespace kavina {

namespace {

using Specification = QPDFFileSpecObjectHelper;

std::string FreeKey(QPDFEmbeddedFileDocumentHelper& files, const std::string& wanted) {
    std::string key = wanted;
    // With "a.pdf" and "a.pdf (2)" taken, the result is "a.pdf (3)".
    for (int number = 2; files.getEmbeddedFile(key); ++number)
        key = wanted + " (" + std::to_string(number) + ")";
    return key;
}

std::shared_ptr<Specification> FindByName(QPDFEmbeddedFileDocumentHelper& files, const std::string& name) {
    for (const auto& [key, file] : files.getEmbeddedFiles()) {
        // Names need not be unique; the first match in key order is taken.
        if (file->getFilename() == name)
            return file;
    }
    return nullptr;
}

/// Lists a file among those that belong to the document.
void Associate(QPDF& pdf, const QpdfHandle& file) {
    QpdfHandle associated = EnsureKey(pdf.getRoot(), "/AF", QpdfHandle::newArray());
    // Compares object identity and not content, so embedding a replaced file again does not list
    // it twice.
    for (const QpdfHandle& listed : associated.aitems()) {
        if (listed.isSameObjectAs(file))
            return;
    }
    associated.appendItem(file);
}

QpdfHandle CopyForeign(QPDF& source, const QpdfHandle& object, QPDF& target) {
    // qpdf copies only indirect objects from another document, so a direct one is first made
    // indirect in the source.
    return target.copyForeignObject(object.isIndirect() ? object : source.makeIndirectObject(object));
}

QpdfHandle MakeFileStream(QPDF& pdf, const CString& path) {
    auto stream = QPDFEFStreamObjectHelper::createEFStream(pdf, ReadWholeFile(path));
    // Readers of electronic invoices look for this type.
    const bool isXml = FileExtensionIs(path, "xml") || FileExtensionIs(path, "isdoc");
    stream.setSubtype(isXml ? "text/xml" : GetFileMimeType(path).Bytes());
    // Written in UTC, as the closing Z says: 86400 seconds become "D:19700102000000Z". When the
    // time cannot be read, the date is left out.
    if (const std::optional<FileTime> changed = GetFileLastWriteTime(path)) {
        const auto seconds = std::chrono::floor<std::chrono::seconds>(changed->time_since_epoch()).count();
        stream.setModDate(
            "D:" + QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(u"yyyyMMddHHmmss").toStdString() +
            "Z");
    }
    return stream.getObjectHandle();
}

} // namespace

CsList<CsPdfAttachment> ListAttachments(CsPdfEditor& document) {
    CsList<CsPdfAttachment> attachments;
    for (const auto& [key, file] : QPDFEmbeddedFileDocumentHelper(document.Pdf()).getEmbeddedFiles())
        attachments.Add({CString::FromUtf8(file->getFilename()), key});
    return attachments;
}

std::string ReadAttachment(CsPdfEditor& document, const CsPdfAttachment& attachment) {
    QPDFEmbeddedFileDocumentHelper files(document.Pdf());
    // The key is tried first because it is unique, while two attachments may share a name.
    std::shared_ptr<Specification> file = files.getEmbeddedFile(attachment.GetInternalName());
    if (!file)
        file = FindByName(files, attachment.GetName().ToUtf8());
    if (!file)
        throw std::out_of_range("no such attachment");
    return DecodeStream(file->getEmbeddedFileStream());
}

QpdfHandle EmbedFile(CsPdfEditor& document, const CString& path) {
    // Tested before anything is changed; the icons need a first page to stand on.
    if (document.GetPages().empty())
        throw std::out_of_range("a document without pages");
    QPDF& pdf = document.Pdf();
    const QpdfHandle stream = MakeFileStream(pdf, path);
    const std::string name = PathForDisplay(GetFileNameOfPath(path, true)).toStdString();

    // An attachment that is replaced keeps its specification, so that its icons open the new content.
    QPDFEmbeddedFileDocumentHelper files(pdf);
    std::shared_ptr<Specification> file = FindByName(files, name);
    if (file) {
        // `/F` and `/UF` get the same stream, so a reader finds the new content whichever of the
        // two it uses.
        file->getObjectHandle().replaceKey("/EF",
                                           QpdfHandle::newDictionary({{"/F", stream}, {"/UF", stream}}));
    } else {
        file = std::make_shared<Specification>(Specification::createFileSpec(pdf, name, stream));
        files.replaceEmbeddedFile(FreeKey(files, name), *file);
    }
    QpdfHandle specification = file->getObjectHandle();
    // PDF/A-3 wants a relationship on an embedded file and an entry in `/AF`, so these steps
    // belong with the declaration below.
    EnsureKey(specification, "/AFRelationship", QpdfHandle::newName("/Alternative"));
    Associate(pdf, specification);
    document.DeclarePdfAPart3();
    return specification;
}

void CopyAttachments(CsPdfEditor& source, CsPdfEditor& target) {
    QPDFEmbeddedFileDocumentHelper files(target.Pdf());
    // A key that the target already uses gets a number instead of replacing the target's file. The
    // name in the specification is unchanged, so two attachments may then show the same name.
    for (const auto& [key, file] : QPDFEmbeddedFileDocumentHelper(source.Pdf()).getEmbeddedFiles())
        files.replaceEmbeddedFile(FreeKey(files, key),
                                  CopyForeign(source.Pdf(), file->getObjectHandle(), target.Pdf()));
    // qpdf remembers what it has copied from a source, so an indirect specification copied above
    // gives the same target object here, and `/AF` refers to that attachment and not to a second
    // copy.
    for (const QpdfHandle& file :
         EnsureKey(source.Pdf().getRoot(), "/AF", QpdfHandle::newArray()).getArrayAsVector())
        Associate(target.Pdf(), CopyForeign(source.Pdf(), file, target.Pdf()));
}

} // namespace kavina
