/*
 * Decides whether a supplied file or the user's copy of it is opened, and where such copies live.
 * The two are matched by file name alone: the name of the supplied file is joined to the edit
 * folder. File times are compared first, then the revision, and only when both leave doubt is the
 * user asked. Accepting a copy changes its time, which is what settles the question for later
 * runs.
 */
#include "engine/files/user_copy.h"

#include "engine/document.h"
#include "engine/files/open_document.h"
#include "engine/model/host_settings.h"
#include "engine/summary/summary_info.h"
#include "engine/templates/odt_package.h"
#include "objects/persistence.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"

namespace kavina {
namespace {

constexpr std::pair<const char*, ReportFileKind> kKindsByExtension[] = {
    {"txt", ReportFileKind::TextTemplate},
    {"htm", ReportFileKind::HtmlTemplate},
    {"odt", ReportFileKind::OpenDocumentTemplate},
    {"zkv", ReportFileKind::PrintBackup},
};

/// Whether the copy was made from the revision that is supplied now.
bool IsUserCopyCurrent(const CString& supplied, const CString& copy) {
    const ReportFileKind kind = GetReportFileKind(supplied);
    // A text has nothing to tell by.
    if (kind == ReportFileKind::TextTemplate)
        return false;
    if (kind == ReportFileKind::OpenDocumentTemplate)
        return !IsTemplateVersionChanged(supplied, copy);
    const std::optional<CSummInfo> suppliedSummary = ReadFileSummaryInfo(supplied);
    const std::optional<CSummInfo> copySummary = ReadFileSummaryInfo(copy);
    // A summary that could not be read counts as a different revision, so the doubt goes to the
    // user and the copy is not accepted silently.
    return suppliedSummary && copySummary && suppliedSummary->GetRevNumber() == copySummary->GetRevNumber();
}

/// With the supplied file's time, the copy is not in doubt again until the next update.
CString AcceptUserCopy(const CString& copy, FileTime suppliedTime) {
    SetFileLastWriteTime(copy, suppliedTime);
    return copy;
}

/// False when the user gave it up, and so has to choose again.
bool MakeCustomReport(const CRpDoc& document, const CString& copy) {
    // Without a callback the answer is true as well: the caller goes on to the supplied file and
    // the copy stays on disk.
    const auto& addCustomReport = document.Host().callbacks.addCustomReport;
    try {
        if (!addCustomReport)
            return true;
        if (!addCustomReport())
            return false;
    } catch (...) {
        // Whatever the host threw, it has not taken the copy over, so that stays.
        return true;
    }
    // Reached only after the host has reported success, because from here the copy and its "dat"
    // companion are gone.
    RemoveFile(copy);
    RemoveFile(ChangeFileExtension(copy, "dat"));
    return true;
}

std::optional<CString> AskAboutOutdatedCopy(const CRpDoc& document, const CString& supplied,
                                            const CString& copy, FileTime suppliedTime) {
    // Repeats only when the host gave up making a custom report. A choice that is none of the
    // three named ones opens the supplied file and leaves the copy with its older time, so the
    // next interactive run asks again.
    while (true) {
        const LayoutUpdate choice = GetPrompts().ChooseLayoutUpdate(GetHostEnvironment().reportName);
        if (choice == LayoutUpdate::Cancel)
            return std::nullopt;
        if (choice == LayoutUpdate::KeepUserCopy)
            return AcceptUserCopy(copy, suppliedTime);
        if (choice != LayoutUpdate::MakeCustomReport || MakeCustomReport(document, copy))
            return supplied;
    }
}

} // namespace

// Anything outside the table is taken for a layout, including XML files and names without an
// extension.
ReportFileKind GetReportFileKind(const CString& path) {
    for (const auto& [extension, kind] : kKindsByExtension)
        if (FileExtensionIs(path, extension))
            return kind;
    return ReportFileKind::Layout;
}

// A file of the same name elsewhere does not count, nor does a writable one in the supplied
// folder. Existence is tested before the two paths are compared as files.
bool IsSuppliedLayout(const CRpDoc& document, const CString& path) {
    const CString inPrintFolder = JoinPath(GetSuppliedFolder(document), GetFileNameOfPath(path, true));
    return IsReadOnlyFile(path) && FileExists(inPrintFolder) && IsSameFile(path, inPrintFolder);
}

bool IsUserCopy(const CRpDoc& document, const CString& path) {
    const CString copy = GetUserCopyPath(document, path);
    return FileExists(copy) && IsSameFile(path, copy);
}

CString GetEditFolder(const CRpDoc& document) {
    const CString& folder = GetHostEnvironment().editTiskDir;
    return folder.IsEmpty() ? JoinPath(GetSuppliedFolder(document), "Edit") : folder;
}

CString GetUserCopyPath(const CRpDoc& document, const CString& path) {
    return JoinPath(GetEditFolder(document), GetFileNameOfPath(path, true));
}

std::optional<CString> ChooseReportFile(const CRpDoc& document, const CString& path) {
    const CString copy = GetUserCopyPath(document, path);
    const std::optional<FileTime> suppliedTime = GetFileLastWriteTime(path);
    const std::optional<FileTime> copyTime = GetFileLastWriteTime(copy);
    // Having no copy is the plain case. If the supplied file itself has no time, its path is still
    // returned, and opening it brings out the error.
    if (!suppliedTime || !copyTime)
        return path;
    // In the background there is no one to ask, so the host's setting decides and the times are
    // not compared.
    if (!GetErrorProcessor()->IsInteractive())
        return document.Host().changeEdit ? copy : path;
    // Equal times favour the copy, which is why AcceptUserCopy sets them equal.
    if (*copyTime >= *suppliedTime)
        return copy;
    // A newer supplied HTML template wins without a question.
    if (GetReportFileKind(path) == ReportFileKind::HtmlTemplate)
        return path;
    if (IsUserCopyCurrent(path, copy))
        return AcceptUserCopy(copy, *suppliedTime);
    return AskAboutOutdatedCopy(document, path, copy, *suppliedTime);
}

} // namespace kavina
