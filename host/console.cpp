#include "console.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace kavina::host {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void CatchOnce(int signal) {
    struct sigaction action {};
    action.sa_handler = [](int) { g_interrupted = 1; };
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

bool CsConsole::WasInterrupted() const {
    return g_interrupted;
}

void CsConsole::ShowMessage(const CString& text, MessageIcon) {
    if (std::ranges::count(m_shown, text))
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
