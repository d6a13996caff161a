#include "engine/templates/odt_package.h"

#include "kavina/error.h"
#include "platform/system/file.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/document.h"
#include "toolkit/zip/unpacking.h"
#include "toolkit/zip/zip.h"

#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <set>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

constexpr const char* kMimeTypeEntry = "mimetype";
constexpr const char* kContentEntry = "content.xml";
constexpr const char* kStylesEntry = "styles.xml";
constexpr const char* kTextMimeType = "application/vnd.oasis.opendocument.text";
/// The most that a part which is filled in memory may hold.
constexpr std::uint64_t kFilledPartLimit = std::uint64_t{64} << 20;
/// The most that all the parts may hold together. Every part is unpacked once to see that it is whole, and
/// parts of zeros that take a few kilobytes each would otherwise cost seconds each.
constexpr std::uint64_t kUnpackedLimit = std::uint64_t{256} << 20;
/// The most that a part may hold once it is filled: a value repeated under each of a million placeholders
/// would otherwise take all memory.
constexpr std::uint64_t kFilledOutputLimit = std::uint64_t{256} << 20;

struct Placeholder {
    std::size_t begin; ///< With its brackets.
    std::size_t end;
    CString text; ///< Without them.
};

std::vector<Placeholder> FindPlaceholders(std::string_view xml) {
    constexpr std::size_t kBracket = 2;
    std::vector<Placeholder> found;
    std::size_t stop = 0;
    for (std::size_t begin = 0; (begin = xml.find("[:", stop)) != std::string_view::npos;) {
        stop = std::min(xml.find_first_of(" ]<>\r\n", begin), xml.size());
        while (xml.substr(begin + kBracket).starts_with("[:"))
            begin += kBracket;
        if (stop > begin + kBracket + 1 && xml.substr(stop - 1).starts_with(":]")) {
            const std::string_view text = xml.substr(begin + kBracket, stop - 1 - begin - kBracket);
            found.push_back({begin, stop + 1, CsText::XmlUnescape(CString::FromUtf8(text))});
        }
    }
    return found;
}

/// The values are XML, under their placeholders in lower case. `part` is named when the filled part would
/// pass kFilledOutputLimit.
std::string Fill(std::string_view xml, const std::map<CString, std::string>& values, const CString& part) {
    std::string filled;
    const auto append = [&](std::string_view text) {
        if (filled.size() + text.size() > kFilledOutputLimit)
            throw CsException(
                FormatText(u8"Část %s dokumentu OpenDocument by po vyplnění byla větší než %d MiB.", part,
                           static_cast<int>(kFilledOutputLimit >> 20)));
        filled += text;
    };
    std::size_t copied = 0;
    for (const Placeholder& placeholder : FindPlaceholders(xml)) {
        append(xml.substr(copied, placeholder.begin - copied));
        append(values.at(placeholder.text.Lower()));
        copied = placeholder.end;
    }
    append(xml.substr(copied));
    return filled;
}

CsXml::DocumentPtr ParseXml(const std::string& bytes) {
    CsXml::DocumentPtr document = CsXml::CsXmlDocument::Create();
    document->SetPropertyBool("ProhibitDTD", false);
    document->SetValidateOnParse(false);
    document->LoadFromString(bytes);
    return document;
}

/// Names the part where one is at fault.
[[noreturn]] void RefuseDamaged(const CString& part = {}) {
    const CString text = u8"Soubor není dokument OpenDocument nebo je poškozen.";
    throw CsException(part.IsEmpty() ? text : text + FormatText(u8" Vadná část: %s.", part));
}

void RequirePacked(ZipResult result) {
    if (result != ZipResult::Ok)
        throw CsException(CString(u8"Vyplněný dokument se nepodařilo sestavit.\n") + ZipResultText(result));
}

/// Unpacks the entry piece by piece, taking no more memory than a piece, to see that it is whole.
bool IsWhole(tsZipHandle& zip, int entry) {
    std::string piece(std::size_t{64} << 10, '\0');
    ZipResult result = ZipResult::MoreData;
    while (result == ZipResult::MoreData)
        result = UnzipItemToMemory(zip, entry, piece);
    return result == ZipResult::Ok;
}

/// A name that lies below the package's root as it stands: no root, drive, backslash, empty, "." or ".."
/// part.
bool IsPlainName(const tsZipEntry& entry) {
    const std::string_view name = entry.storedName.View();
    if (name.empty() || entry.name != entry.storedName || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    const std::string_view folders = entry.attributes.folder ? name.substr(0, name.size() - 1) : name;
    for (std::size_t begin = 0; begin <= folders.size();) {
        const std::size_t end = std::min(folders.find('/', begin), folders.size());
        const std::string_view part = folders.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..")
            return false;
        begin = end + 1;
    }
    return true;
}

/// An entry never unpacks to more than its header claims, so the claims bound the work of `IsWhole`.
void RequireBoundedSize(tsZipHandle& zip) {
    std::uint64_t total = 0;
    for (int entry = 0; entry < UnzipGetItemCount(zip); ++entry) {
        total += static_cast<std::uint64_t>(std::max<std::int64_t>(UnzipGetItemSize(zip, entry), 0));
        if (total > kUnpackedLimit)
            throw CsException(FormatText(u8"Šablona je po rozbalení větší než %d MiB; mez přesahuje část %s.",
                                         static_cast<int>(kUnpackedLimit >> 20),
                                         CsText::RemoveControlChars(UnzipGetItemName(zip, entry))));
    }
}

/// Every entry is copied into the output as it stands, so the output would carry on what a reader of it
/// might take for a path out of its folder, a link, or a second part of the same name; and it could hold no
/// more parts than an archive written here may.
void RequireOwnEntries(tsZipHandle& zip) {
    if (const int count = UnzipGetItemCount(zip); count > static_cast<int>(kZipMostEntries))
        throw CsException(FormatText(u8"Šablona má %d částí a vyplněný dokument jich pojme nejvýše %d.",
                                     count, static_cast<int>(kZipMostEntries)));
    std::set<CString> names;
    for (int index = 0; index < UnzipGetItemCount(zip); ++index) {
        tsZipEntry entry;
        if (UnzipGetItem(zip, index, entry) != ZipResult::Ok)
            RefuseDamaged();
        if (!IsPlainName(entry) || entry.attributes.link || !names.insert(entry.name.Lower()).second)
            throw CsException(FormatText(u8"Šablona obsahuje nepřípustnou část %s.",
                                         CsText::RemoveControlChars(entry.storedName)));
    }
}

/// Whether a reference names a part of the package itself: it has no scheme, root, backslash or ".." part,
/// even once its escapes are undone.
bool StaysInPackage(const CString& reference) {
    const std::string path = QUrl::fromPercentEncoding(reference.ToUtf8().c_str()).toStdString();
    if (path.starts_with('/') || path.find('\\') != std::string::npos ||
        path.find(':') < path.find_first_of("/#"))
        return false;
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find_first_of("/#", begin), path.size());
        if (path.compare(begin, end - begin, "..") == 0)
            return false;
        if (end < path.size() && path[end] == '#')
            break;
        begin = end + 1;
    }
    return true;
}

/// LibreOffice reads what a picture, an object or a linked section names as it converts the document, so a
/// reference out of the package would put a file of this computer into the output. A hyperlink is only
/// followed by whoever reads the output.
void RequireOwnReferences(const CsXml::DocumentPtr& document, const CString& part) {
    document->AddSelectionNamespace("xlink", "http://www.w3.org/1999/xlink");
    for (const CsXml::NodePtr& reference : document->SelectNodes("//@xlink:href[local-name(..) != 'a']"))
        if (const CString target = reference->GetText(); !StaysInPackage(target))
            throw CsException(FormatText(u8"Šablona odkazuje v části %s na soubor mimo sebe: %s.", part,
                                         CsText::RemoveControlChars(target)));
}

/// A part of an object in the package that LibreOffice reads as a document of its own.
bool IsObjectDocumentPart(const CString& name) {
    return name.EndsWith(CString("/") + kContentEntry) || name.EndsWith(CString("/") + kStylesEntry);
}

} // namespace

CsOdtPackage::CsOdtPackage(const CString& path) : m_archive(ReadWholeFile(path)) {
    tsZipHandle zip = UnzipOpenMemory(m_archive);
    RequireOwnEntries(zip);
    RequireBoundedSize(zip);
    // Entries are later copied without being unpacked, which would pass their damage on.
    for (int entry = 0; entry < UnzipGetItemCount(zip); ++entry)
        if (!IsWhole(zip, entry))
            RefuseDamaged(UnzipGetItemName(zip, entry));
    if (UnzipFindItemIndex(zip, kContentEntry) < 0)
        RefuseDamaged();

    const auto read = [&](const char* name) {
        const int entry = UnzipFindItemIndex(zip, name);
        if (entry >= 0 && UnzipGetItemSize(zip, entry) > std::int64_t{kFilledPartLimit})
            throw CsException(FormatText(u8"Část %s dokumentu OpenDocument je větší než %d MiB.", name,
                                         static_cast<int>(kFilledPartLimit >> 20)));
        return Part{entry, name, entry < 0 ? "" : UnzipItemToNewBuffer(zip, entry).value_or("")};
    };
    m_mimeType = read(kMimeTypeEntry);
    if (m_mimeType.bytes.empty())
        m_mimeType.bytes = kTextMimeType;
    for (const char* name : {kContentEntry, kStylesEntry}) {
        if (Part part = read(name); part.entry >= 0) {
            RequireOwnReferences(ParseXml(part.bytes), name);
            m_texts.push_back(std::move(part));
        }
    }
    for (int entry = 0; entry < UnzipGetItemCount(zip); ++entry)
        if (const CString name = UnzipGetItemName(zip, entry); IsObjectDocumentPart(name))
            RequireOwnReferences(ParseXml(read(name.ToUtf8().c_str()).bytes), name);
}

std::vector<CString> CsOdtPackage::CollectPlaceholders() const {
    std::vector<CString> texts;
    std::set<CString> seen;
    for (const Part& part : m_texts)
        for (const Placeholder& placeholder : FindPlaceholders(part.bytes))
            if (seen.insert(placeholder.text.Lower()).second)
                texts.push_back(placeholder.text);
    return texts;
}

std::string CsOdtPackage::ReplacePlaceholders(const std::function<CString(const CString&)>& valueOf) const {
    std::map<CString, std::string> values;
    for (const CString& placeholder : CollectPlaceholders())
        values[placeholder.Lower()] =
            CsText::XmlEscape(CsText::RemoveControlChars(valueOf(placeholder))).ToUtf8();

    tsZipHandle source = UnzipOpenMemory(m_archive);
    tsZipHandle target = ZipCreateInMemory();
    RequirePacked(ZipAddMemory(target, m_mimeType.name, m_mimeType.bytes, ZipPacking::Bare));
    for (int entry = 0; entry < UnzipGetItemCount(source); ++entry) {
        if (const auto part = std::ranges::find(m_texts, entry, &Part::entry); part != m_texts.end())
            RequirePacked(ZipAddMemory(target, part->name, Fill(part->bytes, values, part->name)));
        else if (entry != m_mimeType.entry)
            RequirePacked(ZipCopyItem(target, source, entry));
    }
    std::string_view archive;
    RequirePacked(ZipGetMemory(target, archive));
    return std::string(archive);
}

int ReadTemplateVersion(const CString& path) {
    constexpr int kUnreadable = 0;
    constexpr int kUnmarked = 1;
    CString description;
    try {
        const CsXml::DocumentPtr meta = ParseXml(UnzipEntryToMemory(path, "meta.xml").value_or(""));
        meta->AddSelectionNamespace("office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
        meta->AddSelectionNamespace("dc", "http://purl.org/dc/elements/1.1/");
        if (!meta->TryGetString("//office:meta/dc:description", description))
            return kUnmarked;
    } catch (const CsException&) {
        return kUnreadable;
    }
    static const QRegularExpression kMark(u"#ver:([0-9]*)#"_s);
    const QRegularExpressionMatch mark = kMark.match(description.ToQString());
    return mark.hasMatch() ? mark.captured(1).toInt() : kUnmarked;
}

bool IsTemplateVersionChanged(const CString& first, const CString& second) {
    return ReadTemplateVersion(first) != ReadTemplateVersion(second);
}

} // namespace kavina
