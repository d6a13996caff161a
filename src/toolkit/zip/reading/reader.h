#pragma once

#include "toolkit/zip/reading/entry_stream.h"
#include "toolkit/zip/unzip.h"

#include <vector>

namespace kavina {

/// Reads one archive. Failures throw CsZipException. Damage to one entry leaves the others readable, except
/// that the central directory is lost from a damaged header on.
class CsZipReader {
public:
    CsZipReader(zip::Source source, CString password);

    int GetCount() const { return m_count; }
    /// By the name as stored; -1 when there is none. Only the case of ASCII letters can be ignored.
    int Find(const CString& name, bool ignoreCase) const;
    tsZipEntry Describe(int index);

    /// Hands the whole entry to the sink. The sink may have got some of it before a failure.
    void Extract(int index, const zip::ByteSink& sink);
    /// Goes on where the last piece of the same entry ended, unless another operation came between.
    /// True when the entry is complete.
    bool ExtractPiece(int index, std::span<char> buffer);
    void AbandonPieces() { m_pieces.reset(); }

    /// For copying an entry as it is stored, whatever its method and password.
    zip::LocatedEntry Locate(int index);
    void CopyRawData(const zip::LocatedEntry& entry, const zip::ByteSink& sink);

    const CString& GetBaseFolder() const { return m_baseFolder; }
    void SetBaseFolder(CString folder) { m_baseFolder = std::move(folder); }

private:
    void ReadDirectory();
    zip::LocatedEntry LocateSupported(int index);

    zip::Source m_source;
    CString m_password;
    CString m_baseFolder;
    int m_count = 0;
    std::uint64_t m_bytesBefore = 0;
    std::vector<zip::CentralHeader> m_entries;
    std::unique_ptr<zip::EntryStream> m_pieces;
    int m_piecesIndex = -1;
};

} // namespace kavina
