/*
 * Replaces the running process with the window program for the subcommands that need windows. On
 * success nothing here runs again, so neither subcommand returns a value: it becomes the other
 * program or throws.
 */
#include "commands.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace kavina::host {
namespace {

/// Becomes the window program, which lies beside this one, with the same subcommand and arguments.
[[noreturn]] void HandOver(const char* subcommand, const CsCommandLine& arguments) {
    std::error_code error;
    // The link names the file really being run, however it was started. On failure the path is
    // empty, so `program` must not be used before `error` is checked.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / kWindowProgram;
    if (error)
        throw std::runtime_error(std::string("nelze najít program ") + kWindowProgram + ": " +
                                 error.message());
    std::string name = kWindowProgram;
    std::string command = subcommand;
    std::vector<std::string> given = arguments.Given();
    // `execv` takes pointers into these strings, so they must stay alive and unchanged until the
    // call; a null pointer ends the list.
    std::vector<char*> line{name.data(), command.data()};
    for (std::string& argument : given)
        line.push_back(argument.data());
    line.push_back(nullptr);
    execv(program.c_str(), line.data());
    throw std::runtime_error("nelze spustit " + program.string() + ": " + std::strerror(errno));
}

} // namespace

bool RunDesign(CsCommandLine& arguments) {
    HandOver("design", arguments);
}

bool RunPreview(CsCommandLine& arguments) {
    HandOver("preview", arguments);
}

} // namespace kavina::host
