/*
 * Holds the calls that concern the library as a whole and need no document: paths, folders,
 * version, interruption and variable names. The folders go into the shared host environment, so
 * the last call wins for all reports.
 */
#include "kavina/library.h"

#include "engine/items/predefined_variables.h"
#include "engine/program_version.h"
#include "platform/system/interruption.h"
#include "platform/system/native_path.h"
#include "toolkit/host_environment.h"

namespace kavina {

CString RpPathFromNative(std::string_view native) {
    return FromNativePath(native);
}

std::string RpPathToNative(const CString& path) {
    // A path that cannot be converted gives an empty string.
    return ToNativePath(path).value_or("").string();
}

void RpSetDir(const CString& rootFolder) {
    GetHostEnvironment().rootDir = rootFolder;
    // `RpNewReportView` clears this flag, so it tells whether the root was set since the latest
    // view was made.
    GetHostEnvironment().rootDirSet = true;
}

void RpSetDataDir(const CString& folder) {
    GetHostEnvironment().dataDir = folder;
}

void RpSetBackTiskDir(const CString& folder) {
    GetHostEnvironment().backTiskDir = folder;
}

void RpSetEditTiskDir(const CString& folder) {
    GetHostEnvironment().editTiskDir = folder;
}

void RpSetExportTiskDir(const CString& folder) {
    GetHostEnvironment().exportTiskDir = folder;
}

void RpGetVersion(CString& version) {
    version = kProgramVersion;
}

void RpInterrupt() noexcept {
    RequestInterruption();
}

CString RpGetVariableName(int id) {
    const auto variables = GetPredefinedVariables();
    const auto found = std::ranges::find(variables, id, &tsPromDef::id);
    // An unknown `id` gives an empty name, which `CsCompany::FillVariable` relies on.
    return found == variables.end() ? "" : found->name;
}

} // namespace kavina
