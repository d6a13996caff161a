/*
 * Compresses and expands headerless deflate data through zlib. Each call points the z_stream at
 * the caller's input and at an output buffer, and the counts that zlib leaves there tell how much
 * was used and produced. A Deflater gets an entry's blocks through Feed, then an empty block, and
 * needs Reset before the next entry.
 */
#include "toolkit/zip/format/flate.h"

#include "toolkit/zip/result.h"

#define ZLIB_CONST
#include <zlib.h>

namespace kavina::zip {

namespace {

constexpr int kLevel = 8;
constexpr int kMemoryLevel = 8;
/// A negative window size asks for no zlib header.
constexpr int kRawWindow = -MAX_WBITS;

void SetInput(z_stream& stream, std::string_view input) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
}

void SetOutput(z_stream& stream, std::span<char> output) {
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
}

} // namespace

Deflater::Deflater() : m_stream(std::make_unique<z_stream>()) {
    ZipRequire(deflateInit2(m_stream.get(), kLevel, Z_DEFLATED, kRawWindow, kMemoryLevel,
                            Z_DEFAULT_STRATEGY) == Z_OK,
               ZipResult::NoMemory);
}

Deflater::~Deflater() {
    deflateEnd(m_stream.get());
}

void Deflater::Reset() {
    deflateReset(m_stream.get());
}

void Deflater::Feed(std::string_view block, const ByteSink& sink) {
    std::array<char, kBlockSize> output;
    SetInput(*m_stream, block);
    // A full buffer may mean that zlib holds more output, so the loop goes on until a call leaves
    // room.
    do {
        SetOutput(*m_stream, output);
        ZipRequire(deflate(m_stream.get(), block.empty() ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR,
                   ZipResult::WriteFailed);
        sink({output.data(), output.size() - m_stream->avail_out});
    } while (m_stream->avail_out == 0);
}

Inflater::Inflater() : m_stream(std::make_unique<z_stream>()) {
    ZipRequire(inflateInit2(m_stream.get(), kRawWindow) == Z_OK, ZipResult::NoMemory);
}

Inflater::~Inflater() {
    inflateEnd(m_stream.get());
}

std::optional<std::size_t> Inflater::Inflate(std::string_view& input, std::span<char> output) {
    SetInput(*m_stream, input);
    SetOutput(*m_stream, output);
    const int status = inflate(m_stream.get(), Z_SYNC_FLUSH);
    // Z_BUF_ERROR only says that no progress was possible, for example without input, so it counts
    // as zero bytes produced and not as bad data.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return std::nullopt;
    input.remove_prefix(input.size() - m_stream->avail_in);
    return output.size() - m_stream->avail_out;
}

} // namespace kavina::zip
