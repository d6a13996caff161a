#include "console.h"

#include "kavina/library.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace kavina::host {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void CatchOnce(int signal) {
    struct sigaction action {};
    action.sa_handler = [](int caught) {
        g_signal = caught;
        RpInterrupt();
    };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

CsConsole::CsConsole() : m_terminal(isatty(STDERR_FILENO)) {
    CatchOnce(SIGINT);
    CatchOnce(SIGTERM);
}

CsConsole::~CsConsole() {
    OnStatusText({});
}

int InterruptingSignal() {
    return g_signal;
}

bool CsConsole::WasInterrupted() const {
    return g_signal != 0;
}

bool CsConsole::HasShown(const CString& text) const {
    return std::ranges::any_of(m_shown, [&](const CString& shown) { return shown.Contains(text); });
}

void CsConsole::ShowMessage(const CString& text, MessageIcon) {
    // What fails once the run has been stopped is no news.
    if (WasInterrupted() || std::ranges::count(m_shown, text))
        return;
    m_shown.push_back(text);
    OnStatusText({});
    std::cerr << "kavina-report: " << text << '\n';
}

void CsConsole::OnPagesOffered(int pages) {
    OnStatusText("Strana " + std::to_string(pages));
}

void CsConsole::OnStatusText(const CString& text) {
    constexpr std::string_view kEraseLine = "\r\033[K";
    if (m_terminal)
        std::cerr << kEraseLine << text;
}

} // namespace kavina::host
