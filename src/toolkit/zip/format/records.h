#pragma once

#include "platform/system/file_status.h"

#include <functional>

/// The records of a zip archive, as the PKWARE application note lays them out. All numbers are
/// little-endian. A decoder throws CsZipException (Corrupt) for a wrong signature or too few bytes.
namespace kavina::zip {

constexpr std::size_t kBlockSize = 16 * 1024;
constexpr std::size_t kMaxNameLength = 259;
/// As a size it says "unknown", so every real size and offset lies below it.
constexpr std::uint32_t kNoSize = 0xFFFFFFFF;

constexpr std::size_t kLocalFixedSize = 30;
constexpr std::size_t kEndRecordSize = 22;

constexpr std::uint16_t kEncryptedFlag = 1;
constexpr std::uint16_t kBestCompressionFlag = 2;
constexpr std::uint16_t kDescriptorFlag = 8;

// External attributes: DOS bits below, a Unix mode above.
constexpr std::uint32_t kDosReadOnly = 0x01;
constexpr std::uint32_t kDosHidden = 0x02;
constexpr std::uint32_t kDosSystem = 0x04;
constexpr std::uint32_t kDosFolder = 0x10;
constexpr std::uint32_t kDosArchive = 0x20;
constexpr std::uint32_t kUnixFile = 0x80000000;
constexpr std::uint32_t kUnixFolder = 0x40000000;
constexpr std::uint32_t kUnixReadable = 0x01000000;
constexpr std::uint32_t kUnixWritable = 0x00800000;
constexpr std::uint32_t kUnixExecutable = 0x00400000;
constexpr std::uint32_t kUnixTypeMask = 0xF0000000;
constexpr std::uint32_t kUnixLink = 0xA0000000;

enum class Method : std::uint16_t { Stored = 0, Deflated = 8 };

using ByteSink = std::function<void(std::string_view)>;

/// What the local and the central header both say of an entry.
struct Header {
    std::uint16_t versionNeeded = 20;
    std::uint16_t flags = 0;
    Method method = Method::Stored;
    std::uint32_t dosDateTime = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::string name;
    std::string extra;

    bool IsEncrypted() const { return (flags & kEncryptedFlag) != 0; }
    bool HasDescriptor() const { return (flags & kDescriptorFlag) != 0; }
    /// The last byte of the encryption header, by which a wrong password is mostly noticed.
    char CheckByte() const { return static_cast<char>(HasDescriptor() ? dosDateTime >> 8 : crc >> 24); }
};

struct CentralHeader : Header {
    std::uint16_t versionMadeBy = 0x0B17;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localOffset = 0;
    std::string comment;
};

struct EndRecord {
    std::uint16_t entryCount = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
};

std::string EncodeLocalHeader(const Header& header);
std::string EncodeCentralHeader(const CentralHeader& header);
/// The sizes take 64 bits when the local header has a Zip64 field, as a copied one may.
std::string EncodeDescriptor(const Header& final, const Header& local);
std::string EncodeEndRecord(const EndRecord& record);

/// The whole length of a local header, from its first `kLocalFixedSize` bytes.
std::size_t LocalHeaderLength(std::string_view fixedPart);
Header DecodeLocalHeader(std::string_view bytes);
/// Takes the header off the front of `directory`.
CentralHeader DecodeCentralHeader(std::string_view& directory);

struct FoundEndRecord : EndRecord {
    std::size_t directoryEnd = 0; ///< Where in the searched bytes the central directory must end.
    /// The count of entries, which the Zip64 end record holds when there are more than the end record can.
    std::uint64_t allEntries = 0;
};
/// Looks for the last end record in the last bytes of an archive.
FoundEndRecord FindEndRecord(std::string_view tail);

/// Written in UTC and read as local time. The timestamp field carries the true time.
std::uint32_t ToDosDateTime(FileTime time);
std::string EncodeLocalTimestamps(const FileTimes& times);
std::string EncodeCentralTimestamp(const FileTimes& times);
/// The times of the "UT" field, and the DOS time for each that it lacks.
FileTimes DecodeTimes(std::uint32_t dosDateTime, std::string_view localExtra);

} // namespace kavina::zip
