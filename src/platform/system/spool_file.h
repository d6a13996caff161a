#pragma once

#include "platform/system/file.h"
#include "platform/system/temporary.h"

#include <functional>
#include <optional>
#include <string>

namespace kavina {

/// Bytes that must wait for others that are known only later. They stay in memory up to a block, and past
/// that go to the end of a temporary file; any part of them can be read back. Throws CsFileException.
class CsSpoolFile {
public:
    static constexpr std::size_t kBlock = 64 << 10;

    void Write(std::string_view bytes);
    std::uint64_t GetSize() const { return m_stored + m_pending.size(); }

    /// Passes `length` bytes from `offset` on, in pieces of at most a block. The file is closed for writing
    /// first, so that a failed close is not missed; a later write opens it again.
    void Read(std::uint64_t offset, std::uint64_t length, const std::function<void(std::string_view)>& take);
    void ReadAll(const std::function<void(std::string_view)>& take) { Read(0, GetSize(), take); }

private:
    struct Stored {
        Stored();
        CsTempPath path;
        std::optional<CsFile> writer;
        std::optional<CsFile> reader;
    };

    void Store();

    std::optional<Stored> m_file;
    std::uint64_t m_stored = 0;
    std::string m_pending;
};

} // namespace kavina
