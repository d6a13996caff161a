/*
 * Works out the options, the file name and the file request for the export dialog.
 * ProposeSpreadsheetSettings takes the folder from the host environment, creates it, and sends a
 * name through ApplyType and then NumberExportFile. The extension has to be settled first, because
 * the search for a free name looks for the whole file name.
 */
#include "output/spreadsheet/export_file.h"

#include "platform/values/number_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"

namespace kavina {

tsSpreadsheetOptions SpreadsheetOptionsOf(SpreadsheetType type) {
    using enum SpreadsheetType;
    const bool styled = type == ExcelHtml || type == Html;
    return {.nonBreakingSpaces = type != ExcelHtml && type != Excel97,
            .noRepeatedPageHeaders = true,
            .exportEmptyTexts = type == Excel97,
            .narrowEmptyRows = styled,
            .showConflicts = styled};
}

CString ApplyType(const CString& file, SpreadsheetType type) {
    return ChangeFileExtension(file, type == SpreadsheetType::Excel97 ? "xls" : "htm");
}

CString NumberExportFile(CString file) {
    while (FileExistsByStatus(file)) {
        const CString stem = RemoveFileExtension(file);
        const CString name = GetFileNameOfPath(stem);
        // For "Export(2)" this is 6, so the number is "(2)", the next is 3 and the stem is cut
        // back to "Export". Without a bracketed end the number is empty and counting starts at 2.
        const int open = name.EndsWith(")") ? name.ReverseFind('(') : -1;
        const CString number = open < 0 ? CString() : name.Mid(open);
        const std::int64_t next = open < 0 ? 2 : LeadingInt(number.Mid(1)) + std::int64_t{1};
        const CString numbered =
            stem.Left(stem.GetLength() - number.GetLength()) + '(' + IntToText(next) + ')';
        // A number that comes out unchanged would try the same name forever, so "(2)" is then
        // added to the whole stem.
        file = AppendExtension(numbered == stem ? stem + "(2)" : numbered, GetFileExtension(file));
    }
    return file;
}

FileRequest MakeExportFileRequest(const tsSpreadsheetSettings& settings) {
    const FileFilter filter = settings.type == SpreadsheetType::Excel97
                                  ? FileFilter{u8"sešit aplikace Excel (*.xls)", "*.xls"}
                                  : FileFilter{"HTML dokument (*.htm)", "*.htm"};
    return {FileRequest::Purpose::Save,
            LoadResString(StringId::SaveExportTitle),
            GetFolderOfPath(settings.file),
            GetFileNameOfPath(settings.file),
            {filter}};
}

tsSpreadsheetSettings ProposeSpreadsheetSettings(const CString& rootFolder) {
    const HostEnvironment& host = GetHostEnvironment();
    CString folder = rootFolder;
    CString name;
    // A root folder set by the host is used as it is. Otherwise the host's export folder counts,
    // and its file name with it; without one, "Tisk" and "Export" below the root folder.
    if (!host.rootDirSet && host.exportTiskDir.IsEmpty()) {
        folder = JoinPath(JoinPath(rootFolder, "Tisk"), "Export");
    } else if (!host.rootDirSet) {
        folder = host.exportTiskDir;
        name = MakeValidFileNameNoSpaces(host.filenameExportExcel, "_");
    }
    CreateDirectoryTree(folder);

    tsSpreadsheetSettings settings;
    const CString prefix = folder.IsEmpty() ? folder : AppendBackslash(folder);
    // The ".xls" is a mere start, which ApplyType replaces by the extension of the settings' own
    // type.
    settings.file =
        NumberExportFile(ApplyType(prefix + (name.IsEmpty() ? "Export.xls" : name), settings.type));
    return settings;
}

} // namespace kavina
