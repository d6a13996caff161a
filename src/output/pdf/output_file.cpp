#include "output/pdf/output_file.h"

#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/special_folders.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

using enum PdfOverwriteMode;

constexpr const char* kPdf = "pdf";
constexpr const char* kIsdoc = "isdoc";

bool ShowSettingsSheet(tsPdfExportSettings& settings) {
    if (settings.OverwriteMode != Overwrite && settings.OverwriteMode != Append)
        settings.OverwriteMode = settings.Batch ? NeverOverwrite : Overwrite;
    settings.AlwaysAsk = false;
    return GetPrompts().EditPdfSettings(settings);
}

void AddExtension(tsPdfExportSettings& settings) {
    if (!settings.KeepExtension && !FileExtensionIs(settings.FileName, kPdf))
        settings.FileName += CString('.') + kPdf;
}

bool MayOverwrite(const CString& path) {
    const CString question = FormatText(u8"Soubor %s již existuje. Chcete ho přepsat?", path);
    return GetErrorProcessor()->PromptByText(question, Answer::No, PromptButtons::YesNo) == Answer::Yes;
}

bool RefusesToOverwrite(const tsPdfExportSettings& settings) {
    return settings.OverwriteMode == Ask && FileExists(settings.FileName) && !MayOverwrite(settings.FileName);
}

/// False when the person cancels, or will not have the file with the extension added replaced.
bool AskForFile(tsPdfExportSettings& settings) {
    const std::optional<FileChoice> choice =
        GetPrompts().ChooseFile({.purpose = FileRequest::Purpose::Save,
                                 .folder = GetFolderOfPath(settings.FileName),
                                 .name = GetFileNameOfPath(settings.FileName),
                                 .filters = {{"PDF dokument (*.pdf)", "*.pdf"}}});
    if (!choice)
        return false;
    settings.FileName = choice->path;
    AddExtension(settings);
    // The dialog has asked about the name as chosen, and adds no extension to one with a dot.
    return settings.FileName == choice->path || !FileExists(settings.FileName) ||
           MayOverwrite(settings.FileName);
}

} // namespace

bool AppendsToPdf(const tsPdfExportSettings& settings) {
    return !settings.AlwaysAsk && settings.OverwriteMode == Append;
}

bool TakesFreePdfName(const tsPdfExportSettings& settings) {
    return (!settings.AlwaysAsk && settings.OverwriteMode == NeverOverwrite) ||
           (settings.IsdocFile && settings.OverwriteMode != Append);
}

void CommitPdfFile(CsFileWriter& writer, tsPdfExportSettings& settings) {
    if (TakesFreePdfName(settings))
        settings.FileName = CommitUnderFreeName(writer, settings.FileName, settings.IsdocFile ? kIsdoc : "");
    else
        writer.Commit();
}

bool ChoosesPdfFileUnasked(const tsPdfExportSettings& settings) {
    return !settings.OpenSettings && !settings.AlwaysAsk && settings.OverwriteMode != Ask;
}

PdfExportStatus ChoosePdfFile(tsPdfExportSettings& settings, const CString& reportName) {
    if (settings.OpenSettings && !ShowSettingsSheet(settings))
        return PdfExportStatus::Cancelled;

    if (settings.FileName.IsEmpty()) {
        // A folder that the user did not ask for is not made: without a desktop the file goes home.
        CString folder = GetDesktopFolder();
        if (!IsFolder(folder))
            folder = GetHomeFolder();
        if (folder.IsEmpty())
            return PdfExportStatus::WriteFailed;
        settings.FileName = JoinPath(folder, MakeValidFileName(reportName) + '.' + kPdf);
    }

    // Before asking too, so that the question is about the file that would be replaced.
    AddExtension(settings);
    if ((settings.AlwaysAsk || RefusesToOverwrite(settings)) && !AskForFile(settings))
        return PdfExportStatus::Cancelled;

    // The free name is taken as the file is committed, for another export may take any name chosen now.
    settings.File = AppendsToPdf(settings) && FileExists(settings.FileName) ? settings.FileName : CString();
    return PdfExportStatus::Ok;
}

} // namespace kavina
