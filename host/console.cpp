#include "console.h"

#include "kavina/library.h"

#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

namespace kavina::host {
namespace {

volatile std::sig_atomic_t g_signal = 0;
/// Told of the first signal, for the thread that ends the program should the library not stop in time.
int g_caught = -1;

/// "TEXT\n\n#NUMBER\nDESCRIPTION", as a database error reads in a message box, as
/// "DESCRIPTION (#NUMBER)" and then "TEXT".
void Print(const CString& text) {
    const std::string message = text.ToUtf8();
    const std::size_t detail = message.rfind("\n\n#");
    const std::size_t description = detail == std::string::npos ? detail : message.find('\n', detail + 3);
    if (description == std::string::npos) {
        std::cerr << "kavina-report: " << message << '\n';
        return;
    }
    std::cerr << "kavina-report: " << message.substr(description + 1) << " ("
              << message.substr(detail + 2, description - detail - 2)
              << ")\nkavina-report: " << message.substr(0, detail) << '\n';
}

void CatchOnce(int signal) {
    struct sigaction action {};
    action.sa_handler = [](int caught) {
        g_signal = caught;
        RpInterrupt();
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(g_caught, &one, sizeof one);
    };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

/// What was at the name of the file that the work replaces, set before the work starts.
struct WatchedOutput {
    std::string path;
    bool existed = false;
    dev_t device = 0;
    ino_t inode = 0;
};
WatchedOutput g_output;
std::atomic<bool> g_watching = false;

/// How long a file system may take to tell what is at the name. One that does not answer, as a share that
/// hangs, tells nothing: the file is then taken to be as it was.
constexpr std::chrono::milliseconds kLookLimit{100};

/// Whether the work has put its file in place, so that only ending stops it: another file is at the name.
bool OutputReplaced() {
    if (!g_watching)
        return false;
    const auto answer = std::make_shared<std::atomic<int>>(-1);
    std::thread([answer] {
        struct stat now {};
        const bool there = lstat(g_output.path.c_str(), &now) == 0;
        *answer =
            there && (!g_output.existed || now.st_dev != g_output.device || now.st_ino != g_output.inode);
    }).detach();
    constexpr std::chrono::milliseconds kStep{5};
    for (auto waited = kStep * 0; *answer < 0 && waited < kLookLimit; waited += kStep)
        std::this_thread::sleep_for(kStep);
    return *answer == 1;
}

/// A run that is asked to stop ends within a second, whatever it waits for: a call that no request to stop
/// reaches (a server that does not answer, a printer) is not waited for beyond this.
constexpr std::chrono::milliseconds kGrace{800};

void EndInTimeWhenCaught() {
    static const bool started = [] {
        g_caught = eventfd(0, EFD_CLOEXEC);
        if (g_caught < 0)
            return false;
        std::thread([] {
            std::uint64_t count = 0;
            while (read(g_caught, &count, sizeof count) < 0) {
            }
            std::this_thread::sleep_for(kGrace);
            if (OutputReplaced())
                std::quick_exit(EXIT_SUCCESS);
            SayInterrupted();
            // Not _exit: the library then removes the lock files and unfinished files that it made.
            std::quick_exit(InterruptedStatus(g_signal));
        }).detach();
        return true;
    }();
    std::ignore = started;
}

} // namespace

CsConsole::CsConsole() : m_terminal(isatty(STDERR_FILENO)) {
    EndInTimeWhenCaught();
    CatchOnce(SIGINT);
    CatchOnce(SIGTERM);
}

CsConsole::~CsConsole() {
    OnStatusText({});
    ReleaseMessages();
}

void WatchOutput(const std::string& path) {
    struct stat before {};
    std::error_code error;
    g_output.path = std::filesystem::absolute(path, error).string();
    g_output.existed = lstat(path.c_str(), &before) == 0;
    g_output.device = before.st_dev;
    g_output.inode = before.st_ino;
    g_watching = true;
}

void SayInterrupted() {
    static std::atomic<bool> said = false;
    constexpr std::string_view kMessage = "kavina-report: přerušeno\n";
    if (!said.exchange(true)) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
    }
}

int InterruptingSignal() {
    return g_signal;
}

bool CsConsole::WasInterrupted() const {
    return g_signal != 0;
}

void CsConsole::ShowMessage(const CString& text, MessageIcon) {
    // What fails once the run has been stopped is no news.
    if (WasInterrupted() || std::ranges::count(m_shown, text))
        return;
    m_shown.push_back(text);
    if (m_holding) {
        m_held.push_back(text);
        return;
    }
    OnStatusText({});
    Print(text);
}

void CsConsole::ReleaseMessages() {
    m_holding = false;
    if (!m_held.empty())
        OnStatusText({});
    for (const CString& text : std::exchange(m_held, {}))
        Print(text);
}

std::optional<DataSourceChoice> CsConsole::ChooseDataSource(const std::vector<DataSource>&) {
    ShowMessage(u8"Sestava neurčuje, z čeho se plní: chybí jí recID, definice ze souboru Report.cfg nebo, "
                u8"s Query=\"1\", název dotazu.",
                MessageIcon::Stop);
    return std::nullopt;
}

void CsConsole::OnPagesOffered(int pages) {
    OnStatusText("Strana " + std::to_string(pages));
}

void CsConsole::OnNoRecords() {
    ShowMessage(u8"upozornění: sestava neobsahuje žádný záznam, vznikla prázdná sestava",
                MessageIcon::Information);
}

void CsConsole::OnStatusText(const CString& text) {
    constexpr std::string_view kEraseLine = "\r\033[K";
    if (m_terminal)
        std::cerr << kEraseLine << text;
}

} // namespace kavina::host
