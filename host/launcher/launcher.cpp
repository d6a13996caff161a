// A launcher becomes `kavina-report KAVINA_SUBCOMMAND ARGUMENT...`, or `kavina-report print ARGUMENT...` when
// its first argument is "--print". The library and the desktop start it by the name that it has beside the
// library.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const bool print = argc > 1 && std::string_view(argv[1]) == "--print";
    std::string program = "kavina-report";
    std::string subcommand = print ? "print" : KAVINA_SUBCOMMAND;

    std::vector<char*> arguments{program.data(), subcommand.data()};
    for (int index = print ? 2 : 1; index < argc; ++index)
        arguments.push_back(argv[index]);
    arguments.push_back(nullptr);

    // The library's folder is "lib", or one below it that is named after the architecture.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (!error)
        for (const char* programs : {"../bin", "../../bin"})
            execv((folder / programs / program).c_str(), arguments.data());
    execvp(program.c_str(), arguments.data());
    std::perror(program.c_str());
    return 1;
}
