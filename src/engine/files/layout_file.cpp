/*
 * Reads and writes the containers around a layout and holds the lock on a designer's file. The
 * path's ending decides between XML and the compound form, and a bare archive is wrapped in a
 * storage so that both binary forms take one route. On reading, the layout and the summary are
 * taken out of the storage, and the remaining streams stay in the document's file state for the
 * next save.
 */
#include "engine/files/layout_file.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/layout_archive.h"
#include "engine/files/layout_xml_form.h"
#include "engine/summary/summary_info.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "toolkit/files/file_info.h"

namespace kavina {
namespace {

constexpr std::string_view kContentsStream = "Contents";

void LoadXmlFile(CsRPdocXML& xml, const CString& path) {
    xml.SetStoring(false);
    if (!xml.LoadFile(path))
        throw CsMalformedLayout(xml.GetLoadError());
}

/// A bare archive counts as the only stream of a compound file.
CsStorage ReadStorage(const CString& path) {
    std::string bytes = ReadWholeFile(path);
    if (IsCompoundFile(bytes))
        return ParseCompoundFile(bytes);
    CsStorage storage;
    storage.SetStream(kContentsStream, std::move(bytes));
    return storage;
}

/// Every layout that this program saves has the summary beside its archive; no bare archive has one.
ArchiveOrigin GetOrigin(const CsStorage& storage) {
    return storage.FindStream(CSummInfo::kStreamName) ? ArchiveOrigin::ThisProgram : ArchiveOrigin::Unknown;
}

/// The defaults when the stream is missing or damaged.
CSummInfo ReadSummary(const CsStorage& storage) {
    CSummInfo summary;
    if (const std::string* stream = storage.FindStream(CSummInfo::kStreamName))
        summary.ReadFromStream(*stream);
    return summary;
}

void ReadCompoundLayout(CRpDoc& document, const CString& path) {
    CsStorage& storage = document.File().storage = ReadStorage(path);
    const std::string* stream = storage.FindStream(kContentsStream);
    if (!stream)
        throw CsCompoundFileException(CsCompoundFileException::Cause::Damaged);
    // A copy, because the stream that the pointer refers to is removed from the storage before the
    // layout is loaded.
    const std::string contents = *stream;
    // This looks for the summary stream, so it has to run before that stream is removed below.
    const ArchiveOrigin origin = GetOrigin(storage);
    document.Summary() = ReadSummary(storage);
    storage.Remove(kContentsStream);
    storage.Remove(CSummInfo::kStreamName);
    // The OLE items of a bare archive lie within it.
    LoadLayout(document, contents, LayoutCarrier::File, storage.storages.empty() ? nullptr : &storage,
               origin);
}

// Opening for appending tests that the file can be written, and TryLock that nobody else holds it.
// Failing either gives an empty result; exceptions other than CsFileException pass through.
std::optional<CsFile> TryLockFile(const CString& path) {
    try {
        if (CsFile file(path, CsFile::Mode::Append); file.TryLock())
            return file;
    } catch (const CsFileException&) {
        // It cannot be written.
    }
    return std::nullopt;
}

} // namespace

bool IsXmlLayoutPath(const CString& path) {
    return path.EndsWith("xml");
}

void ReadLayoutFile(CRpDoc& document, const CString& path) {
    if (!IsXmlLayoutPath(path))
        return ReadCompoundLayout(document, path);
    CsRPdocXML xml;
    LoadXmlFile(xml, path);
    LoadLayoutXml(document, xml);
}

CSummInfo ReadLayoutSummary(const CString& path) {
    if (!IsXmlLayoutPath(path))
        return ReadSummary(ReadStorage(path));
    CsRPdocXML xml;
    LoadXmlFile(xml, path);
    CSummInfo summary;
    // A file without a root element gives the default summary.
    if (const std::vector<XmlElement> roots = xml.GetRpDocNodes(); !roots.empty())
        summary.XmlExchange(xml, roots.front());
    return summary;
}

std::string MakeCompoundLayoutFile(CRpDoc& document) {
    // Works on a copy, so the layout and summary streams, and whatever StoreLayout adds for OLE
    // items, do not end up in the document's own storage.
    CsStorage storage = document.File().storage;
    storage.SetStream(kContentsStream, StoreLayout(document, LayoutCarrier::File, &storage));
    storage.SetStream(CSummInfo::kStreamName, document.Summary().WriteToStream());
    return SerializeCompoundFile(storage);
}

std::string MakeXmlLayoutFile(CRpDoc& document, CsRPdocXML& xml) {
    // Loading an empty text gives the XML object a fresh start before the layout is stored into
    // it.
    if (!xml.LoadXml(""))
        throw CsException(xml.GetLoadError());
    StoreLayoutXml(document, xml);
    return xml.GetFileBytes();
}

void ClaimLayoutFile(CRpDoc& document) {
    CsFileState& file = document.File();
    // The old lock is let go first, so that one held on the same file cannot get in the way of the
    // new attempt.
    file.lock.reset();
    if (document.GetUse() == DocumentUse::Designer)
        file.lock = TryLockFile(file.layoutPath);
    // Without a lock the document is read-only. That covers a designer whose attempt failed and a
    // document of any other use, for which no lock is tried.
    file.readOnly = !file.lock;
}

bool IsClaimedByAnother(const CRpDoc& document, const CString& path) {
    const CsFileState& file = document.File();
    // A missing file is claimed by nobody. The document's own lock is ruled out here, since the
    // attempt below would otherwise take it for someone else's.
    if (!FileExists(path) || (file.lock && IsSameFile(path, file.layoutPath)))
        return false;
    // The lock is tried on a temporary file object, which goes away with this statement and keeps
    // no claim.
    return !CsFile(path).TryLock();
}

} // namespace kavina
