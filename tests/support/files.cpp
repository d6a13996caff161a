/*
 * Gives tests their files: temporary folders, reading and writing of whole files, and a limit that
 * makes writes fail. Failures to read or write are thrown, while cleaning up ignores errors.
 */
#include "support/files.h"

#include <QByteArray>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kavina::test {

namespace {

std::size_t ExchangeFileSizeLimit(std::size_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const std::size_t previous = limit.rlim_cur;
    // Only the soft limit changes. The hard one stays, so that a process without privileges can
    // raise the soft one again later.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    return previous;
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all does not throw on a file it cannot remove; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::vector<std::string> TempFolder::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(m_path)) {
        if (!entry.is_directory())
            names.push_back(entry.path().lexically_relative(m_path).string());
    }
    std::ranges::sort(names);
    return names;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Without the flush a full disk could go unnoticed, since the stream's destructor reports
    // nothing.
    if (!file.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string FromHex(std::string_view digits) {
    return QByteArray::fromHex(QByteArray(digits.data(), std::ssize(digits))).toStdString();
}

fs::path SourceFolder() {
    return KAVINA_SOURCE_FOLDER;
}

fs::path BuildFolder() {
    return KAVINA_BUILD_FOLDER;
}

FileSizeLimit::FileSizeLimit(std::size_t bytes) : m_previous(ExchangeFileSizeLimit(bytes)) {
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    ExchangeFileSizeLimit(m_previous);
}

} // namespace kavina::test
