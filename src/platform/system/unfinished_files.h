#pragma once

#include <filesystem>

namespace kavina {

/// A file that the process makes beside a user's files and removes itself once done with it: a writer's
/// sibling, a lock file. A process made to end at once by std::quick_exit, as after a signal that the run
/// does not answer in time, removes the files still registered, so that it leaves none of them behind.
/// Only the very file registered is removed, never another that has taken its name since.
class CsUnfinishedFile {
public:
    /// The descriptor is that of the file at the path; only its identity is kept.
    CsUnfinishedFile(const std::filesystem::path& path, int descriptor);
    ~CsUnfinishedFile();
    CsUnfinishedFile(const CsUnfinishedFile&) = delete;
    CsUnfinishedFile& operator=(const CsUnfinishedFile&) = delete;

private:
    unsigned long long m_key;
};

} // namespace kavina
