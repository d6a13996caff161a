#pragma once

#include "toolkit/zip/format/flate.h"
#include "toolkit/zip/writing/entry_input.h"
#include "toolkit/zip/writing/target.h"
#include "toolkit/zip/zip.h"

#include <vector>

namespace kavina {

/// Writes one archive. Failures throw CsZipException.
///
/// An entry that fails is left out of the central directory and further ones may follow. A failure of the
/// target is final: nothing more is added, and the archive cannot be ended.
class CsZipWriter {
public:
    CsZipWriter(std::unique_ptr<zip::ITarget> target, CString password);

    /// Throws unless an entry may be added. Call it before opening the entry's input.
    void CheckOpen() const;
    void Add(const CString& name, zip::EntryInput input, ZipPacking packing);
    void Copy(CsZipReader& reader, int index);

    /// Writes the central directory and commits the target. A second call only repeats a failure.
    void End();

    std::optional<std::string_view> GetMemory() const { return m_target->GetMemory(m_position); }
    bool IsOwnFile(const CString& path) const { return m_target->IsOwnFile(path); }

private:
    enum class State { Open, Broken, Ended };

    zip::Header MakeHeader(const CString& name, const zip::EntryInput& input, ZipPacking packing) const;
    /// Gives the header with the true checksum and sizes.
    zip::Header WriteData(const zip::Header& announced, zip::EntryInput& input);
    void WriteAt(std::uint64_t position, std::string_view bytes);
    void Append(std::string_view bytes);

    std::unique_ptr<zip::ITarget> m_target;
    CString m_password;
    std::uint64_t m_position;
    State m_state = State::Open;
    std::vector<zip::CentralHeader> m_entries;
    std::optional<zip::Deflater> m_deflater;
};

} // namespace kavina
