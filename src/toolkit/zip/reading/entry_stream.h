#pragma once

#include "toolkit/zip/format/cipher.h"
#include "toolkit/zip/format/flate.h"
#include "toolkit/zip/reading/source.h"
#include "toolkit/zip/result.h"

namespace kavina::zip {

/// An entry whose two headers agree.
struct LocatedEntry {
    CentralHeader central;
    Header local;
    std::uint64_t dataPosition = 0;
};

/// An entry that unpacks to more than this must not unpack to more than kMaxRatio times what it is stored in.
constexpr std::uint64_t kRatioFreeSize = std::uint64_t{64} << 20;
constexpr std::uint64_t kMaxRatio = 100;

/// The plain bytes of one entry. Failures throw CsZipException; the read that reaches the end checks the
/// CRC-32, so the data is known to be good only once AtEnd holds. An entry beyond the ratio is Corrupt.
class EntryStream {
public:
    /// The source must outlive the stream.
    EntryStream(Source& source, const LocatedEntry& entry, const CString& password);
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    /// Fills the buffer unless the entry ends first. Gives the number of bytes.
    std::size_t Read(std::span<char> buffer);
    bool AtEnd() const { return m_plainLeft == 0; }

private:
    void FetchInput(std::size_t count);
    std::size_t Decode(std::span<char> output);
    /// Garbage from a wrong password cannot be told from damage.
    ZipResult OrWrongPassword(ZipResult failure) const;

    Source& m_source;
    std::uint64_t m_position;
    std::size_t m_packedLeft;
    std::size_t m_plainLeft;
    std::uint32_t m_expectedCrc;
    std::uint32_t m_crc = 0;
    std::optional<Cipher> m_cipher;
    std::optional<Inflater> m_inflater;
    std::string m_block;
    std::string_view m_input; ///< What is left of the block.
};

} // namespace kavina::zip
