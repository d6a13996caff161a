#pragma once

#include <sys/types.h>

#include <functional>

namespace kavina::test {

/// Runs a function in a forked copy of the test process. The child is killed when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<bool()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits for the end; true when the function gave true.
    bool Succeeded();
    /// Waits for the end; true when SIGKILL ended the child.
    bool WasKilled();
    void Kill();

private:
    int Wait();

    pid_t m_id;
    int m_status = -1;
};

} // namespace kavina::test
