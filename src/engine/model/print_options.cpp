/*
 * Starts from the struct's default preferences and replaces them one by one with what the registry
 * holds under the settings key.
 */
#include "engine/model/print_options.h"

#include "platform/system/settings.h"

namespace kavina {
namespace {

template <typename T>
void ReadSetting(const char* name, T& option) {
    // A bool option becomes true for any number but 0, so a stored 2 reads as true.
    option = static_cast<T>(ReadRegistryDword(kSettingsKey, name, static_cast<int>(option)));
}

} // namespace

CsPrintOptions CsPrintOptions::FromSettings() {
    CsPrintOptions options;
    ReadSetting("Copies", options.copies);
    ReadSetting("BlackColor", options.blackColor);
    ReadSetting("SetPaper", options.setPaper);
    ReadSetting("CenterPaper", options.centerPaper);
    ReadSetting("FontSize", options.font.points);
    options.font.face = ReadRegistryString(kSettingsKey, "FontName", options.font.face);
    return options;
}

} // namespace kavina
