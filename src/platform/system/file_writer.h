#pragma once

#include "platform/system/file.h"
#include "platform/system/unfinished_files.h"

#include <filesystem>
#include <optional>

namespace kavina {

struct FileWriterOptions {
    /// Mode 0600, for a file with secrets.
    bool ownerOnly = false;
    /// A replaced file keeps its mode and owner. Otherwise it gets those of a new file.
    bool keepMode = true;
    /// Replace the file that a symbolic link names. Otherwise the link itself gives way, so that a link
    /// planted where an export goes cannot steer the write to another file. Only the files that a user edits
    /// in place (settings, ini files and layouts) follow links.
    bool followLink = false;
    /// Commit replaces a file of that name. Otherwise it takes the name only while no file has it, and the
    /// file there, if any, is none of the writer's business.
    bool replace = true;
};

/// The one way to write a file: the bytes go to a sibling, and Commit renames it over the target.
/// Until then the old file is untouched, and a writer that is destroyed first removes its sibling.
///
/// Every failure throws CsFileException. The folder must exist. A target that is read-only, or is no
/// plain file, is refused at once.
class CsFileWriter {
public:
    explicit CsFileWriter(const CString& path, const FileWriterOptions& options = {});
    ~CsFileWriter();
    CsFileWriter(const CsFileWriter&) = delete;
    CsFileWriter& operator=(const CsFileWriter&) = delete;

    /// Unbuffered, so pass blocks. After a failed write Commit fails too.
    void Write(std::string_view bytes);

    /// The open sibling, to seek in or for a library that writes to a descriptor.
    CsFile& File() { return m_file; }

    /// The sibling's name, for a library that opens the file itself. That library must have closed the
    /// file, and reported success, before Commit.
    const std::filesystem::path& SiblingPath() const { return m_sibling; }

    /// The file that Commit replaces.
    const std::filesystem::path& TargetPath() const { return m_target; }

    /// Flushes to the disk, checks the close and renames. Call it once. A writer that must not replace throws
    /// with std::errc::file_exists when a file has the name.
    void Commit();

    /// Commit under the path, which lies in the target's folder, by a rename that never replaces a file:
    /// false when one has that name, so that no two writers, of any process, take one name. Call it until
    /// it succeeds; the target is then that path.
    [[nodiscard]] bool CommitIfFree(const CString& path);

private:
    void Finish();
    bool TakeName(const std::filesystem::path& target);

    std::filesystem::path m_target;
    std::filesystem::path m_sibling;
    std::optional<std::filesystem::perms> m_finalMode; ///< Nothing: as for any new file.
    CsFile m_file;
    std::optional<CsUnfinishedFile> m_unfinished; ///< The sibling, until it is committed.
    std::optional<std::errc> m_failure;
    bool m_replace;
    bool m_committed = false;
    bool m_finished = false;
};

/// Makes an empty file, only while no file has that name: false when one has. Throws CsFileException on any
/// other failure.
[[nodiscard]] bool CreateFileIfFree(const CString& path);

/// Makes or replaces a file through CsFileWriter. Throws CsFileException.
void WriteWholeFile(const CString& path, std::string_view bytes, const FileWriterOptions& options = {});

/// False in place of the exception.
[[nodiscard]] bool TryWriteWholeFile(const CString& path, std::string_view bytes,
                                     const FileWriterOptions& options = {});

} // namespace kavina
