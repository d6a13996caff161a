#include "platform/system/temporary.h"

#include "platform/system/file.h"
#include "platform/system/native_path.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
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
    if (mkdir(path.c_str(), 0700) != 0)
        throw CsFileException::FromErrno(text);
}

class PrivateFolder {
public:
    ~PrivateFolder() {
        if (m_owner == getpid())
            RemoveTree(m_path);
    }

    fs::path Get() {
        const std::scoped_lock lock(m_mutex);
        // A forked child gets its own, and so does a process whose folder the system has swept away.
        std::error_code error;
        if (m_owner != getpid() || !fs::is_directory(fs::symlink_status(m_path, error))) {
            const fs::path parent = fs::temp_directory_path(error);
            fs::path path = (parent.is_absolute() ? parent : "/tmp") / ("kavina-report-" + MakeRandomName());
            MakePrivateFolder(path);
            m_path = std::move(path);
            m_owner = getpid();
        }
        return m_path;
    }

    bool Contains(const fs::path& path) {
        const std::scoped_lock lock(m_mutex);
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

CsTempPath::CsTempPath(CsTempPath&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

CsTempPath& CsTempPath::operator=(CsTempPath&& other) noexcept {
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
    return FromNativePath(std::exchange(m_path, {}));
}

} // namespace kavina
