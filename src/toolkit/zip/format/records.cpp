/*
 * Converts zip headers, descriptors, end records and times between structs and their little-endian
 * bytes. Encoders join the output of Pack, where the argument types fix each field's width.
 * Decoders move a string_view forward with Take, so their reads must follow the stored order, and
 * a read past the end throws Corrupt. Local and central headers share a run of fields that
 * PackSharedFields writes and TakeSharedFields reads, so those two must change together.
 */
#include "toolkit/zip/format/records.h"

#include "toolkit/zip/result.h"

#include <ctime>
#include <limits>

namespace chrono = std::chrono;

namespace kavina::zip {

namespace {

constexpr std::string_view kLocalSignature = "PK\3\4";
constexpr std::string_view kCentralSignature = "PK\1\2";
constexpr std::string_view kDescriptorSignature = "PK\7\10";
constexpr std::string_view kEndSignature = "PK\5\6";
constexpr std::string_view kZip64EndSignature = "PK\6\6";
/// The Zip64 end record with its locator.
constexpr std::size_t kZip64EndSize = 56 + 20;

constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kTimestampField = 0x5455;
constexpr std::uint8_t kAllThreeTimes = 7;
constexpr int kDosEpochYear = 1980;
constexpr int kTmEpochYear = 1900;

// Writes each number low byte first, in as many bytes as its type has, so a changed argument type
// shifts all that follows. The 16-bit 0x5455 becomes the bytes 55 54.
template <std::unsigned_integral... T>
std::string Pack(T... numbers) {
    std::string bytes;
    const auto append = [&bytes](std::uint64_t number, std::size_t size) {
        for (std::size_t index = 0; index < size; ++index)
            bytes += static_cast<char>(number >> (8 * index));
    };
    (append(numbers, sizeof(T)), ...);
    return bytes;
}

std::string_view Take(std::string_view& bytes, std::size_t count) {
    ZipRequire(count <= bytes.size(), ZipResult::Corrupt);
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(count);
    return taken;
}

// Goes from the last byte to the first, so that the first ends up lowest: the bytes 34 12 give
// 0x12 and then 0x1234.
template <std::unsigned_integral T>
T Take(std::string_view& bytes) {
    T number = 0;
    for (const unsigned char byte : Take(bytes, sizeof(T)) | std::views::reverse)
        number = static_cast<T>(number << 8 | byte);
    return number;
}

void TakeSignature(std::string_view& bytes, std::string_view signature) {
    ZipRequire(Take(bytes, signature.size()) == signature, ZipResult::Corrupt);
}

std::uint16_t Length(const std::string& text) {
    return static_cast<std::uint16_t>(text.size());
}

std::string PackSharedFields(const Header& header) {
    return Pack(header.versionNeeded, header.flags, static_cast<std::uint16_t>(header.method),
                header.dosDateTime, header.crc, header.compressedSize, header.size, Length(header.name),
                Length(header.extra));
}

struct TextLengths {
    std::size_t name;
    std::size_t extra;
};

TextLengths TakeSharedFields(std::string_view& bytes, Header& header) {
    header.versionNeeded = Take<std::uint16_t>(bytes);
    header.flags = Take<std::uint16_t>(bytes);
    header.method = static_cast<Method>(Take<std::uint16_t>(bytes));
    header.dosDateTime = Take<std::uint32_t>(bytes);
    header.crc = Take<std::uint32_t>(bytes);
    header.compressedSize = Take<std::uint32_t>(bytes);
    header.size = Take<std::uint32_t>(bytes);
    // Braced initializers run from left to right, so the name's length is read before that of the
    // extra field, as they are stored.
    return {Take<std::uint16_t>(bytes), Take<std::uint16_t>(bytes)};
}

// Steps over id, size and data until the id matches. A size that runs past the end is cut to what
// is left, and fewer than four remaining bytes end the search, so a damaged extra field gives
// short data or none, not an exception.
std::optional<std::string_view> FindExtraField(std::string_view extra, std::uint16_t wanted) {
    while (extra.size() >= 2 * sizeof(std::uint16_t)) {
        const auto id = Take<std::uint16_t>(extra);
        const std::size_t size = Take<std::uint16_t>(extra);
        const std::string_view data = Take(extra, std::min(size, extra.size()));
        if (id == wanted)
            return data;
    }
    return std::nullopt;
}

std::time_t ToUnixTime(FileTime time) {
    return chrono::floor<chrono::seconds>(time).time_since_epoch().count();
}

// The flag byte names all three times even when only the last write follows, as in the central
// header; the size shows how many are there. One time makes 5 bytes of data, three make 13.
std::string EncodeTimestampField(std::initializer_list<FileTime> times) {
    std::string data = Pack(kAllThreeTimes);
    for (const FileTime time : times)
        data += Pack(static_cast<std::uint32_t>(ToUnixTime(time)));
    return Pack(kTimestampField, Length(data)) + data;
}

FileTime FromDosDateTime(std::uint32_t dos) {
    const auto bits = [dos](int first, int count) {
        return static_cast<int>(dos >> first & ((1U << count) - 1));
    };
    std::tm local{};
    // A tm counts years from 1900 and months from 0: a stored year of 44 becomes 44 + 1980 - 1900
    // = 124, and a stored month of 3 becomes 2.
    local.tm_year = bits(25, 7) + kDosEpochYear - kTmEpochYear;
    local.tm_mon = bits(21, 4) - 1;
    local.tm_mday = bits(16, 5);
    local.tm_hour = bits(11, 5);
    local.tm_min = bits(5, 6);
    local.tm_sec = bits(0, 5) * 2;
    // A negative value lets mktime work out whether daylight saving time applied.
    local.tm_isdst = -1;
    return chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace

std::string EncodeLocalHeader(const Header& header) {
    return std::string(kLocalSignature) + PackSharedFields(header) + header.name + header.extra;
}

std::string EncodeCentralHeader(const CentralHeader& header) {
    constexpr std::uint16_t kDisk = 0;
    return std::string(kCentralSignature) + Pack(header.versionMadeBy) + PackSharedFields(header) +
           Pack(Length(header.comment), kDisk, header.internalAttributes, header.externalAttributes,
                header.localOffset) +
           header.name + header.extra + header.comment;
}

std::string EncodeDescriptor(const Header& final, const Header& local) {
    const std::string sizes = FindExtraField(local.extra, kZip64Field)
                                  ? Pack(std::uint64_t{final.compressedSize}, std::uint64_t{final.size})
                                  : Pack(final.compressedSize, final.size);
    return std::string(kDescriptorSignature) + Pack(final.crc) + sizes;
}

std::string EncodeEndRecord(const EndRecord& record) {
    constexpr std::uint16_t kDisk = 0;
    constexpr std::uint16_t kCommentLength = 0;
    return std::string(kEndSignature) + Pack(kDisk, kDisk, record.entryCount, record.entryCount,
                                             record.directorySize, record.directoryOffset, kCommentLength);
}

std::size_t LocalHeaderLength(std::string_view fixedPart) {
    Header header;
    TakeSignature(fixedPart, kLocalSignature);
    const TextLengths lengths = TakeSharedFields(fixedPart, header);
    return kLocalFixedSize + lengths.name + lengths.extra;
}

Header DecodeLocalHeader(std::string_view bytes) {
    Header header;
    TakeSignature(bytes, kLocalSignature);
    const TextLengths lengths = TakeSharedFields(bytes, header);
    header.name = Take(bytes, lengths.name);
    header.extra = Take(bytes, lengths.extra);
    return header;
}

CentralHeader DecodeCentralHeader(std::string_view& directory) {
    CentralHeader header;
    TakeSignature(directory, kCentralSignature);
    header.versionMadeBy = Take<std::uint16_t>(directory);
    const TextLengths lengths = TakeSharedFields(directory, header);
    const auto commentLength = Take<std::uint16_t>(directory);
    Take<std::uint16_t>(directory); // The disk.
    header.internalAttributes = Take<std::uint16_t>(directory);
    header.externalAttributes = Take<std::uint32_t>(directory);
    header.localOffset = Take<std::uint32_t>(directory);
    header.name = Take(directory, lengths.name);
    header.extra = Take(directory, lengths.extra);
    header.comment = Take(directory, commentLength);
    return header;
}

FoundEndRecord FindEndRecord(std::string_view tail) {
    const std::size_t position = tail.rfind(kEndSignature);
    ZipRequire(position != std::string_view::npos, ZipResult::Corrupt);
    std::string_view bytes = tail.substr(position + kEndSignature.size());
    // Two 16-bit disk numbers in one read, so that a single comparison with zero covers both.
    const auto diskNumbers = Take<std::uint32_t>(bytes);
    const auto entriesOnDisk = Take<std::uint16_t>(bytes);
    FoundEndRecord record{
        {Take<std::uint16_t>(bytes), Take<std::uint32_t>(bytes), Take<std::uint32_t>(bytes)}, position};
    Take<std::uint16_t>(bytes); // The comment's length.
    ZipRequire(diskNumbers == 0 && entriesOnDisk == record.entryCount, ZipResult::Corrupt);

    // Info-ZIP adds Zip64 end records to whatever it packs from a pipe, however small, and to an archive of
    // more entries than the end record can count.
    record.allEntries = record.entryCount;
    // The Zip64 end record and its locator stand right before the end record, and the directory
    // ends before them. With an end record at 1000, a signature at 1000 - 76 = 924 moves
    // directoryEnd there.
    if (position >= kZip64EndSize && tail.substr(position - kZip64EndSize).starts_with(kZip64EndSignature)) {
        record.directoryEnd -= kZip64EndSize;
        constexpr std::size_t kEntriesOffset = 32;
        std::string_view zip64 = tail.substr(position - kZip64EndSize + kEntriesOffset);
        // A count of 65535 stands for one that may not fit, so only then does the 64-bit count
        // replace it.
        if (record.entryCount == std::numeric_limits<std::uint16_t>::max())
            record.allEntries = Take<std::uint64_t>(zip64);
    }
    return record;
}

std::uint32_t ToDosDateTime(FileTime time) {
    using namespace chrono;
    // The year has seven bits, so it reaches from 1980 to 1980 + 127 = 2107. Times outside are
    // clamped, as they would spill into other bits.
    constexpr sys_seconds kFirst = sys_days(year(kDosEpochYear) / 1 / 1);
    constexpr sys_seconds kLast = sys_days(year(kDosEpochYear + 128) / 1 / 1) - 1s;
    const std::time_t unixTime = ToUnixTime(std::clamp<sys_seconds>(floor<seconds>(time), kFirst, kLast));
    std::tm utc{};
    gmtime_r(&unixTime, &utc);
    // Year 2024, month 3, day 5 gives 44 << 9 | 3 << 5 | 5 = 0x5865. The time 10:20:30 gives 10 <<
    // 11 | 20 << 5 | 15 = 0x528F, so the result is 0x5865528F. Seconds are halved, which loses odd
    // ones.
    const std::uint32_t date =
        (utc.tm_year + kTmEpochYear - kDosEpochYear) << 9 | (utc.tm_mon + 1) << 5 | utc.tm_mday;
    return date << 16 | utc.tm_hour << 11 | utc.tm_min << 5 | utc.tm_sec / 2;
}

std::string EncodeLocalTimestamps(const FileTimes& times) {
    return EncodeTimestampField({times.lastWrite, times.lastAccess, times.creation});
}

std::string EncodeCentralTimestamp(const FileTimes& times) {
    return EncodeTimestampField({times.lastWrite});
}

FileTimes DecodeTimes(std::uint32_t dosDateTime, std::string_view localExtra) {
    const FileTime dosTime = FromDosDateTime(dosDateTime);
    FileTimes times{dosTime, dosTime, dosTime};
    std::string_view field = FindExtraField(localExtra, kTimestampField).value_or("");
    unsigned present = field.empty() ? 0 : Take<std::uint8_t>(field);
    // The order is that of the flag bits, lowest first. A time is read only when its bit is set
    // and four bytes remain, so flags of 7 with a single time set lastWrite and leave the other
    // two at the DOS time. The signed cast keeps times before 1970.
    for (FileTime* time : {&times.lastWrite, &times.lastAccess, &times.creation}) {
        if ((present & 1) != 0 && field.size() >= sizeof(std::uint32_t))
            *time = chrono::system_clock::from_time_t(static_cast<std::int32_t>(Take<std::uint32_t>(field)));
        present >>= 1;
    }
    return times;
}

} // namespace kavina::zip
