#pragma once

#include "platform/system/file_error.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kavina {

/// An open file that owns its descriptor. Unbuffered; every failure throws CsFileException.
/// To make or replace a file use CsFileWriter.
class CsFile {
public:
    enum class Mode {
        Read,
        Append, ///< Creates a missing file; refuses a read-only one.
    };

    explicit CsFile(const CString& path, Mode mode = Mode::Read);
    /// Takes over an open descriptor. The path only serves messages.
    CsFile(int descriptor, CString path);
    /// A second handle on a descriptor that stays the caller's. The two share one position.
    static CsFile Duplicate(int descriptor);

    CsFile(CsFile&& other) noexcept;
    CsFile& operator=(CsFile&& other) noexcept;
    ~CsFile();

    /// Fills the buffer unless the file ends first. Gives the number of bytes read.
    std::size_t Read(std::span<char> buffer);
    std::string ReadToEnd();
    void Write(std::string_view bytes);

    /// False for a pipe.
    bool CanSeek() const;
    void Seek(std::uint64_t position);
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const;

    /// Takes an exclusive advisory lock that lasts until the file is closed. False when another handle, of
    /// this process too, holds one; true on a file system that has no locks.
    bool TryLock();

    /// Call it after writing: the destructor cannot report a failure.
    void Close();

    int Descriptor() const { return m_descriptor; }
    const CString& GetPath() const { return m_path; }

private:
    int m_descriptor = -1;
    CString m_path;
};

/// Throws CsFileException.
std::string ReadWholeFile(const CString& path);

/// Nothing when the file cannot be read.
std::optional<std::string> TryReadWholeFile(const CString& path);

} // namespace kavina
