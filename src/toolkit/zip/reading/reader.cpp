/*
 * Finds the entries of an archive and gives out their descriptions, plain bytes or raw bytes. The
 * constructor loads the central directory into m_entries; Locate then takes an index, reads that
 * entry's local header and checks it against the central one. Extract runs a fresh EntryStream to
 * its end, while ExtractPiece keeps one in m_pieces between calls. Locate drops that stream, so
 * describing or extracting any entry in between makes the pieces start over.
 */
#include "toolkit/zip/reading/reader.h"

#include "platform/values/cp1250.h"
#include "toolkit/files/special_folders.h"

#include <algorithm>
#include <limits>

namespace kavina {

using namespace zip;

namespace {

constexpr std::size_t kMaxCommentLength = 0xFFFF;
/// MS-DOS, Macintosh, NTFS and VFAT: the systems whose entries keep their attributes in the low byte.
constexpr std::array kDosLikeHosts{0, 7, 11, 14};

bool IsSeparator(char byte) {
    return byte == '/' || byte == '\\';
}

/// How much of the name's beginning could lead out of the target folder.
std::size_t UnsafePrefixLength(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':')
        return 2;
    if (!name.empty() && IsSeparator(name[0]))
        return 1;
    // An upward step counts wherever it stands, and all before it goes too: in "a/b/../c.txt" the
    // match is at 3 and 4 long, so 7 bytes are cut and "c.txt" is left.
    for (const std::string_view upward : {"\\..\\", "\\../", "/../", "/..\\"}) {
        if (const std::size_t found = name.find(upward); found != std::string_view::npos)
            return found + upward.size();
    }
    if (name.starts_with("../") || name.starts_with("..\\"))
        return 3;
    return name == ".." ? 2 : 0;
}

CString MakeRelative(std::string_view name) {
    // Cutting one prefix can bare another, so the test repeats until it gives 0. "C:\..\x" loses
    // 2, then 1, then 3 bytes and ends as "x".
    while (const std::size_t length = UnsafePrefixLength(name))
        name.remove_prefix(length);
    return CString(name);
}

ZipAttributes AttributesOf(const CentralHeader& header) {
    const auto has = [&header](std::uint32_t bit) { return (header.externalAttributes & bit) != 0; };
    ZipAttributes attributes{.folder = has(kUnixFolder), .readOnly = !has(kUnixWritable), .archive = true};
    // The high byte of versionMadeBy names the host system: 0x0314 gives 3, which keeps the Unix
    // reading above, while 0x0014 gives 0 and takes the DOS bits instead.
    if (std::ranges::count(kDosLikeHosts, header.versionMadeBy >> 8) > 0)
        attributes = {has(kDosFolder), has(kDosReadOnly), has(kDosHidden), has(kDosSystem), has(kDosArchive)};
    // Office suites mark their folders by the name alone.
    attributes.folder |= !header.name.empty() && IsSeparator(header.name.back());
    // Set after the assignment for DOS-like hosts, which replaces the whole record.
    attributes.link = (header.externalAttributes & kUnixTypeMask) == kUnixLink;
    return attributes;
}

bool Agree(const Header& local, const Header& central) {
    const auto sameSize = [](std::uint32_t stated, std::uint32_t size) {
        return stated == size || stated == kNoSize;
    };
    // With a descriptor the CRC and sizes follow the data, so the local header's own values are
    // not compared. Of the names only the lengths are.
    return local.method == central.method && local.name.size() == central.name.size() &&
           (local.HasDescriptor() || (local.crc == central.crc && sameSize(local.size, central.size) &&
                                      sameSize(local.compressedSize, central.compressedSize)));
}

char AsciiLower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? cp1250::ToLower(byte) : byte;
}

} // namespace

CsZipReader::CsZipReader(Source source, CString password)
    : m_source(std::move(source)), m_password(std::move(password)), m_baseFolder(GetCurrentFolder()) {
    try {
        ReadDirectory();
    } catch (const CsZipException&) {
        throw CsZipException(ZipResult::CannotOpen);
    }
}

void CsZipReader::ReadDirectory() {
    // The end record may be followed by a comment of up to 65535 bytes, so this much of the tail
    // must be searched. A shorter archive is read whole.
    const std::size_t tailLength =
        std::min<std::uint64_t>(m_source.GetLength(), kEndRecordSize + kMaxCommentLength);
    const std::uint64_t tailStart = m_source.GetLength() - tailLength;
    const FoundEndRecord end = FindEndRecord(m_source.Read(tailStart, tailLength));

    const std::uint64_t trueEnd = tailStart + end.directoryEnd;
    const std::uint64_t statedEnd = std::uint64_t{end.directoryOffset} + end.directorySize;
    // Offsets in the archive count from its own start, which other data may precede. If the
    // directory really ends at 1500 but is stated to end at 1000, m_bytesBefore is 500 and is
    // added to each offset. A true end before the stated one would wrap the unsigned difference.
    ZipRequire(trueEnd >= statedEnd, ZipResult::Corrupt);
    m_bytesBefore = trueEnd - statedEnd;
    m_count = static_cast<int>(std::min<std::uint64_t>(end.allEntries, std::numeric_limits<int>::max()));

    const std::string directory = m_source.Read(m_bytesBefore + end.directoryOffset, end.directorySize);
    try {
        for (std::string_view rest = directory; std::ssize(m_entries) < m_count;)
            m_entries.push_back(DecodeCentralHeader(rest));
    } catch (const CsZipException&) {
        // The entries before the damage can still be rescued; Locate reports the others.
    }
}

int CsZipReader::Find(const CString& name, bool ignoreCase) const {
    const auto fold = [ignoreCase](char byte) { return ignoreCase ? AsciiLower(byte) : byte; };
    const auto found = std::ranges::find_if(m_entries, [&](const CentralHeader& entry) {
        return std::ranges::equal(entry.name, name, {}, fold, fold);
    });
    if (found == m_entries.end()) {
        // In a directory cut short by damage the name may be among the lost entries, so -1 is
        // given only when all were decoded.
        ZipRequire(std::ssize(m_entries) == m_count, ZipResult::Corrupt);
        return -1;
    }
    return static_cast<int>(found - m_entries.begin());
}

tsZipEntry CsZipReader::Describe(int index) {
    const LocatedEntry entry = LocateSupported(index);
    const CentralHeader& header = entry.central;
    ZipRequire(header.name.size() <= kMaxNameLength, ZipResult::BadArguments);
    // File system calls would end the name at the NUL and so use another name than the one shown.
    ZipRequire(header.name.find('\0') == std::string::npos, ZipResult::Corrupt);
    return {index,
            MakeRelative(header.name),
            CString(header.name),
            AttributesOf(header),
            DecodeTimes(header.dosDateTime, entry.local.extra),
            header.compressedSize,
            header.size};
}

void CsZipReader::Extract(int index, const ByteSink& sink) {
    EntryStream stream(m_source, LocateSupported(index), m_password);
    std::array<char, kBlockSize> block;
    // The body runs at least once, so an empty entry is checked too and its sink gets one empty
    // piece. Read checks the CRC before the last block reaches the sink.
    do {
        sink({block.data(), stream.Read(block)});
    } while (!stream.AtEnd());
}

bool CsZipReader::ExtractPiece(int index, std::span<char> buffer) {
    // Held here meanwhile, so that after a failure the entry starts anew.
    std::unique_ptr<EntryStream> stream = std::move(m_pieces);
    // A finished stream stays in m_pieces, so one call too many is noticed here instead of
    // silently starting again. That failure drops the stream, and the call after it begins anew.
    if (stream && index == m_piecesIndex)
        ZipRequire(!stream->AtEnd(), ZipResult::FlateFailed);
    else
        stream = std::make_unique<EntryStream>(m_source, LocateSupported(index), m_password);
    ZipRequire(stream->Read(buffer) > 0 || stream->AtEnd(), ZipResult::FlateFailed);
    m_pieces = std::move(stream);
    m_piecesIndex = index;
    return m_pieces->AtEnd();
}

LocatedEntry CsZipReader::Locate(int index) {
    AbandonPieces();
    // An index past the stated count is the caller's fault, one past the decoded entries the
    // archive's. With 5 stated and 3 decoded, index 5 is BadArguments and index 3 is Corrupt.
    ZipRequire(index >= 0 && index < m_count, ZipResult::BadArguments);
    ZipRequire(index < std::ssize(m_entries), ZipResult::Corrupt);

    const CentralHeader& central = m_entries[index];
    const std::uint64_t position = m_bytesBefore + central.localOffset;
    // The fixed part is read first because it tells how long the whole header is.
    const std::size_t length = LocalHeaderLength(m_source.Read(position, kLocalFixedSize));
    LocatedEntry entry{central, DecodeLocalHeader(m_source.Read(position, length)), position + length};
    ZipRequire(Agree(entry.local, central) &&
                   entry.dataPosition + central.compressedSize <= m_source.GetLength(),
               ZipResult::Corrupt);
    return entry;
}

void CsZipReader::CopyRawData(const LocatedEntry& entry, const ByteSink& sink) {
    const std::size_t size = entry.central.compressedSize;
    for (std::size_t done = 0; done < size; done += kBlockSize)
        sink(m_source.Read(entry.dataPosition + done, std::min(kBlockSize, size - done)));
}

LocatedEntry CsZipReader::LocateSupported(int index) {
    LocatedEntry entry = Locate(index);
    ZipRequire(entry.central.method == Method::Stored || entry.central.method == Method::Deflated,
               ZipResult::Corrupt);
    return entry;
}

} // namespace kavina
