/*
 * Hands the layout of a host's report to the designer and starts it as a separate process.
 * OpenLayoutInDesigner finds the program, and StartDesigner checks that it exists, writes the
 * settings and only then starts it, so that the values are in place when the new process looks for
 * them. The host is told after a successful start only. GetLayoutFileTime stands apart from this
 * path and reports the time of the file being edited.
 */
#include "preview/commands/designer_handover.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/user_copy.h"
#include "engine/model/host_settings.h"
#include "kavina/shell_registration.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "platform/system/settings.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"
#include "widgets/application.h"

#include <cerrno>
#include <charconv>

namespace kavina {
namespace {

// Reading stops at the first character that is not a digit: "123/A" gives 123. Text that starts
// with a letter, empty text or a number too large for an int gives 0.
int LeadingNumber(const CString& text) {
    int number = 0;
    std::from_chars(text.CStr(), text.CStr() + text.GetLength(), number);
    return number;
}

bool WriteHandOver(const CRpDoc& document) {
    const HostEnvironment& environment = GetHostEnvironment();
    const CDatabaseWrapper& database = document.Data().GetDatabase();
    // The chain stops at the first write that fails, and the values written before it stay in the
    // settings.
    return WriteRegistryString(kSettingsKey, "Database", database.GetName()) &&
           WriteRegistryDword(kSettingsKey, "ID", LeadingNumber(document.Host().recordId)) &&
           WriteRegistryString(kSettingsKey, "RootDir", document.GetRootFolder()) &&
           WriteRegistryString(kSettingsKey, "EditDir", environment.editTiskDir) &&
           WriteRegistryString(kSettingsKey, "CopyDir", environment.copyTiskDir) &&
           WriteRegistryDword(kSettingsKey, "DbEngine", static_cast<int>(database.GetEngine())) &&
           WriteRegistryString(kSettingsKey, "QueryMap", document.Data().QueryMap().GetAsString());
}

/// 0, or the system's number of the failure.
int StartDesigner(const CRpDoc& document, const CString& program) {
    // Each stage has its own number, which the caller puts into the message: no program, settings
    // not written, process not started.
    if (!FileExists(program))
        return ENOENT;
    if (!WriteHandOver(document))
        return EIO;
    // An absolute path keeps its meaning whatever working folder the designer has.
    const auto layout = std::filesystem::absolute(RequireNativePath(document.File().layoutPath));
    return StartDetached({RequireNativePath(program).string(), layout.string()}, Secrets::Passed) ? 0
                                                                                                  : EACCES;
}

} // namespace

bool OpenLayoutInDesigner(const CRpDoc& document) {
    if (document.Host().dbOpenedExclusive) {
        GetErrorProcessor()->MessageById(StringId::DatabaseIsExclusive);
        return false;
    }
    CString folder;
    CString executable;
    // The designer starts whether or not the desktop knows of it.
    RpSetRegistryDDE(LayoutProgram::Designer, folder, executable);

    // The two parts are joined as they are, so the folder must come with its trailing separator.
    const CString program = folder + executable;
    if (const int failure = StartDesigner(document, program)) {
        GetErrorProcessor()->MessageByText(FormatResText(StringId::CannotOpenDesigner, failure) +
                                           FormatText("(%s \"%s\" )", program, document.File().layoutPath));
        return false;
    }
    SendHostCommand(HostCommand::DesignerStarted);
    return true;
}

std::optional<FileTime> GetLayoutFileTime(const CRpDoc& document) {
    const CString& path = document.File().layoutPath;
    if (!document.IsHostRun() || path.IsEmpty())
        return std::nullopt;
    // The trailing backslash is removed first, so that "C:\App\Tisk\" is recognised as well. Where
    // the copy has no time to give, the layout's own file is used.
    if (RemoveBackslash(GetFolderOfPath(path)).Right(4).EqualsNoCase("Tisk"))
        if (const std::optional<FileTime> copy = GetFileLastWriteTime(GetUserCopyPath(document, path)))
            return copy;
    return GetFileLastWriteTime(path);
}

} // namespace kavina
