// An HTML template and the list of files that go beside its page, exported as a host's run exports them.
// The input is the list, a zero byte, and the template. Whatever the list names, only plain files of the
// report root reach the page's folder: a file outside the root, a link in "Tisk" that leads out of it and a
// device never do, and a pipe there does not hang the export.

#include "support/report.h"
#include "support/sandbox.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;
using kavina::fuzz::ReadFile;
using kavina::fuzz::WriteFile;

namespace {

/// Beside the root: a secret, a link to it and a pipe in "Tisk", and a file of the root's own.
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path sandbox = kavina::fuzz::SandboxFolder();
        fs::create_directories(sandbox / "root/Tisk");
        fs::create_directories(sandbox / "elsewhere");
        WriteFile(sandbox / "elsewhere/secret.txt", "not for the page");
        WriteFile(sandbox / "root/Tisk/page.css", "body { margin: 0 }");
        fs::create_symlink(sandbox / "elsewhere/secret.txt", sandbox / "root/Tisk/link.css");
        if (mkfifo((sandbox / "root/Tisk/pipe.css").c_str(), 0600) != 0)
            std::abort();
        return sandbox / "root";
    }();
    return root;
}

std::set<std::string> PlainFilesOf(const fs::path& folder) {
    std::set<std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            contents.insert(ReadFile(entry.path()));
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(input.find('\0'), input.size());
    WriteFile(Root() / "Tisk/HTML.cfg", input.substr(0, end));
    kavina::fuzz::OpenAndExport(input.substr(std::min(end + 1, input.size())), "fuzz.htm");

    // The page went to the sandbox itself, and what its list named beside it.
    const std::set<std::string> allowed = PlainFilesOf(Root());
    for (const fs::directory_entry& entry : fs::directory_iterator(kavina::fuzz::SandboxFolder())) {
        if (!entry.is_regular_file() || entry.is_symlink())
            continue;
        if (!allowed.contains(ReadFile(entry.path())))
            std::abort();
        fs::remove(entry.path());
    }
    return 0;
}
