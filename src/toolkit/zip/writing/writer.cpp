/*
 * Lays out an archive entry by entry: a local header, the data, then either the header amended in
 * place or a descriptor after the data. Add lets MakeHeader announce what is known beforehand, and
 * WriteData sends blocks through the deflater and the cipher while it finds the true sizes and
 * checksum. Finished entries collect in `m_entries`, which End writes out as the central
 * directory. All output passes through WriteAt, whose failure makes the writer Broken; Append
 * alone advances `m_position`, the offset of whatever comes next.
 */
#include "toolkit/zip/writing/writer.h"

#include "platform/values/scope.h"
#include "toolkit/files/paths.h"
#include "toolkit/zip/crc32.h"
#include "toolkit/zip/format/cipher.h"
#include "toolkit/zip/reading/reader.h"
#include "toolkit/zip/zip.h"

#include <QRandomGenerator>

namespace kavina {

using namespace zip;

namespace {

constexpr const char* kCompressedExtensions[] = {"z", "zip", "zoo", "arc", "lzh", "arj", "gz", "tgz"};

bool IsCompressedAlready(const CString& name) {
    return std::ranges::any_of(kCompressedExtensions,
                               [&](const char* extension) { return FileExtensionIs(name, extension); });
}

std::string MakeEntryName(CString name, bool isFolder) {
    ZipRequire(!name.IsEmpty() && !name.Contains('\0'), ZipResult::BadArguments);
    name.Replace('\\', '/');
    // A final slash is what marks a folder in an archive. Backslashes are replaced first, so
    // "docs\" gets no second one. The slash counts towards the length limit below.
    if (isFolder && !name.EndsWith("/"))
        name += '/';
    ZipRequire(name.View().size() <= kMaxNameLength, ZipResult::BadArguments);
    return name.Bytes();
}

std::uint32_t Narrow(std::uint64_t size) {
    // `kNoSize` itself is refused as well, because a header uses it for a size not yet known.
    ZipRequire(size < kNoSize, ZipResult::BadArguments);
    return static_cast<std::uint32_t>(size);
}

std::string MakeEncryptionHeader(char checkByte) {
    std::string header(Cipher::kHeaderSize, '\0');
    std::ranges::generate(header, [] { return static_cast<char>(QRandomGenerator::system()->generate()); });
    // A reader compares this byte after decryption to notice a wrong password. The random ones
    // before it make equal data encrypt differently.
    header.back() = checkByte;
    return header;
}

} // namespace

CsZipWriter::CsZipWriter(std::unique_ptr<ITarget> target, CString password)
    : m_target(std::move(target)), m_password(std::move(password)), m_position(m_target->GetStart()) {}

void CsZipWriter::CheckOpen() const {
    ZipRequire(m_state != State::Broken, ZipResult::EarlierError);
    ZipRequire(m_state != State::Ended, ZipResult::AlreadyEnded);
    ZipRequire(m_entries.size() < kZipMostEntries, ZipResult::BadArguments);
}

void CsZipWriter::Add(const CString& name, EntryInput input, ZipPacking packing) {
    CheckOpen();
    // A bad name or too large an announced size throws here, before anything is written.
    const Header announced = MakeHeader(name, input, packing);
    const std::uint32_t offset = Narrow(m_position);
    Append(EncodeLocalHeader(announced));
    // If the input fails midway, what was written stays as a gap: `m_position` lies behind it and
    // no central record points to it.
    Header final = WriteData(announced, input);

    // The check byte of an encrypted entry was chosen for one with a descriptor, so its header must stay.
    if (m_target->CanSeek() && !final.IsEncrypted()) {
        final.flags = final.method == Method::Deflated ? kBestCompressionFlag : 0;
        // Fits exactly over the first header, since name and extra field are unchanged.
        WriteAt(offset, EncodeLocalHeader(final));
    } else {
        // Stored data does not mark its own end, so a reader going straight through relies on the
        // size in the first header. A pipe announced with 100 bytes that gives 90 fails here.
        ZipRequire(final.method != Method::Stored || final.compressedSize == announced.compressedSize,
                   ZipResult::CannotAmendHeader);
        Append(EncodeDescriptor(final, announced));
    }

    CentralHeader& entry = m_entries.emplace_back(CentralHeader{std::move(final)});
    entry.externalAttributes = input.GetExternalAttributes();
    entry.localOffset = offset;
    // The central directory has its own form of the timestamp field. A bare entry has none and
    // stays without.
    if (!entry.extra.empty())
        entry.extra = EncodeCentralTimestamp(input.GetTimes());
}

void CsZipWriter::Copy(CsZipReader& reader, int index) {
    CheckOpen();
    const LocatedEntry source = reader.Locate(index);
    CentralHeader entry = source.central;
    entry.localOffset = Narrow(m_position);
    Append(EncodeLocalHeader(source.local));
    // The data is neither unpacked nor decrypted, so this writer's password plays no part.
    reader.CopyRawData(source, [this](std::string_view bytes) { Append(bytes); });
    // The copied local header promises a descriptor, so one must follow. Its values come from the
    // central record.
    if (source.local.HasDescriptor())
        Append(EncodeDescriptor(entry, source.local));
    m_entries.push_back(std::move(entry));
}

void CsZipWriter::End() {
    ZipRequire(m_state != State::Broken, ZipResult::WriteFailed);
    if (m_state == State::Ended)
        return;
    // Stays so if anything below throws, which keeps a second call from writing another directory.
    m_state = State::Broken;

    std::string directory;
    for (const CentralHeader& entry : m_entries)
        directory += EncodeCentralHeader(entry);
    // Called for its check alone: the archive's end must fit in 32 bits before any of the
    // directory is written.
    Narrow(m_position + directory.size() + kEndRecordSize);
    directory += EncodeEndRecord(
        {static_cast<std::uint16_t>(m_entries.size()), Narrow(directory.size()), Narrow(m_position)});
    try {
        Append(directory);
        m_target->Commit();
    } catch (const CsZipException&) {
        throw CsZipException(ZipResult::WriteFailed);
    }
    m_state = State::Ended;
}

Header CsZipWriter::MakeHeader(const CString& name, const EntryInput& input, ZipPacking packing) const {
    const bool bare = packing == ZipPacking::Bare;
    const bool stored = bare || input.IsFolder() || IsCompressedAlready(name);
    const bool encrypted = !m_password.IsEmpty() && !input.IsFolder();

    Header header;
    header.name = MakeEntryName(name, input.IsFolder());
    // The checksum is unknown until the data has been read, so a descriptor is announced at first.
    // Add drops the flag when it can amend the header.
    header.flags = kDescriptorFlag | (encrypted ? kEncryptedFlag : 0);
    header.method = stored ? Method::Stored : Method::Deflated;
    header.dosDateTime = ToDosDateTime(input.GetTimes().lastWrite);
    header.size = kNoSize;
    if (const std::optional<std::uint64_t> size = input.GetAnnouncedSize()) {
        header.size = Narrow(*size);
        // Only stored data has a length known beforehand; encryption puts its header in front,
        // which counts as data.
        if (stored)
            header.compressedSize = Narrow(*size + (encrypted ? Cipher::kHeaderSize : 0));
    }
    if (!bare)
        header.extra = EncodeLocalTimestamps(input.GetTimes());
    return header;
}

Header CsZipWriter::WriteData(const Header& announced, EntryInput& input) {
    const std::uint64_t start = m_position;
    ByteSink write = [this](std::string_view bytes) { Append(bytes); };
    if (announced.IsEncrypted()) {
        // The cipher's state moves on with every byte, so header and data must pass through this
        // one object in order. The scratch copy keeps the input's own bytes unchanged.
        write = [this, cipher = Cipher(m_password.View()),
                 scratch = std::string()](std::string_view bytes) mutable {
            scratch = bytes;
            cipher.Encrypt(scratch);
            Append(scratch);
        };
        write(MakeEncryptionHeader(announced.CheckByte()));
    }

    const bool deflated = announced.method == Method::Deflated;
    if (deflated && m_deflater)
        m_deflater->Reset();
    else if (deflated)
        m_deflater.emplace();

    Header final = announced;
    final.size = 0;
    std::string_view block;
    // The empty last block is passed on too: it tells the deflater to finish its stream. For
    // stored data Append ignores it.
    do {
        block = input.NextBlock();
        // Checked at each block, so an endless pipe is stopped instead of the count wrapping
        // round.
        final.size = Narrow(final.size + block.size());
        final.crc = UpdateCrc32(final.crc, block);
        if (deflated)
            m_deflater->Feed(block, write);
        else
            write(block);
    } while (!block.empty());
    final.compressedSize = Narrow(m_position - start);
    return final;
}

void CsZipWriter::WriteAt(std::uint64_t position, std::string_view bytes) {
    // Armed before the size check, so an archive grown too large is Broken as well. After a failed
    // write it is unknown how much arrived.
    CsScopeExit onFailure([this] { m_state = State::Broken; });
    Narrow(position + bytes.size());
    m_target->WriteAt(position, bytes);
    onFailure.Dismiss();
}

void CsZipWriter::Append(std::string_view bytes) {
    if (bytes.empty())
        return;
    WriteAt(m_position, bytes);
    m_position += bytes.size();
}

} // namespace kavina
