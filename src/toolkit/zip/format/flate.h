#pragma once

#include "toolkit/zip/format/records.h"

#include <memory>
#include <span>

struct z_stream_s;

/// Raw deflate through zlib. Failures throw CsZipException.
namespace kavina::zip {

/// Its state is large, so one object serves every entry of an archive.
class Deflater {
public:
    Deflater();
    ~Deflater();

    /// Starts an entry.
    void Reset();
    /// Compresses one block of input. An empty block ends the entry.
    void Feed(std::string_view block, const ByteSink& sink);

private:
    std::unique_ptr<z_stream_s> m_stream;
};

class Inflater {
public:
    Inflater();
    ~Inflater();

    /// Takes what it uses off the front of `input`, and gives the number of bytes it produced.
    /// Nothing when the data is no deflate stream.
    std::optional<std::size_t> Inflate(std::string_view& input, std::span<char> output);

private:
    std::unique_ptr<z_stream_s> m_stream;
};

} // namespace kavina::zip
