/*
 * Opens, reads, writes and locks files through a move-only handle on a POSIX descriptor. Opening
 * by name runs through OpenDescriptor, which checks the name before the open and, for reading, the
 * descriptor after it; later calls work on that descriptor and keep the path for messages. The
 * file position is shared state: reading, writing and Seek move it, and a handle from Duplicate
 * moves along. The whole-file helpers read through a temporary handle, which its destructor
 * closes.
 */
#include "platform/system/file.h"

#include "platform/system/file_status.h"
#include "platform/system/native_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

/// Why a file of that status is not one to read; nothing for a plain file or one that is not there.
std::optional<std::errc> NotPlain(const std::optional<CFileStatus>& status) {
    if (status && status->isFolder)
        return std::errc::is_a_directory;
    if (status && !status->isPlainFile)
        return std::errc::not_supported;
    return std::nullopt;
}

int OpenDescriptor(const CString& path, CsFile::Mode mode) {
    const bool append = mode == CsFile::Mode::Append;
    // No status, as for a missing name, is no refusal yet: open then creates the file or leaves
    // the exact cause in errno.
    const std::optional<CFileStatus> status = GetFileStatus(path);
    if (append && status && status->isFolder)
        throw CsFileException(std::errc::is_a_directory, path);
    if (append && status && status->isReadOnly)
        throw CsFileException(std::errc::permission_denied, path);
    // A pipe or device is refused before it is opened, and again once open, should the name have changed
    // meanwhile; the open itself does not wait for a writer.
    if (const std::optional<std::errc> refusal = append ? std::nullopt : NotPlain(status))
        throw CsFileException(*refusal, path);
    const fs::path native = RequireNativePath(path);
    const int flags = (append ? O_WRONLY | O_CREAT | O_APPEND : O_RDONLY | O_NONBLOCK | O_NOCTTY) | O_CLOEXEC;
    const int descriptor = TEMP_FAILURE_RETRY(open(native.c_str(), flags, 0666));
    if (descriptor < 0)
        throw CsFileException::FromErrno(path);
    // For reading, an unknown status is refused here, unlike above: a default CFileStatus has
    // isPlainFile false, so NotPlain gives not_supported.
    const std::optional<CFileStatus> opened = GetDescriptorStatus(descriptor);
    if (const std::optional<std::errc> refusal =
            append ? std::nullopt : NotPlain(opened.value_or(CFileStatus{}))) {
        close(descriptor);
        throw CsFileException(*refusal, path);
    }
    return descriptor;
}

/// Where an open descriptor's file lies, every link followed.
fs::path ResolvedPath(int descriptor, const fs::path& native) {
    std::error_code error;
    // This link tells what the descriptor really opened, even if the name has since come to lead
    // elsewhere. The name is resolved afresh when the link gives no absolute path.
    fs::path resolved = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (error || !resolved.is_absolute())
        resolved = fs::canonical(native, error);
    return error ? fs::path() : resolved;
}

// Compares text, so both paths must be resolved already. The added slash keeps the folder /data/in
// from accepting /data/inner/x; a base of "/" is used as it stands.
bool LiesWithin(const fs::path& path, const fs::path& folder) {
    const std::string& base = folder.native();
    return !path.empty() && !base.empty() &&
           path.native().starts_with(base.ends_with('/') ? base : base + '/');
}

} // namespace

CsFile::CsFile(const CString& path, Mode mode) : CsFile(OpenDescriptor(path, mode), path) {}

CsFile CsFile::OpenInside(const CString& path, const CString& folder) {
    // Opened before the check, so that the check can ask the descriptor rather than the name. A
    // throw below closes it again through the destructor.
    CsFile file(path);
    std::error_code error;
    const std::optional<fs::path> base = ToNativePath(folder);
    const fs::path root = base ? fs::canonical(*base, error) : fs::path();
    if (error || !LiesWithin(ResolvedPath(file.m_descriptor, RequireNativePath(path)), root))
        throw CsFileException(std::errc::cross_device_link, path);
    return file;
}

// A negative descriptor gives a handle that owns nothing, which the destructor skips;
// CsFileLock::Acquire passes open's result in unchecked and tests it afterwards.
CsFile::CsFile(int descriptor, CString path) : m_descriptor(descriptor), m_path(std::move(path)) {}

CsFile CsFile::Duplicate(int descriptor) {
    const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        throw CsFileException::FromErrno({});
    return {copy, CString()};
}

// The source is left with -1, or both destructors would close the same descriptor.
CsFile::CsFile(CsFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) {}

// The swap hands the old descriptor to `other`, so it is closed when that object goes, not at the
// assignment.
CsFile& CsFile::operator=(CsFile&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_path, other.m_path);
    return *this;
}

CsFile::~CsFile() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::size_t CsFile::Read(std::span<char> buffer) {
    std::size_t total = 0;
    // One read may give fewer bytes than asked for before the file ends, so a count of zero alone
    // counts as the end.
    while (total < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, &buffer[total], buffer.size() - total));
        if (count < 0)
            throw CsFileException::FromErrno(m_path);
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

std::string CsFile::ReadToEnd(std::uint64_t limit) {
    // One byte more than a plain file holds, so that the first read meets the end; a file that grows, or
    // that tells no length as those of /proc, is read on in blocks up to one byte past the limit.
    const std::uint64_t length = GetLength();
    // Refuses early by what is left, not by the whole length: with limit 100, length 150 and
    // position 60, 90 bytes remain and are read. The min keeps a position past the end from
    // wrapping below zero, and CanSeek comes first because GetPosition throws on a pipe.
    if (length > limit && CanSeek() && length - std::min(length, GetPosition()) > limit)
        throw CsFileException(std::errc::file_too_large, m_path);
    std::string bytes(std::min(length, limit) + 1, '\0');
    std::size_t total = Read(bytes);
    // A full buffer means that the end has not been met. With length 0 and limit 100 the buffer
    // grows from 1 to 101 bytes; if all 101 fill, the file is too long. Past the check total is at
    // most the limit, so the resize adds at least one byte.
    while (total == bytes.size()) {
        if (total > limit)
            throw CsFileException(std::errc::file_too_large, m_path);
        bytes.resize(std::min<std::uint64_t>(total + kReadBlock, limit + 1));
        total += Read(std::span(bytes).subspan(total));
    }
    bytes.resize(total);
    return bytes;
}

void CsFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
        if (count < 0)
            throw CsFileException::FromErrno(m_path);
        // A write may take just part of the block; the rest goes out in the next round.
        bytes.remove_prefix(count);
    }
}

bool CsFile::CanSeek() const {
    return lseek(m_descriptor, 0, SEEK_CUR) >= 0;
}

void CsFile::Seek(std::uint64_t position) {
    if (lseek(m_descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        throw CsFileException::FromErrno(m_path);
}

std::uint64_t CsFile::GetPosition() const {
    const off_t position = lseek(m_descriptor, 0, SEEK_CUR);
    if (position < 0)
        throw CsFileException::FromErrno(m_path);
    return position;
}

std::uint64_t CsFile::GetLength() const {
    const std::optional<CFileStatus> status = GetDescriptorStatus(m_descriptor);
    if (!status)
        throw CsFileException::FromErrno(m_path);
    return status->size;
}

bool CsFile::TryLock() {
    // The lock belongs to the open file, not to the process: a handle from Duplicate shares it,
    // while a second open of the same file conflicts.
    return flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void CsFile::Close() {
    // The member is cleared before the result is known, since Linux frees the number even when
    // close fails, and closing it again could hit a file opened meanwhile. A second call does
    // nothing.
    if (m_descriptor >= 0 && close(std::exchange(m_descriptor, -1)) != 0)
        throw CsFileException::FromErrno(m_path);
}

std::string ReadWholeFile(const CString& path, std::uint64_t limit) {
    return CsFile(path).ReadToEnd(limit);
}

std::optional<std::string> TryReadWholeFile(const CString& path, std::uint64_t limit) {
    try {
        return ReadWholeFile(path, limit);
    } catch (const CsFileException&) {
        return std::nullopt;
    }
}

std::string ReadWholeFileInside(const CString& path, const CString& folder, std::uint64_t limit) {
    return CsFile::OpenInside(path, folder).ReadToEnd(limit);
}

} // namespace kavina
