/*
 * Listens on a loopback port without accepting, so that a test can ask whether a connection is
 * waiting.
 */
#include "support/listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kavina::test {

Listener::Listener() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The address leaves the port at 0, so the system picks a free one; getsockname reads it back.
    if (bind(m_socket, generic, size) != 0 || listen(m_socket, SOMAXCONN) != 0 ||
        getsockname(m_socket, generic, &size) != 0) {
        // The destructor does not run when the constructor throws.
        close(m_socket);
        throw std::runtime_error("No port is free.");
    }
    m_port = ntohs(address.sin_port);
}

Listener::~Listener() {
    close(m_socket);
}

std::string Listener::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/a";
}

bool Listener::WasCalled() const {
    pollfd waiting{.fd = m_socket, .events = POLLIN};
    // The zero timeout makes poll return at once.
    return poll(&waiting, 1, 0) != 0;
}

} // namespace kavina::test
