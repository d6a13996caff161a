#pragma once

#include "support/files.h"

#include <map>
#include <memory>

class QProcess;

namespace kavina::test {

/// What has reached a printer.
struct PrintedJob {
    std::string printer;
    std::string title;
    int copies = 0; ///< Asked of the printer.
    std::map<std::string, std::string> options;
    std::string bytes;
    std::string file; ///< Holds the bytes while the server object lives.
};

/// A private `cupsd`, on the socket that the sandbox gives every test and the programs it starts. Its devices
/// hand their jobs to the test. It has four queues: "Laser", the default unless none is, with A4, colour and
/// duplex; "Oboustranna", as "Laser" but printing on two sides unless told otherwise; "Pokladna", with A5
/// and one side; and "Plna", which refuses jobs. Throws when it does not start.
class PrintServer {
public:
    enum class Default { Laser, None };

    explicit PrintServer(Default chosen = Default::Laser);
    ~PrintServer();

    void Stop();

    /// The jobs in their order. Throws when the next does not arrive.
    PrintedJob NextJob();
    /// All that the server has accepted, whether printed or not.
    int CountJobs() const;

    /// Stops a queue as an operator does, with the reason given, or starts it again.
    void StopQueue(const std::string& name, const std::string& reason) const;
    void StartQueue(const std::string& name) const;
    /// Lets a queue refuse jobs, as an operator does, with the reason given.
    void RejectJobs(const std::string& name, const std::string& reason) const;

private:
    TempFolder m_folder;
    std::unique_ptr<QProcess> m_server;
    int m_taken = 0;
};

} // namespace kavina::test
