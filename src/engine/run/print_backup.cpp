/*
 * Saves a finished run as a file and loads it back as a document whose pages are complete. Write
 * and Read are mirror images: version, program version, header, fonts, page count, then the pages,
 * so a change to one needs the same change in the other and a new version number. Both work page
 * by page through the document's page store, which keeps memory use small. SavePrintBackup only
 * finds a path for WritePrintBackup, which checks the document first and turns exceptions into
 * messages, as OpenPrintBackup does for reading.
 */
#include "engine/run/print_backup.h"

#include "engine/document.h"
#include "engine/files/file_errors.h"
#include "engine/files/layout_archive.h"
#include "engine/files/load_steps.h"
#include "engine/items/item_resolver.h"
#include "engine/items/item_values.h"
#include "engine/items/predefined_variables.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/program_version.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "objects/class_table.h"
#include "objects/font_table.h"
#include "platform/storage/archive.h"
#include "platform/system/file_writer.h"
#include "platform/values/narrow.h"
#include "platform/values/scope.h"
#include "toolkit/dates.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_dialog.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

// Read compares the file's version with these: from 1 on a program version follows the number, and
// below 2 AcceptLayoutHeader is told that the left margin is in the older form.
constexpr int kVersionWithProgram = 1;
constexpr int kVersionWithLeftMarginFromLeft = 2;
constexpr int kVersion = 2;

constexpr const char* kExtension = ".zkv";

// Returns false so that a caller can report and give up in one statement.
bool Fail(const CString& message) {
    GetErrorProcessor()->MessageByText(message);
    return false;
}

// Serves both directions, so the order of fields cannot differ between them. The parameters are
// not const because loading fills them.
void SerializeHeader(CArchive& archive, CsPageSetup& page, CsLayoutProperties& properties) {
    archive.ExchangeLong(properties.selIDCounter);
    archive.ExchangeWord(properties.groupCount);
    SerializePageFields(archive, page, properties);
}

/// The header gives each length 16 bits, which in print units is 1.3 m.
bool FitsHeader(const CRpDoc& document) {
    // These are copies, since loading overwrites them. A length of 70000 cannot come back from 16
    // bits as itself, so the comparison fails and no backup is written.
    CsPageSetup page = document.PageSetup();
    CsLayoutProperties properties = document.Properties();
    CArchive stored = CArchive::ForStoring();
    SerializeHeader(stored, page, properties);
    CArchive loaded = CArchive::ForLoading(stored.GetBytes());
    SerializeHeader(loaded, page, properties);
    return page == document.PageSetup();
}

// The store reads its pages in their full form, so the short one is switched on only around each write.
void Write(CRpDoc& document, CsFileWriter& file) {
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, document);
    archive.WriteWord(kVersion);
    archive.WriteString(kProgramVersion);
    SerializeHeader(archive, document.PageSetup(), document.Properties());
    document.GetFonts().Serialize(archive);

    ClStranka& pages = document.Pages();
    // The count stands before the pages because Read has no other mark for where they end.
    archive.WriteWord(Narrow<std::uint16_t>(pages.GetCount()));
    for (int index = 0; index < pages.GetCount(); ++index) {
        // May also push another page out into the store's own file, which is a further reason to
        // fetch it before the short form is on.
        ClSekce& page = pages.GetPage(index);
        const CsScopedValue shortForms(document.Modes().printBackup, true);
        page.Serialize(archive);
        // Read forgets at the same point, so both sides begin each page with no objects known.
        archive.ForgetObjects();
        // Emptying the archive here keeps it from growing with the report. The first piece also
        // carries the header and the fonts.
        file.Write(archive.TakeBytes());
    }
    // Matters for a report without pages, whose header and fonts are still waiting in the archive.
    file.Write(archive.TakeBytes());
    // Reached only when everything has been written; an exception on the way skips it, and the
    // older file stays.
    file.Commit();
}

void Read(CRpDoc& document, CArchive& archive, int version) {
    CsDocumentModes& modes = document.Modes();
    // The scoped values return to what they were on leaving, also when the archive turns out to be
    // bad and throws.
    const CsScopedValue scalingBack(modes.printLevel, CsDocumentModes::kScalingBack);
    const CsScopedValue preview(modes.preview, true);
    // Conditions and group fields still name items, which a backup does not have and nobody is asked about.
    const CsItemResolver::Scope names(document.Resolver(), NameSource::Document);
    AddPredefinedVariables(document.Items());

    // The text is not used, but has to be read to get past it. Version 0 goes straight on to the
    // header.
    if (version >= kVersionWithProgram)
        archive.ReadString();
    CsPageSetup setup;
    CsLayoutProperties properties;
    SerializeHeader(archive, setup, properties);
    setup.Scale(modes, ScaleMode::Print);
    AcceptLayoutHeader(document, setup, properties, version < kVersionWithLeftMarginFromLeft);
    document.GetFonts().Serialize(archive);

    ClStranka& pages = document.Pages();
    for (int left = archive.ReadWord(); left > 0; --left) {
        // The page is added empty and filled in place. That works because adding sends out only an
        // older page, while this one is among the newest, which stay in memory until FinishRun.
        pages.AddPage(std::make_unique<ClSekce>()).Serialize(archive);
        archive.ForgetObjects();
    }
    // Must wait until the last page is filled, as from here on pages may be archived and dropped.
    pages.FinishRun();
    document.Run().pagesShown = pages.GetCount();
}

CString ProposeFolder(const CRpDoc& document) {
    const CString& chosen = GetHostEnvironment().backTiskDir;
    return chosen.IsEmpty() ? JoinPath(JoinPath(document.GetRootFolder(), "Tisk"), u8"Zálohy") : chosen;
}

CString ProposeName(CRpDoc& document) {
    const CString reportName = GetReportName(document);
    CString name = (reportName.IsEmpty() ? "Zaloha" : reportName) + " - " + GetToday().Format("%Y%m%d");
    // The date is already in the name, the extension not yet, or its dot would be replaced too. A
    // report called "A/B: 1.2" becomes "A-B- 1-2", followed by the date and ".zkv".
    for (const char reserved : std::string_view("/\\:*?\"<>|."))
        name.Replace(CString(reserved), "-");
    return name + kExtension;
}

} // namespace

bool SavePrintBackup(CRpDoc& document) {
    const CString folder = ProposeFolder(document);
    // Made before the dialog opens, which is to start in this folder.
    CreateDirectoryTree(folder);
    const std::optional<FileChoice> choice =
        ShowFileDialog({.purpose = FileRequest::Purpose::Save,
                        .title = LoadResString(StringId::SaveBackupTitle),
                        .folder = folder,
                        .name = ProposeName(document),
                        .filters = {{u8"Tisková záloha KAVINA (*.zkv)", "*.zkv"}}});
    if (!choice)
        return false;
    const CString& path = choice->path;
    // Case does not matter, so "x.ZKV" passes. Any other ending is refused, and none is added.
    if (!path.Right(CString(kExtension).GetLength()).EqualsNoCase(kExtension))
        return Fail(LoadResString(StringId::BackupNeedsExtension));
    return WritePrintBackup(document, path);
}

bool WritePrintBackup(CRpDoc& document, const CString& path) {
    // Checked before the file is touched, so a refusal here leaves nothing behind on the disk.
    if (!document.GetModes().IsPrinting() || !document.Pages().IsComplete() || !FitsHeader(document))
        return Fail(LoadResString(StringId::BackupNotSaved));
    // Declared outside the try so that the handler can tell the stages apart: it is still empty if
    // opening the file failed, and set if writing did.
    std::optional<CsFileWriter> file;
    try {
        Write(document, file.emplace(path));
        return true;
    } catch (const std::exception& error) {
        if (!file) {
            ReportSaveException(FormatResMessage(StringId::CannotWriteFile, path), path, error);
            return false;
        }
        // A page that cannot be read back says why first; a file that cannot be written says why too.
        const auto* failure = dynamic_cast<const CsRunFailure*>(&error);
        // The noted problems come first, then the general message below. Other errors get both in
        // one call of ReportSaveException.
        if (failure)
            TellRunFailure(failure->GetProblems());
        if (failure || dynamic_cast<const CsUserException*>(&error))
            return Fail(LoadResString(StringId::BackupNotSaved));
        ReportSaveException(LoadResString(StringId::BackupNotSaved), path, error);
        return false;
    }
}

bool OpenPrintBackup(CRpDoc& document, const CString& path) {
    std::optional<CsFile> file;
    try {
        file.emplace(path);
        // A read that does not fill the buffer counts as failed, so a file cut short is not taken
        // for a whole one. Reading on demand also spares holding the whole backup in memory.
        const auto source = [&file](std::span<char> buffer) { return file->Read(buffer) == buffer.size(); };
        CArchive archive = CArchive::ForLoading(source, file->GetLength());
        UseForObjects(archive, document);
        const int version = archive.ReadWord();
        // Judged before anything else is read, because the layout after the number is known only
        // up to kVersion.
        if (version > kVersion)
            return Fail(FormatResMessage(StringId::NewerBackup, kProgramVersion, "XXXX"));
        Read(document, archive, version);
        return true;
    } catch (const CsUserException&) {
        // Returns without a message of its own, unlike the other failures.
        return false;
    } catch (const std::exception&) {
        // `file` is set once opening has succeeded, so what fails later is put down to the
        // contents.
        return Fail(file ? LoadResString(StringId::BadBackupFormat)
                         : FormatResMessage(StringId::CannotOpenFile, path));
    }
}

} // namespace kavina
