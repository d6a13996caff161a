#include "platform/system/file.h"

#include "platform/system/file_status.h"
#include "platform/system/native_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace kavina {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

int OpenDescriptor(const CString& path, CsFile::Mode mode) {
    const bool append = mode == CsFile::Mode::Append;
    if (const std::optional<CFileStatus> status = GetFileStatus(path)) {
        if (status->isFolder)
            throw CsFileException(std::errc::is_a_directory, path);
        if (append && status->isReadOnly)
            throw CsFileException(std::errc::permission_denied, path);
    }
    const std::filesystem::path native = RequireNativePath(path);
    const int flags = (append ? O_WRONLY | O_CREAT | O_APPEND : O_RDONLY) | O_CLOEXEC;
    const int descriptor = TEMP_FAILURE_RETRY(open(native.c_str(), flags, 0666));
    if (descriptor < 0)
        throw CsFileException::FromErrno(path);
    return descriptor;
}

} // namespace

CsFile::CsFile(const CString& path, Mode mode) : CsFile(OpenDescriptor(path, mode), path) {}

CsFile::CsFile(int descriptor, CString path) : m_descriptor(descriptor), m_path(std::move(path)) {}

CsFile CsFile::Duplicate(int descriptor) {
    const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        throw CsFileException::FromErrno({});
    return {copy, CString()};
}

CsFile::CsFile(CsFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) {}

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

std::string CsFile::ReadToEnd() {
    // One byte more than a plain file holds, so that the first read meets the end.
    std::string bytes(GetLength() + 1, '\0');
    std::size_t total = Read(bytes);
    while (total == bytes.size()) {
        bytes.resize(total + kReadBlock);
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
    return flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void CsFile::Close() {
    if (m_descriptor >= 0 && close(std::exchange(m_descriptor, -1)) != 0)
        throw CsFileException::FromErrno(m_path);
}

std::string ReadWholeFile(const CString& path) {
    return CsFile(path).ReadToEnd();
}

std::optional<std::string> TryReadWholeFile(const CString& path) {
    try {
        return ReadWholeFile(path);
    } catch (const CsFileException&) {
        return std::nullopt;
    }
}

} // namespace kavina
