#pragma once

#include "engine/data/data_definition.h"
#include "kavina/prompts.h"

/// The files in which the host's installation describes its reports. They are read anew at every call.
namespace kavina {

/// Where the configuration file lies below the root folder, as messages name it.
inline constexpr const char* kReportConfigName = R"(\Tisk\Report.cfg)";

/// The word that stands in place of a sort order or link to say that there is none.
inline constexpr const char* kNoId = "NoID";

struct ReportConfigEntry {
    tsDataDefinition definition;
    CString fault;          ///< The message when the file or the definition is faulty, else empty.
    bool withdrawn = false; ///< The fault is that its layouts are to move to another definition.
};

ReportConfigEntry ReadReportConfig(const CString& rootFolder, const CString& dataKey);

/// Nothing when the file counts no definition.
std::optional<std::vector<DataSource>> ListReportDefinitions(const CString& rootFolder);

/// "Nenalezen konfigurační soubor …" with the path as its user writes it, when the root folder has no
/// configuration file, or one without a count of definitions; else empty.
CString FindMissingReportConfig(const CString& rootFolder);

/// A switch of the section "KelRp" in the root folder's "KelRp.ini"; off when it is missing.
bool ReadReportSwitch(const CString& rootFolder, const CString& key);

} // namespace kavina
