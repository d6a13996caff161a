#pragma once

#include <string>

namespace kavina::test {

/// A loopback port that answers nobody, to prove that nothing calls it. Throws when no port is free.
class Listener {
public:
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int Port() const { return m_port; }
    std::string Url() const;
    bool WasCalled() const;

private:
    int m_socket;
    int m_port = 0;
};

} // namespace kavina::test
