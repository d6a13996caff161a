#pragma once

#include "kavina/cstring.h"

#include <filesystem>

/// Temporary files. All live in one folder of mode 0700 that belongs to this process, is made on first
/// use and is removed at exit; its name holds the process number, so that the first use in a later
/// process removes the folders that killed processes left. Whatever cannot be made throws
/// CsFileException.
namespace kavina {

std::filesystem::path PrivateTempFolder();

/// Whether the native path lies in that folder. Never makes it.
bool IsInPrivateTempFolder(const std::filesystem::path& path);

/// 64 random bits as hexadecimal digits, for a name that nobody else has or can guess.
std::string MakeRandomName();

/// A new, empty, uniquely named file or folder there. It is removed, with all it holds, when the
/// object goes.
class CsTempPath {
public:
    /// The suffix includes its dot.
    static CsTempPath NewFile(const CString& prefix = {}, const CString& suffix = ".tmp");
    static CsTempPath NewFolder(const CString& prefix = {});

    CsTempPath(CsTempPath&& other) noexcept;
    CsTempPath& operator=(CsTempPath&& other) noexcept;
    ~CsTempPath();

    CString Path() const;
    const std::filesystem::path& NativePath() const { return m_path; }

    /// Lets it stay until the process exits, and gives its path.
    CString Release();

private:
    explicit CsTempPath(std::filesystem::path path) : m_path(std::move(path)) {}

    std::filesystem::path m_path;
};

} // namespace kavina
