#pragma once

#include "faults/preload.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Holds several processes of the host program at the moment each first puts a file into a folder, until
/// every one of them has come that far, so that what they chose before cannot have seen what the others
/// wrote. A process waiting for a lock on a file in that folder counts as come, since it could go no further,
/// and one that has gone on counts too.
///
/// The file is put there by a rename, or by a hard link. The library is preloaded into each process with the
/// environment below; they meet in a folder of their own. Should they not all come within a minute, each goes
/// on and says so on standard error.
namespace kavina::test {

inline constexpr const char* kHeldRenamesFolderVariable = "KAVINA_HELD_RENAMES_FOLDER";
inline constexpr const char* kHeldRenamesMeetingVariable = "KAVINA_HELD_RENAMES_MEETING";
inline constexpr const char* kHeldRenamesCountVariable = "KAVINA_HELD_RENAMES_COUNT";
inline constexpr std::string_view kHeldRenamesTimeout = "held-renames: not all processes came";

#ifdef KAVINA_HELD_RENAMES_LIBRARY
inline std::vector<std::pair<std::string, std::string>>
HeldRenamesEnvironment(const std::filesystem::path& watched, const std::filesystem::path& meeting,
                       int processes) {
    std::vector<std::pair<std::string, std::string>> variables = {
        {kHeldRenamesFolderVariable, std::filesystem::canonical(watched).string()},
        {kHeldRenamesMeetingVariable, std::filesystem::canonical(meeting).string()},
        {kHeldRenamesCountVariable, std::to_string(processes)}};
    for (auto& variable : PreloadVariables(KAVINA_HELD_RENAMES_LIBRARY))
        variables.push_back(std::move(variable));
    return variables;
}
#endif

} // namespace kavina::test
