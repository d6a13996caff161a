#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavina::test {

/// A new empty folder, removed with all it holds when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    /// The native path of an entry. While it is ASCII it serves as a CString path too.
    std::string operator/(std::string_view name) const { return (m_path / name).string(); }

    /// Every file below the folder, relative and sorted.
    std::vector<std::string> Files() const;

private:
    std::filesystem::path m_path;
};

/// Both throw on failure. Writing makes the folders on the way.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// Bytes from hexadecimal digits; white space is skipped.
std::string FromHex(std::string_view digits);

std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// While it lives, a write that would take any file past `bytes` fails as on a full disk.
/// File modes cannot do that job, because tests may run as root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::size_t m_previous;
};

} // namespace kavina::test
