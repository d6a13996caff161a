/*
 * Makes temporary files and folders inside one private folder for each process, and removes them
 * again. A new path asks the process-wide PrivateFolder for its place, which creates the folder at
 * need and first clears those of dead processes. Each CsTempPath then owns one entry and deletes
 * it when destroyed, while the folder itself goes when the static object is destroyed at exit.
 */
#include "platform/system/temporary.h"

#include "platform/system/file.h"
#include "platform/system/native_path.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace kavina {

namespace {

void RemoveTree(const fs::path& path) {
    std::error_code ignored;
    if (!path.empty())
        fs::remove_all(path, ignored);
}

void MakePrivateFolder(const fs::path& path) {
    const CString text = FromNativePath(path);
    // mkdir also fails if the name is taken, so a folder that someone else made is never adopted.
    if (mkdir(path.c_str(), 0700) != 0)
        throw CsFileException::FromErrno(text);
}

constexpr std::string_view kFolderPrefix = "kavina-report-";

/// The process that made a private folder, from its name: the prefix, the process number, a dash and the
/// random part. Nothing for another name.
std::optional<pid_t> OwnerOf(const std::string& name) {
    if (!name.starts_with(kFolderPrefix))
        return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(kFolderPrefix.size());
    const std::size_t dash = rest.find('-');
    pid_t owner = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, owner);
    // The number must reach exactly to the dash and hexadecimal digits must follow:
    // "kavina-report-1234-9f3c" gives 1234, while "kavina-report-12x-9f3c" gives nothing.
    if (dash == std::string_view::npos || dash == 0 || error != std::errc() || end != rest.data() + dash ||
        owner <= 0 || rest.size() == dash + 1 ||
        !std::ranges::all_of(rest.substr(dash + 1), [](char digit) { return std::isxdigit(digit) != 0; }))
        return std::nullopt;
    return owner;
}

/// Removes what killed processes of this user left: a private folder whose process runs no more. A folder
/// of another name or owner, a link and a folder of a running process stay.
void RemoveAbandonedFolders(const fs::path& parent) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::optional<pid_t> owner = OwnerOf(entry.path().filename().string());
        struct stat facts {};
        // lstat shows a link as a link, not as the folder it points to. Signal 0 sends nothing and
        // only asks whether the process exists. Only ESRCH proves that it is gone; EPERM, for one,
        // means that it runs under another user.
        if (!owner || *owner == getpid() || lstat(entry.path().c_str(), &facts) != 0 ||
            !S_ISDIR(facts.st_mode) || facts.st_uid != getuid() || kill(*owner, 0) == 0 || errno != ESRCH)
            continue;
        RemoveTree(entry.path());
    }
}

class PrivateFolder {
public:
    ~PrivateFolder() {
        // A forked child inherits this object with the parent's path, and must not delete the
        // folder that the parent still uses.
        if (m_owner == getpid())
            RemoveTree(m_path);
    }

    fs::path Get() {
        const std::scoped_lock lock(m_mutex);
        // A forked child gets its own, and so does a process whose folder the system has swept away.
        std::error_code error;
        if (m_owner != getpid() || !fs::is_directory(fs::symlink_status(m_path, error))) {
            fs::path parent = fs::temp_directory_path(error);
            if (!parent.is_absolute())
                parent = "/tmp";
            // Zero only until this object has made its first folder, so neither a later
            // replacement nor a forked child with an inherited owner repeats the search.
            if (m_owner == 0)
                RemoveAbandonedFolders(parent);
            fs::path path =
                parent / (std::string(kFolderPrefix) + std::to_string(getpid()) + '-' + MakeRandomName());
            MakePrivateFolder(path);
            // Set only after the folder exists: if making it throws, the old state stays and the
            // next call tries again.
            m_path = std::move(path);
            m_owner = getpid();
        }
        return m_path;
    }

    bool Contains(const fs::path& path) {
        const std::scoped_lock lock(m_mutex);
        // The added slash keeps a sibling whose name merely begins with this one, such as
        // "…-9f3c1" beside "…-9f3c", from matching.
        return !m_path.empty() && path.native().starts_with(m_path.native() + '/');
    }

private:
    std::mutex m_mutex;
    fs::path m_path;
    pid_t m_owner = 0;
};

PrivateFolder& ThePrivateFolder() {
    static PrivateFolder folder;
    return folder;
}

fs::path NewPath(const CString& prefix, const CString& suffix) {
    CString name = prefix + MakeRandomName() + suffix;
    // A slash in the prefix or suffix would lead into another folder; "a/b" becomes "a_b".
    name.Replace('/', '_');
    return PrivateTempFolder() / ToNativeText(name);
}

} // namespace

fs::path PrivateTempFolder() {
    return ThePrivateFolder().Get();
}

bool IsInPrivateTempFolder(const fs::path& path) {
    return ThePrivateFolder().Contains(path);
}

std::string MakeRandomName() {
    return QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
}

CsTempPath CsTempPath::NewFile(const CString& prefix, const CString& suffix) {
    fs::path path = NewPath(prefix, suffix);
    const CString text = FromNativePath(path);
    // O_EXCL makes the call fail on an existing name, even a link, instead of opening it.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw CsFileException::FromErrno(text);
    close(descriptor);
    return CsTempPath(std::move(path));
}

CsTempPath CsTempPath::NewFolder(const CString& prefix) {
    fs::path path = NewPath(prefix, {});
    MakePrivateFolder(path);
    return CsTempPath(std::move(path));
}

// The source is left with an empty path, which RemoveTree passes over, so only the new owner
// deletes.
CsTempPath::CsTempPath(CsTempPath&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

CsTempPath& CsTempPath::operator=(CsTempPath&& other) noexcept {
    // The inner exchange empties `other` before the outer one reads `m_path`. Moving an object to
    // itself therefore keeps its path and removes nothing.
    RemoveTree(std::exchange(m_path, std::exchange(other.m_path, {})));
    return *this;
}

CsTempPath::~CsTempPath() {
    RemoveTree(m_path);
}

CString CsTempPath::Path() const {
    return FromNativePath(m_path);
}

CString CsTempPath::Release() {
    // The destructor now has nothing to delete; the entry goes with the whole private folder.
    return FromNativePath(std::exchange(m_path, {}));
}

} // namespace kavina
