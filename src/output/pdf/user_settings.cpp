/*
 * Finds the user's PDF settings file and loads it, seeding it from the former printer's settings
 * when it does not exist yet.
 */
#include "output/pdf/user_settings.h"

#include "kavina/pdf_settings_loader.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/special_folders.h"

namespace kavina {
namespace {

/// Of the virtual PDF printer that users had before; empty when there is none.
CString FindPdfPrinterSettings() {
    const CString folder = JoinPath(JoinPath(GetAppDataFolder(), "PDF Writer"), "BRELANDIX PDF Printer");
    // The first name that exists wins.
    for (const char* name : {"settings.ini", "settings@BRELANDIX PDF Printer.ini"})
        if (CString path = JoinPath(folder, name); FileExists(path))
            return path;
    return {};
}

} // namespace

CString GetPdfExportIniPath(const CString& name) {
    const CString folder = JoinPath(GetAppDataFolder(true), "BRELANDIX");
    CreateDirectoryTree(folder);
    return JoinPath(folder, name.IsEmpty() ? "PdfExport.ini" : name);
}

std::shared_ptr<tsPdfExportSettings> RpLoadPdfExportSettings(const CString& name) {
    const CString path = GetPdfExportIniPath(name);
    CsPdfSettingsIniLoader loader(path);
    // Runs before Load, which then reads the file that the conversion wrote. An existing file is
    // not converted over, so the user's changes survive.
    if (const CString printerFile = FindPdfPrinterSettings(); !printerFile.IsEmpty() && !FileExists(path))
        loader.ConvertFromPdfPrinter(printerFile);

    auto settings = std::make_shared<tsPdfExportSettings>();
    // The result can be ignored: Load clears the record first, so a failure leaves the defaults.
    loader.Load(settings);
    return settings;
}

} // namespace kavina
