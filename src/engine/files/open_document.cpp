/*
 * Fills a document from a file or with starting sections, and ends each attempt in the same
 * concluding step. Opening first settles the path and kind, then empties the document, records the
 * file state, reads by kind and turns exceptions into a reported failure. The concluding step
 * clears a failed document, resets the modified flag and undo state and notifies observers. The
 * file state is shared by all of this and wiped on the way, so a path taken from it must be copied
 * before loading.
 */
#include "engine/files/open_document.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/document_observer.h"
#include "engine/files/file_errors.h"
#include "engine/files/layout_file.h"
#include "engine/files/new_layout.h"
#include "engine/files/user_copy.h"
#include "engine/items/item_resolver.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/model/undo.h"
#include "engine/model/validation.h"
#include "engine/run/noted_problems.h"
#include "engine/run/print_backup.h"
#include "engine/summary/summary_info.h"
#include "engine/templates/text_template.h"
#include "engine/templates/word_template.h"
#include "objects/items/item_array.h"
#include "platform/storage/compound_file.h"
#include "platform/system/file_status.h"
#include "platform/system/settings.h"
#include "toolkit/error_processor.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

/// Everything of the previous file but its page setup and its choice of data, which a new layout takes over.
void ForgetFile(CRpDoc& document) {
    document.DeleteContents();
    document.Items().DeleteAll();
    document.History().Clear();
    document.Summary() = {};
    document.Modes().printBackup = false;
    // The right side is evaluated before the assignment, so a cancelled choice survives the reset
    // while the other members return to their defaults. A later opening can then see it and return
    // without asking again.
    document.File() = {.updateCancelled = document.File().updateCancelled};
}

// Goes further than ForgetFile by resetting page setup and properties too. A new layout must not
// come through here before its sections are added, because it builds on those two.
void MakeEmpty(CRpDoc& document) {
    ForgetFile(document);
    document.PageSetup() = {};
    document.Properties() = {};
}

// The opened flag is set after the clean-up, which would otherwise reset it. In the designer the
// state reached here becomes the first undo step and is marked as saved. Observers are told last,
// when the state is final.
bool FinishOpening(CRpDoc& document, bool opened) {
    if (!opened) {
        MakeEmpty(document);
        document.UpdateDocSize(true);
    }
    document.File().opened = opened;
    document.SetModifiedFlag(false);
    if (document.GetUse() == DocumentUse::Designer) {
        document.SaveUndo({});
        document.History().MarkSaved();
    }
    document.Notify(&IDocumentObserver::OnFileStateChanged);
    return opened;
}

/// A folder, a pipe or a device would block the reader or feed it without end.
void RefuseUnlessPlainFile(const CString& path) {
    // A path without a status passes, so a missing file is left for the reader to fail on with its
    // own error.
    if (const std::optional<CFileStatus> status = GetFileStatus(path); status && !status->isPlainFile)
        throw CsCompoundFileException(CsCompoundFileException::Cause::NotCompoundFile);
}

/// Whether a template opened; what stopped it is told here, where its opening is concluded.
bool Opened(const CsRunResult& result) {
    TellRunFailure(result.failure);
    return result.done;
}

/// False when the reader has reported a failure itself; otherwise it throws.
bool ReadByKind(CRpDoc& document, const CString& path, ReportFileKind kind) {
    switch (kind) {
    case ReportFileKind::Layout:
        ReadLayoutFile(document, path);
        // Reached only when reading did not throw, so a layout that failed to load is not claimed
        // here.
        ClaimLayoutFile(document);
        return true;
    case ReportFileKind::PrintBackup: return OpenPrintBackup(document, path);
    case ReportFileKind::TextTemplate:
    case ReportFileKind::HtmlTemplate: return Opened(LoadTextDefinition(document, path));
    case ReportFileKind::OpenDocumentTemplate: return Opened(OpenWordTemplate(document, path));
    }
    return false;
}

// Undo recording is suspended and names resolve as coming from a file until this returns, on
// failure too. The path must not refer to the document's own file state, because MakeEmpty clears
// that before the path is used. The failure text is filled in only when an exception was caught; a
// false from ReadByKind leaves it as it was.
bool Load(CRpDoc& document, const CString& path, ReportFileKind kind, CString* failure = nullptr) {
    const auto noUndo = document.History().Suspend();
    const CsItemResolver::Scope fromFile(document.Resolver(), NameSource::File);
    MakeEmpty(document);
    try {
        CsFileState& file = document.File();
        file.layoutPath = path;
        file.kind = kind;
        file.supplied = IsSuppliedLayout(document, path);
        file.userCopy = IsUserCopy(document, path);
        document.Modes().printBackup = kind == ReportFileKind::PrintBackup;
        RefuseUnlessPlainFile(path);
        return ReadByKind(document, path, kind);
    } catch (const std::exception& error) {
        const CString reason = ReportLoadException(path, error);
        if (failure)
            *failure = reason;
        return false;
    }
}

/// A preview that starts the designer leaves its folders in the settings. A root that the host has given
/// the document is not overruled by them.
void TakeOverFolders(CRpDoc& document) {
    HostEnvironment& environment = GetHostEnvironment();
    const auto takeOver = [](const char* name, auto&... folders) {
        // An empty setting changes nothing. Otherwise every folder passed gets the same value,
        // which is how "RootDir" reaches both the environment and the host settings.
        if (const CString folder = ReadRegistryString(kSettingsKey, name); !folder.IsEmpty())
            ((folders = folder), ...);
    };
    if (document.Host().rootFolder.IsEmpty())
        takeOver("RootDir", environment.rootDir, document.Host().rootFolder);
    takeOver("EditDir", environment.editTiskDir);
    takeOver("CopyDir", environment.copyTiskDir);
}

// Once groups are listed for a layout, the same file is loaded again and the path argument is
// ignored, so the choice between supplied file and user's copy is not repeated. Outside a host's
// run the path is read as a layout whatever its extension.
bool OpenReportFile(CRpDoc& document, const CString& path) {
    CsFileState& file = document.File();
    if (file.groupsListed && file.kind == ReportFileKind::Layout)
        return Load(document, CString(file.layoutPath), ReportFileKind::Layout);
    if (file.updateCancelled)
        return false;
    if (!document.IsHostRun()) {
        TakeOverFolders(document);
        return Load(document, path, ReportFileKind::Layout);
    }
    const std::optional<CString> chosen = ChooseReportFile(document, path);
    // Stored before loading, since the reset inside Load carries this one value over.
    file.updateCancelled = !chosen;
    return chosen && Load(document, *chosen, GetReportFileKind(*chosen));
}

void ReportUnknownVariables(CRpDoc& document) {
    CsList<CString> names;
    for (const CString& name : document.Resolver().TakeUnknownVariables())
        names.Add(name);
    if (!names.IsEmpty())
        GetErrorProcessor()->MessageByText(LoadResString(StringId::BadVariables) + CsText::Join(names, ", "));
}

} // namespace

// The data is opened before the sections are added because the user may choose the report kind
// there, and the kind decides which sections follow. If that fails, the page setup kept so far is
// dropped as well.
bool OnNewDocument(CRpDoc& document) {
    ForgetFile(document);
    document.Summary().StampNewLayout();
    if (!OpenReportData(document))
        return FinishOpening(document, false);
    AddFormulaVariables(document);
    AddStartingSections(document);
    return FinishOpening(document, true);
}

// The valid flag starts as true and may be cleared during loading. Interactively only the opening
// counts: a layout that loaded but lost the flag gives true. In the background the same layout
// gives false, and the outcome is reported before returning.
bool OnOpenDocument(CRpDoc& document, const CString& path) {
    CsRunState& run = document.Run();
    run.valid = true;
    // The path may be the document's own, which opening forgets.
    const bool opened = FinishOpening(document, OpenReportFile(document, CString(path)));
    ReportUnknownVariables(document);
    if (GetErrorProcessor()->IsInteractive())
        return opened;
    run.valid = run.valid && opened;
    ReportValidation(document);
    return run.valid;
}

// The kind is fixed, so neither the extension nor an existing user's copy redirects the reading.
// The path is copied because it may belong to the document being emptied.
bool OpenLayoutFile(CRpDoc& document, const CString& path, CString& failure) {
    return FinishOpening(document, Load(document, CString(path), ReportFileKind::Layout, &failure));
}

// Works without a document, so it can compare two files while another is being chosen. Exceptions
// are reported here and do not reach the caller.
std::optional<CSummInfo> ReadFileSummaryInfo(const CString& path) {
    try {
        RefuseUnlessPlainFile(path);
        return ReadLayoutSummary(path);
    } catch (const std::exception& error) {
        ReportLoadException(path, error);
        return std::nullopt;
    }
}

} // namespace kavina
