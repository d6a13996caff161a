/*
 * Registers the report file type with the user's desktop, together with a program that opens and
 * prints such files. RpSetRegistryDDE looks for the program beside this module, then has Install
 * write a MIME description and a desktop entry under the user's data folder and run the matching
 * index program after each write. A file that already holds the right text is left alone.
 */
#include "kavina/shell_registration.h"

#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/special_folders.h"

#include <QStandardPaths>

namespace kavina {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kIndexTimeLimit{10};

// The type name must stay the same as in MakeDesktopEntry, or files that match the pattern are not
// tied to the program.
constexpr std::string_view kMimeType = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-kavina-report">
    <comment>Sestava KAVINA</comment>
    <generic-icon name="x-office-document"/>
    <glob pattern="*.rkv"/>
  </mime-type>
</mime-info>
)";

/// As one argument of an "Exec" line, which is unescaped twice: as a value, and then as a command.
std::string QuoteForExec(const std::string& path) {
    // A "$" becomes two backslashes and "$": reading the value leaves "\$", and reading the
    // command leaves "$". A backslash becomes four for the same reason, and "%" is doubled because
    // a single one would start a field code.
    std::string quoted = "\"";
    for (char letter : path) {
        if (letter == '\\')
            quoted += R"(\\\\)";
        else if (letter == '"' || letter == '`' || letter == '$')
            quoted += {'\\', '\\', letter};
        else if (letter == '%')
            quoted += "%%";
        else if (letter == '\n' || letter == '\r')
            quoted += letter == '\n' ? "\\n" : "\\r";
        else
            quoted += letter;
    }
    return quoted + '"';
}

std::string MakeDesktopEntry(const fs::path& program) {
    // The "%f" is added later, outside the quotes, as QuoteForExec would double its "%".
    const std::string exec = "Exec=" + QuoteForExec(program.string());
    return "[Desktop Entry]\nType=Application\nName=Kavina Report\nIcon=x-office-document\nNoDisplay=true\n"
           "MimeType=application/x-kavina-report;\nActions=Print;\n" +
           exec + " %f\n\n[Desktop Action Print]\nName=Tisk\n" + exec + " --print %f\n";
}

/// Gives the desktop's index a reason to be rebuilt only when the file really changes.
bool Install(const fs::path& file, std::string_view contents, const CommandLine& reindex) {
    const CString path = FromNativePath(file);
    try {
        if (FileExists(path) && ReadWholeFile(path) == contents)
            return true;
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
        WriteWholeFile(path, contents);
    } catch (const CsException&) {
        return false;
    }
    // A desktop that lacks the program keeps no such index.
    RunProcess(reindex, kIndexTimeLimit);
    return true;
}

} // namespace

bool RpSetRegistryDDE(LayoutProgram program, CString& folder, CString& executable) {
    // The address of a literal built into this module leads to the module's own file. The folder
    // ends with a separator, so the name can be appended directly.
    folder = GetModuleFolder(kMimeType.data());
    executable = program == LayoutProgram::Designer ? "KelRp50C" : "KelRd50C";
    if (!FileExists(folder + executable))
        return false;

    const fs::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    // Both results are kept and joined at the end, since "&&" between the calls would skip the
    // desktop entry after a failure here.
    const bool type = Install(data / "mime/packages/kavina-report.xml", kMimeType,
                              {"update-mime-database", (data / "mime").string()});
    const bool entry = Install(data / "applications/kavina-report.desktop",
                               MakeDesktopEntry(RequireNativePath(folder + executable)),
                               {"update-desktop-database", (data / "applications").string()});
    return type && entry;
}

} // namespace kavina
