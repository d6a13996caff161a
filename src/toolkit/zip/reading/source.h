#pragma once

#include "platform/system/file.h"

namespace kavina::zip {

/// The bytes of an archive, in a file or in memory, for reading at any position.
/// Failures throw CsZipException.
class Source {
public:
    /// From the file's present position on.
    explicit Source(CsFile file);
    /// The bytes are not copied.
    explicit Source(std::string_view memory) : m_memory(memory), m_length(memory.size()) {}

    std::uint64_t GetLength() const { return m_length; }

    /// A range beyond the end is Corrupt, and is refused before any memory is taken for it.
    std::string Read(std::uint64_t position, std::size_t count);

private:
    std::optional<CsFile> m_file;
    std::string_view m_memory;
    std::uint64_t m_start = 0;
    std::uint64_t m_length = 0;
};

} // namespace kavina::zip
