/*
 * Keeps a growing sequence of bytes in two parts: the first `m_stored` bytes in a temporary file,
 * the rest in `m_pending`. Writing fills the memory part and moves it to the file once it reaches
 * a block, so short contents never make a file. Reading goes through the file part and then the
 * memory part.
 */
#include "platform/system/spool_file.h"

#include "platform/system/file_error.h"

#include <algorithm>

namespace kavina {

CsSpoolFile::Stored::Stored() : path(CsTempPath::NewFile({}, ".spool")) {}

void CsSpoolFile::Write(std::string_view bytes) {
    m_pending += bytes;
    if (m_pending.size() >= kBlock)
        Store();
}

void CsSpoolFile::Store() {
    if (!m_file)
        m_file.emplace();
    if (!m_file->writer)
        m_file->writer.emplace(m_file->path.Path(), CsFile::Mode::Append);
    m_file->writer->Write(m_pending);
    m_stored += m_pending.size();
    m_pending.clear();
}

void CsSpoolFile::Read(std::uint64_t offset, std::uint64_t length,
                       const std::function<void(std::string_view)>& take) {
    // Subtracting avoids `offset + length`, which could wrap around for a huge length and pass the
    // check.
    if (offset > GetSize() || length > GetSize() - offset)
        throw CsFileException(std::errc::invalid_argument, m_file ? m_file->path.Path() : CString());
    if (offset < m_stored) {
        if (m_file->writer) {
            m_file->writer->Close();
            m_file->writer.reset();
        }
        if (!m_file->reader)
            m_file->reader.emplace(m_file->path.Path());
        CsFile& reader = *m_file->reader;
        reader.Seek(offset);
        // A short read needs no whole block.
        std::string block(std::min<std::uint64_t>({kBlock, length, m_stored - offset}), '\0');
        while (offset < m_stored && length > 0) {
            const std::size_t wanted = std::min<std::uint64_t>({block.size(), length, m_stored - offset});
            const std::size_t read = reader.Read(std::span(block).first(wanted));
            if (read != wanted)
                throw CsFileException(std::errc::io_error, m_file->path.Path());
            take(std::string_view(block).substr(0, read));
            offset += read;
            length -= read;
        }
    }
    if (length == 0)
        return;
    // Whatever is left starts in memory, at or after `m_stored`. With 65536 bytes stored, a read
    // of 10 from 65530 takes 6 from the file and then 4 from the start of `m_pending`.
    for (std::string_view rest = std::string_view(m_pending).substr(offset - m_stored, length); !rest.empty();
         rest.remove_prefix(std::min(rest.size(), kBlock)))
        take(rest.substr(0, kBlock));
}

} // namespace kavina
