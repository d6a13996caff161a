/*
 * Turns the stored bytes of one archive entry into its plain bytes, block by block. Read has
 * FetchInput load a packed block, decrypted there if need be, and Decode inflates or copies it
 * into the caller's buffer. Cipher, inflater and running CRC-32 carry state from block to block,
 * so an entry is read forward only.
 */
#include "toolkit/zip/reading/entry_stream.h"

#include "toolkit/zip/crc32.h"

namespace kavina::zip {

EntryStream::EntryStream(Source& source, const LocatedEntry& entry, const CString& password)
    : m_source(source), m_position(entry.dataPosition), m_packedLeft(entry.central.compressedSize),
      m_plainLeft(entry.central.size), m_expectedCrc(entry.central.crc) {
    // An entry never gives more than its header claims, so that claim bounds the work; a large one that
    // grows far beyond what it takes in the archive is a bomb.
    ZipRequire(entry.central.size <= kRatioFreeSize ||
                   entry.central.size <= std::uint64_t{entry.central.compressedSize} * kMaxRatio,
               ZipResult::Corrupt);
    if (entry.central.method == Method::Deflated)
        m_inflater.emplace();
    // The encryption header is part of the packed size, so fetching it here moves m_position and
    // m_packedLeft on to the data. One check byte lets about one wrong password in 256 through,
    // hence OrWrongPassword later on.
    if (entry.central.IsEncrypted()) {
        m_cipher.emplace(password.View());
        FetchInput(Cipher::kHeaderSize);
        ZipRequire(m_input.size() == Cipher::kHeaderSize && m_input.back() == entry.central.CheckByte(),
                   ZipResult::WrongPassword);
        m_input = {};
    }
}

std::size_t EntryStream::Read(std::span<char> buffer) {
    // Cut to the claimed size: a read at the end gives 0, and an entry of size 0 still has its CRC
    // checked by its first read.
    const std::span<char> wanted = buffer.first(std::min(buffer.size(), m_plainLeft));
    for (std::span<char> rest = wanted; !rest.empty();) {
        if (m_input.empty())
            FetchInput(kBlockSize);
        const std::size_t inputBefore = m_input.size();
        const std::size_t count = Decode(rest);
        // No step forward: the data ends before the size that the header claims.
        ZipRequire(count > 0 || m_input.size() < inputBefore, OrWrongPassword(ZipResult::Corrupt));
        rest = rest.subspan(count);
    }
    m_plainLeft -= wanted.size();
    m_crc = UpdateCrc32(m_crc, {wanted.data(), wanted.size()});
    ZipRequire(!AtEnd() || m_crc == m_expectedCrc, OrWrongPassword(ZipResult::Corrupt));
    return wanted.size();
}

void EntryStream::FetchInput(std::size_t count) {
    // m_input points into m_block, so a new block may be loaded only when the old one is used up.
    m_block = m_source.Read(m_position, std::min(count, m_packedLeft));
    m_position += m_block.size();
    m_packedLeft -= m_block.size();
    if (m_cipher)
        m_cipher->Decrypt(m_block);
    m_input = m_block;
}

std::size_t EntryStream::Decode(std::span<char> output) {
    if (m_inflater) {
        const std::optional<std::size_t> count = m_inflater->Inflate(m_input, output);
        ZipRequire(count.has_value(), OrWrongPassword(ZipResult::FlateFailed));
        return *count;
    }
    const std::size_t count = m_input.copy(output.data(), output.size());
    m_input.remove_prefix(count);
    return count;
}

ZipResult EntryStream::OrWrongPassword(ZipResult failure) const {
    return m_cipher ? ZipResult::WrongPassword : failure;
}

} // namespace kavina::zip
