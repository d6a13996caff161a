#pragma once

#include "platform/system/file_error.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kavina {

/// The most that a whole file read may hold unless its reader sets a bound of its own.
inline constexpr std::uint64_t kReadLimit = std::uint64_t(512) << 20;

/// An open file that owns its descriptor. Unbuffered; every failure throws CsFileException.
/// To make or replace a file use CsFileWriter.
///
/// A file opened by name for reading is a plain one: a folder, pipe or device is refused ("not a plain
/// file") without waiting on it, so a name that a layout, template or settings file gives cannot hang the
/// run.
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
    /// For reading a file that must lie inside `folder` once every link is followed; any other fails with
    /// EXDEV ("outside the folder"). A missing folder holds nothing.
    static CsFile OpenInside(const CString& path, const CString& folder);

    CsFile(CsFile&& other) noexcept;
    CsFile& operator=(CsFile&& other) noexcept;
    ~CsFile();

    /// Fills the buffer unless the file ends first. Gives the number of bytes read.
    std::size_t Read(std::span<char> buffer);
    /// What is left, of at most `limit` bytes: a longer file fails with EFBIG ("too big").
    std::string ReadToEnd(std::uint64_t limit = kReadLimit);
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
std::string ReadWholeFile(const CString& path, std::uint64_t limit = kReadLimit);

/// Nothing when the file cannot be read.
std::optional<std::string> TryReadWholeFile(const CString& path, std::uint64_t limit = kReadLimit);

/// A file that something from outside names, read only when it lies inside `folder` (see OpenInside).
std::string ReadWholeFileInside(const CString& path, const CString& folder, std::uint64_t limit);

} // namespace kavina
