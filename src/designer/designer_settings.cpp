/*
 * Reads and writes the designer's settings under `kSettingsKey`. Steps are divided by
 * `kStoredPerUnit` on the way in and multiplied by it on the way out, and the database text loses
 * its passwords before it is stored. The writes form one chain that ends at the first failure.
 */
#include "designer/designer_settings.h"

#include "engine/data/default_database.h"
#include "platform/data/odbc/connection_string.h"
#include "platform/system/settings.h"

namespace kavina {
namespace {

constexpr const char* kDatabaseSetting = "Database";
constexpr const char* kGridSetting = "Grid";
constexpr const char* kCursorSetting = "Cursor";

/// The settings hold hundredths of a millimetre.
constexpr int kStoredPerUnit = 10;

// A missing value reads as 0 and gives the default, as does one below a whole unit: 250 becomes
// 25, but 9 becomes 0 and so the default.
int ReadStep(const char* name, int defaultStep) {
    const int step = ReadRegistryDword(kSettingsKey, name, 0) / kStoredPerUnit;
    return step >= 1 ? step : defaultStep;
}

/// The database may be named by a connection string.
CString WithoutPasswords(const CString& database) {
    CsConnectionString attributes;
    attributes.Append(database);
    // Text without a password is returned as it came, not rebuilt from the parsed attributes.
    return attributes.GetPasswords().empty() ? database : attributes.ToTextWithoutPasswords();
}

/// The counterpart of `CsPrintOptions::FromSettings`.
bool WritePrintOptions(const CsPrintOptions& options) {
    return WriteRegistryDword(kSettingsKey, "Copies", options.copies) &&
           WriteRegistryDword(kSettingsKey, "BlackColor", options.blackColor) &&
           WriteRegistryDword(kSettingsKey, "SetPaper", options.setPaper) &&
           WriteRegistryDword(kSettingsKey, "CenterPaper", static_cast<int>(options.centerPaper)) &&
           WriteRegistryDword(kSettingsKey, "FontSize", options.font.points) &&
           WriteRegistryString(kSettingsKey, "FontName", options.font.face);
}

} // namespace

CsDesignSteps CsDesignSteps::FromSettings() {
    const CsDesignSteps defaults;
    return {ReadStep(kGridSetting, defaults.grid), ReadStep(kCursorSetting, defaults.cursor)};
}

CsDesignerSettings CsDesignerSettings::FromSettings() {
    return {ReadRegistryString(kSettingsKey, kDatabaseSetting, GetSampleDatabasePath()),
            CsDesignSteps::FromSettings(), CsPrintOptions::FromSettings()};
}

// After a failure the values already written stay stored and the later ones are not tried.
// `database` itself keeps its password.
bool CsDesignerSettings::Save() const {
    return WriteRegistryString(kSettingsKey, kDatabaseSetting, WithoutPasswords(database)) &&
           WriteRegistryDword(kSettingsKey, kGridSetting, steps.grid * kStoredPerUnit) &&
           WriteRegistryDword(kSettingsKey, kCursorSetting, steps.cursor * kStoredPerUnit) &&
           WritePrintOptions(options);
}

} // namespace kavina
