#include "output/job/html_output.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/run/noted_problems.h"
#include "objects/persistence.h"
#include "output/office/output_file.h"
#include "platform/system/file.h"
#include "platform/system/file_status.h"
#include "platform/system/ini_file.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/special_folders.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"

#include <QSysInfo>

#include <algorithm>

namespace kavina {
namespace {

/// A relative name lies beside the list. Without a list there is nothing to copy; a list that is there but
/// cannot be read, such as a pipe or one beyond the limit of ini files, throws CsFileException.
std::vector<CString> ListHtmlTemplateFiles(const CRpDoc& document) {
    const CString folder = GetSuppliedFolder(document);
    const CString path = JoinPath(folder, "HTML.cfg");
    const CsIniFile list =
        GetFileStatus(path) ? CsIniFile::FromBytes(ReadWholeFile(path, kIniFileLimit)) : CsIniFile();
    const CString section = RemoveFileExtension(GetFileNameOfPath(document.File().layoutPath, true));

    std::vector<CString> files;
    for (CString file; !(file = list.GetString(section, FormatText("File%02d", files.size()))).IsEmpty();)
        files.push_back(IsAbsolutePath(file) || IsNetworkPath(file) ? file : JoinPath(folder, file));
    return files;
}

/// The most that one listed file may hold, and all of them together: each is held until all are read.
constexpr std::uint64_t kListedFileLimit = std::uint64_t(64) << 20;
constexpr std::uint64_t kListedFilesLimit = std::uint64_t(256) << 20;

/// Not done when a copy could not be written, or, in a run that nobody watches, a file could not be read;
/// then nothing is copied. The list may come from anyone and the copies go where others read them, so only
/// plain files of the report root are read, every link followed.
CsRunResult CopyFiles(const CRpDoc& document, const std::vector<CString>& folders) {
    const CString root = document.GetRootFolder().IsEmpty() ? CString(".") : document.GetRootFolder();
    std::vector<std::pair<CString, std::string>> sources;
    CsRunResult copied{.done = true};
    const auto fail = [&copied](RunProblemKind kind, const CString& path, std::errc cause) {
        copied.failure.push_back({.kind = kind, .name = path, .detail = SystemErrorText(cause)});
        copied.done = false;
    };
    std::vector<CString> listed;
    try {
        listed = ListHtmlTemplateFiles(document);
    } catch (const CsFileException& error) {
        fail(RunProblemKind::FileUnreadable, error.GetPath(), error.GetCause());
    }
    std::uint64_t held = 0;
    for (const CString& source : listed) {
        try {
            const std::uint64_t limit = std::min(kListedFileLimit, kListedFilesLimit - held);
            held += sources.emplace_back(source, ReadWholeFileInside(source, root, limit)).second.size();
        } catch (const CsFileException& error) {
            fail(RunProblemKind::FileUnreadable, error.GetPath(), error.GetCause());
        }
    }
    if (!copied && IsUnwatchedRun(document))
        return copied;
    // A file that could not be read is told; only a copy that could not be written fails a watched run.
    copied.done = true;
    for (const auto& [source, bytes] : sources) {
        for (const CString& folder : folders) {
            const CString target = JoinPath(folder.IsEmpty() ? "." : folder, GetFileNameOfPath(source, true));
            if (IsSameFile(source, target))
                continue;
            try {
                WriteWholeFile(target, bytes);
            } catch (const CsFileException& error) {
                fail(RunProblemKind::FileNotWritten, target, error.GetCause());
            }
        }
    }
    return copied;
}

} // namespace

CsRunResult CopyHtmlTemplateFiles(const CRpDoc& document, const CString& folder) {
    return CopyFiles(document, {folder});
}

CString WriteTemporaryHtml(const CRpDoc& document, std::string_view page, std::vector<CsRunProblem>& failed) {
    CString exportFolder = GetHostEnvironment().exportTiskDir;
    if (exportFolder.IsEmpty())
        exportFolder = JoinPath(GetSuppliedFolder(document), "Export");
    CreateDirectoryTree(exportFolder);
    const CString temporary = GetTempFolder();
    // The page is shown all the same: a missing picture spoils no data.
    const std::vector<CsRunProblem> copyFailures = CopyFiles(document, {exportFolder, temporary}).failure;
    failed.insert(failed.end(), copyFailures.begin(), copyFailures.end());

    const CString name = FormatText("%s_%s_temp.htm", CString::FromQString(QSysInfo::machineHostName()),
                                    CString::FromQString(qEnvironmentVariable("USER")));
    CString path = JoinPath(temporary, MakeValidFileName(name));
    WriteOutputFile(path, page);
    return path;
}

} // namespace kavina
