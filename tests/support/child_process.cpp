#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace kavina::test {

ChildProcess::ChildProcess(const std::function<bool()>& body) : m_id(fork()) {
    if (m_id < 0)
        throw std::runtime_error("fork failed");
    // An exception must not unwind into the child's copy of the test, nor an exit clean up its folders.
    if (m_id == 0)
        [&]() noexcept { _exit(body() ? 0 : 1); }();
}

ChildProcess::~ChildProcess() {
    Kill();
}

int ChildProcess::Wait() {
    if (m_id > 0 && waitpid(std::exchange(m_id, 0), &m_status, 0) <= 0)
        m_status = -1;
    return m_status;
}

bool ChildProcess::Succeeded() {
    return Wait() == 0;
}

bool ChildProcess::WasKilled() {
    const int status = Wait();
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void ChildProcess::Kill() {
    if (m_id > 0)
        kill(m_id, SIGKILL);
    Wait();
}

} // namespace kavina::test
