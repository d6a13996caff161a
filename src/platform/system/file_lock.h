#pragma once

#include "platform/system/file.h"
#include "platform/system/unfinished_files.h"

#include <filesystem>
#include <memory>

namespace kavina {

/// An exclusive lock between processes, held while the object lives. The lock file exists only while
/// somebody holds it; one left behind by a killed process blocks nobody. Two objects of one process
/// exclude each other too.
class CsFileLock {
public:
    enum class Wait { No, UntilFree };

    /// Null when the file cannot be made or, without waiting, when another holds the lock.
    static std::unique_ptr<CsFileLock> Acquire(const CString& path, Wait wait);

    /// Holds a file that is read and then replaced, through the lock file "PATH.lock" beside it, waiting for
    /// whoever holds it now. Every change made from a file's old content takes it, so that none is lost.
    static std::unique_ptr<CsFileLock> Hold(const CString& path) {
        return Acquire(path + ".lock", Wait::UntilFree);
    }

    ~CsFileLock();
    CsFileLock(const CsFileLock&) = delete;
    CsFileLock& operator=(const CsFileLock&) = delete;

private:
    CsFileLock(CsFile file, std::filesystem::path path);

    CsFile m_file;
    std::filesystem::path m_path;
    CsUnfinishedFile m_unfinished;
};

} // namespace kavina
