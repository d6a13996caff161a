/*
 * Gives any byte range of an archive, from a file or from memory, with position 0 at the archive's
 * first byte.
 */
#include "toolkit/zip/reading/source.h"

#include "toolkit/zip/file_failure.h"

namespace kavina::zip {

Source::Source(CsFile file) : m_file(std::move(file)) {
    FailingAs(ZipResult::CannotSeek, [this] {
        m_start = m_file->GetPosition();
        // A position past the file's end gives length 0 instead of wrapping.
        m_length = std::max(m_file->GetLength(), m_start) - m_start;
    });
}

std::string Source::Read(std::uint64_t position, std::size_t count) {
    // Compared by subtraction, since position + count could overflow.
    ZipRequire(position <= m_length && count <= m_length - position, ZipResult::Corrupt);
    if (!m_file)
        return std::string(m_memory.substr(position, count));

    std::string bytes(count, '\0');
    FailingAs(ZipResult::ReadFailed, [&] {
        m_file->Seek(m_start + position);
        ZipRequire(m_file->Read(bytes) == count, ZipResult::ReadFailed);
    });
    return bytes;
}

} // namespace kavina::zip
