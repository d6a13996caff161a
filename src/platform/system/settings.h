#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <filesystem>

/// The user's settings: numbers and texts by key and name, both compared without case.
///
/// They live in one file of mode 0600. Nothing is cached, so never read them on the per-record path.
/// A write keeps what other processes wrote. Nothing here throws.
namespace kavina {

/// Print and designer options, and the hand-over to the designer. This key is also the section
/// "Settings" of the application's profile: there is one store.
inline constexpr const char* kSettingsKey = R"(Software\Brelandix\Report\5.0\Settings)";
/// The saved query of the last report.
inline constexpr const char* kQueryKey = R"(Software\Brelandix\Report\5.0\Query)";

/// A missing value, or a text under that name, gives the default.
std::int32_t ReadRegistryDword(const CString& subKey, const CString& valueName, std::int32_t defaultValue);
/// A missing value, or a number under that name, gives the default.
CString ReadRegistryString(const CString& subKey, const CString& valueName, const CString& defaultValue = {});

bool WriteRegistryDword(const CString& subKey, const CString& valueName, std::int32_t value);
bool WriteRegistryString(const CString& subKey, const CString& valueName, const CString& text);

/// "kavina-report/settings.ini" in the user's configuration folder.
std::filesystem::path SettingsFilePath();

} // namespace kavina
