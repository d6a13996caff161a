#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kavina::test {

struct ProgramResult {
    int exitCode; ///< -1 when the program did not start, crashed or hung.
    std::string output;
    std::string errors;
};

struct ProgramOptions {
    std::string input;
    std::filesystem::path folder;
};

/// Runs a program found on PATH to its end. The first argument names it.
ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options = {});

/// The standard output of a program that must succeed; otherwise the test fails with its messages.
std::string OutputOf(const std::vector<std::string>& arguments, const ProgramOptions& options = {});

} // namespace kavina::test
