#include "platform/system/file_writer.h"

#include "platform/system/native_path.h"
#include "platform/system/temporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr int kMaxLinkDepth = 40;
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

/// Also follows a link whose target does not exist yet.
fs::path FollowLinks(fs::path native, const CString& path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code notALink;
        const fs::path target = fs::read_symlink(native, notALink);
        if (notALink)
            return native;
        native = native.parent_path() / target;
    }
    throw CsFileException(std::errc::too_many_symbolic_link_levels, path);
}

/// Absolute, so that a change of the current folder cannot part the sibling from its target.
fs::path FindTarget(const CString& path, const FileWriterOptions& options) {
    std::error_code error;
    const fs::path native = fs::absolute(RequireNativePath(path), error);
    if (error)
        throw CsFileException(static_cast<std::errc>(error.value()), path);
    return options.followLink ? FollowLinks(native, path) : native;
}

/// The mode of the file that is to be replaced, if there is one.
std::optional<fs::perms> CheckReplaceable(const fs::path& target, const CString& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (!fs::exists(status) || fs::is_symlink(status))
        return std::nullopt;
    if (fs::is_directory(status))
        throw CsFileException(std::errc::is_a_directory, path);
    if (!fs::is_regular_file(status))
        throw CsFileException(std::errc::not_supported, path);
    // A rename asks only the folder's rights, so the file's own are checked here.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none ||
        faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw CsFileException(std::errc::permission_denied, path);
    return status.permissions() & fs::perms::all;
}

std::optional<fs::perms> ChooseMode(std::optional<fs::perms> oldMode, const FileWriterOptions& options) {
    if (options.ownerOnly)
        return kOwnerOnly;
    return options.keepMode ? oldMode : std::nullopt;
}

CsFile CreateSibling(const fs::path& sibling, bool ownerOnly, const CString& path) {
    const int descriptor =
        open(sibling.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (descriptor < 0)
        throw CsFileException::FromErrno(path);
    return {descriptor, path};
}

/// Colleagues who share a file through its group must not lose it to whoever saved it last. Only root can
/// keep the owner too, and a refusal is no failure.
void KeepOwner(const fs::path& target, const fs::path& sibling) {
    struct stat old {};
    if (lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        chown(sibling.c_str(), old.st_uid, old.st_gid) != 0)
        std::ignore = chown(sibling.c_str(), static_cast<uid_t>(-1), old.st_gid);
}

} // namespace

CsFileWriter::CsFileWriter(const CString& path, const FileWriterOptions& options)
    : m_target(FindTarget(path, options)),
      m_sibling(m_target.parent_path() / (".kavina-" + MakeRandomName() + ".tmp")),
      m_finalMode(ChooseMode(options.replace ? CheckReplaceable(m_target, path) : std::nullopt, options)),
      m_file(CreateSibling(m_sibling, m_finalMode.has_value(), path)), m_replace(options.replace) {
    m_unfinished.emplace(m_sibling, m_file.Descriptor());
}

CsFileWriter::~CsFileWriter() {
    if (!m_committed)
        unlink(m_sibling.c_str());
}

void CsFileWriter::Write(std::string_view bytes) {
    try {
        m_file.Write(bytes);
    } catch (const CsFileException& error) {
        m_failure = error.GetCause();
        throw;
    }
}

void CsFileWriter::Finish() {
    if (m_finished)
        return;
    if (m_failure)
        throw CsFileException(*m_failure, m_file.GetPath());
    // A temporary file need not survive a power cut, and a report writes one for every page.
    if (!IsInPrivateTempFolder(m_target) && fsync(m_file.Descriptor()) != 0 && errno != EINVAL)
        throw CsFileException::FromErrno(m_file.GetPath());
    m_file.Close();

    if (m_finalMode) {
        KeepOwner(m_target, m_sibling);
        // Some file systems have no modes; that is no reason to lose the data.
        std::error_code ignored;
        fs::permissions(m_sibling, *m_finalMode, ignored);
    }
    m_finished = true;
}

void CsFileWriter::Commit() {
    if (!m_replace) {
        if (!TakeName(m_target))
            throw CsFileException(std::errc::file_exists, m_file.GetPath());
        return;
    }
    Finish();
    if (rename(m_sibling.c_str(), m_target.c_str()) != 0)
        throw CsFileException::FromErrno(m_file.GetPath());
    m_committed = true;
    m_unfinished.reset();
}

bool CsFileWriter::CommitIfFree(const CString& path) {
    const fs::path target = FindTarget(path, {});
    if (target.parent_path() != m_target.parent_path())
        throw CsFileException(std::errc::invalid_argument, path);
    return TakeName(target);
}

bool CsFileWriter::TakeName(const fs::path& target) {
    const CString path = FromNativePath(target);
    Finish();
    // A file system without the flag still makes hard links, which never replace either.
    if (renameat2(AT_FDCWD, m_sibling.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            return false;
        if (errno != EINVAL && errno != ENOSYS)
            throw CsFileException::FromErrno(path);
        if (link(m_sibling.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST)
                return false;
            throw CsFileException::FromErrno(path);
        }
        unlink(m_sibling.c_str());
    }
    m_target = target;
    m_committed = true;
    m_unfinished.reset();
    return true;
}

bool CreateFileIfFree(const CString& path) {
    const fs::path target = FindTarget(path, {});
    const int descriptor = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST)
        return false;
    if (descriptor < 0)
        throw CsFileException::FromErrno(path);
    CsFile(descriptor, path).Close();
    return true;
}

void WriteWholeFile(const CString& path, std::string_view bytes, const FileWriterOptions& options) {
    CsFileWriter writer(path, options);
    writer.Write(bytes);
    writer.Commit();
}

bool TryWriteWholeFile(const CString& path, std::string_view bytes, const FileWriterOptions& options) {
    try {
        WriteWholeFile(path, bytes, options);
        return true;
    } catch (const CsFileException&) {
        return false;
    }
}

} // namespace kavina
