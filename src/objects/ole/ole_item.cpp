/*
 * Wraps the stored data of an OLE item and finds in its streams a picture, a size, a type name and
 * the link flag. SetData is the one way for data to get in: it derives picture and size once and
 * puts them with the data into a new constant Content. Serialize exchanges the item's few numbers,
 * then leaves the data to StoreData or LoadData, which use the archive's storage context if there
 * is one and the archive itself if not.
 */
#include "objects/ole/ole_item.h"

#include "platform/storage/archive.h"
#include "toolkit/archive_version.h"
#include "toolkit/text/format.h"

// The streams that are looked into are those of the published format MS-OLEDS.

namespace kavina {

namespace {

constexpr int kVersion = 0;
constexpr std::uint32_t kRecordVersion = 0x100;

constexpr std::string_view kOleStream = "\1Ole";
constexpr std::string_view kClassStream = "\1CompObj";
constexpr std::string_view kNativeStream = "\1Ole10Native";
constexpr int kMaxPresentations = 10;

std::string StorageName(std::uint32_t number) {
    return FormatText("Embedding %u", number).Bytes();
}

/// The data is another program's, so a stream that is missing or short only tells nothing.
void TryReadStream(const CsStorage& data, std::string_view name, const std::function<void(CArchive&)>& read) {
    const std::string* bytes = data.FindStream(name);
    if (!bytes)
        return;
    // What the callback assigned before the data ran out stays assigned. A presentation that
    // breaks off inside its bitmap, for example, still gives its extent.
    try {
        CArchive stream = CArchive::ForLoading(*bytes);
        read(stream);
    } catch (const CArchiveException&) {
    }
}

void ReadPresentation(CArchive& stream, std::optional<CSize>& extent, CsGdiplusImage& image) {
    constexpr std::uint32_t kStandardFormatMarker = 0xFFFFFFFE;
    constexpr std::uint32_t kDibFormat = 8;
    constexpr std::uint32_t kWindowsMetafileFormat = 3;
    constexpr std::uint32_t kEnhancedMetafileFormat = 14;
    constexpr int kLongestSide = 10'000'000;
    if (stream.ReadDword() < kStandardFormatMarker)
        return;
    const std::uint32_t format = stream.ReadDword();
    // The device's length counts its own four bytes, so 4 means that no device data follows.
    stream.ReadBytes(stream.ReadDword() - sizeof(std::uint32_t)); // The target device.
    stream.ReadBytes(4 * sizeof(std::uint32_t));                  // Aspect, index, advise flags, reserve.
    const CSize size = stream.ReadSize();
    // The first usable size wins, and likewise the first image below, so the two may come from
    // different streams.
    if (!extent && size.cx > 0 && size.cy > 0 && size.cx <= kLongestSide && size.cy <= kLongestSide)
        extent = size;
    if (!image.IsEmpty())
        return;
    if (format == kDibFormat)
        image.LoadFromOleItem(stream.ReadBytes(stream.ReadDwordCount()));
    else if (format == kWindowsMetafileFormat || format == kEnhancedMetafileFormat)
        image.LoadFromMemory(stream.ReadBytes(stream.ReadDwordCount())); // Known by its signature.
}

} // namespace

CItemOle::CItemOle(CsStorage data) {
    SetData(std::move(data));
}

void CItemOle::SetData(CsStorage data) {
    Content content{std::move(data)};
    // Data taken from a file's storage still bears a name such as "Embedding 3", which belongs to
    // that file and not to the item.
    content.data.name.clear();
    for (int index = 0; index < kMaxPresentations; ++index) {
        TryReadStream(content.data, FormatText("\2OlePres%03d", index).View(),
                      [&](CArchive& stream) { ReadPresentation(stream, content.extent, content.image); });
    }
    // A painting program's item presents itself as a metafile, but its own data is a bitmap file.
    TryReadStream(content.data, kNativeStream, [&](CArchive& stream) {
        if (content.image.IsEmpty())
            content.image.LoadFromMemory(stream.ReadBytes(stream.ReadDwordCount()));
    });
    // The former content is replaced, not changed, so copies that still share it keep what they
    // had.
    m_content = std::make_shared<const Content>(std::move(content));
}

CString CItemOle::GetUserType() const {
    constexpr std::size_t kHeaderSize = 28;
    CString name;
    TryReadStream(GetData(), kClassStream, [&](CArchive& stream) {
        stream.ReadBytes(kHeaderSize);
        // The text is cut at its first null, which drops the terminator that the length counts.
        name = stream.ReadBytes(stream.ReadDwordCount()).c_str();
    });
    return name;
}

bool CItemOle::IsLink() const {
    constexpr std::uint32_t kLinkedFlag = 1;
    // Stays 0 when the stream is missing or too short, so the item then counts as embedded.
    std::uint32_t flags = 0;
    TryReadStream(GetData(), kOleStream, [&](CArchive& stream) {
        stream.ReadDword(); // The version.
        flags = stream.ReadDword();
    });
    return (flags & kLinkedFlag) != 0;
}

void CItemOle::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion);
    std::uint32_t recordVersion = kRecordVersion;
    archive.ExchangeDword(recordVersion);
    if (recordVersion != kRecordVersion)
        archive.Fail();

    // A copy still has its source's number.
    const CsStorage* file = archive.GetContext<CsStorage>();
    // The number is settled before it is written, as it also names the storage. If "Embedding 1"
    // and "Embedding 2" are taken, a copy numbered 1 is stored as 3.
    while (archive.IsStoring() && file && file->FindStorage(StorageName(m_number)))
        ++m_number;
    archive.ExchangeDword(m_number);
    archive.ExchangeDword(m_aspect);
    archive.ExchangeWord(m_hasMoniker);
    archive.ExchangeDword(m_drawAspect);
    if (archive.IsStoring())
        StoreData(archive);
    else
        LoadData(archive);
}

void CItemOle::StoreData(CArchive& archive) const {
    if (CsStorage* file = archive.GetContext<CsStorage>()) {
        CsStorage data = GetData();
        data.name = StorageName(m_number);
        file->SetStorage(std::move(data));
        return;
    }
    const std::string bytes = SerializeCompoundFile(GetData());
    archive.WriteDword(bytes.size());
    archive.WriteBytes(bytes);
}

void CItemOle::LoadData(CArchive& archive) {
    CsStorage* file = archive.GetContext<CsStorage>();
    if (!file)
        return SetData(ParseCompoundFile(archive.ReadBytes(archive.ReadDwordCount())));
    const std::string name = StorageName(m_number);
    const CsStorage* data = file->FindStorage(name);
    if (!data)
        throw CsCompoundFileException(CsCompoundFileException::Cause::Damaged);
    SetData(*data);
    // Removed only after SetData has its own copy, since the pointer leads into the file's
    // storage.
    file->Remove(name);
}

} // namespace kavina
