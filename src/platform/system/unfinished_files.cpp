#include "platform/system/unfinished_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace kavina {
namespace {

struct Entry {
    std::string path;
    dev_t device;
    ino_t inode;
};

struct Registry {
    std::timed_mutex mutex;
    std::map<unsigned long long, Entry> entries;
    unsigned long long next = 0;
};

/// Never destroyed: the quick exit runs while other threads may still use it.
Registry& TheRegistry() {
    static auto* const registry = new Registry;
    return *registry;
}

void RemoveUnfinished() {
    Registry& registry = TheRegistry();
    // A thread that registers holds the lock only for a moment; one stopped while holding it costs the files.
    std::unique_lock lock(registry.mutex, std::chrono::milliseconds(100));
    if (!lock)
        return;
    for (const auto& [key, entry] : registry.entries) {
        struct stat named {};
        if (lstat(entry.path.c_str(), &named) == 0 && named.st_dev == entry.device &&
            named.st_ino == entry.inode)
            unlink(entry.path.c_str());
    }
}

} // namespace

CsUnfinishedFile::CsUnfinishedFile(const std::filesystem::path& path, int descriptor) {
    static const bool registered = at_quick_exit(RemoveUnfinished) == 0;
    std::ignore = registered;
    struct stat opened {};
    const bool known = fstat(descriptor, &opened) == 0;
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    m_key = ++registry.next;
    if (known)
        registry.entries.emplace(m_key, Entry{path.string(), opened.st_dev, opened.st_ino});
}

CsUnfinishedFile::~CsUnfinishedFile() {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    registry.entries.erase(m_key);
}

} // namespace kavina
