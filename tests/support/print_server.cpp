/*
 * Runs a private cupsd whose configuration, queues and backend are written into a temporary folder
 * before it starts. A job that a client prints goes through the server to the backend, a shell
 * script that leaves the data and a ticket in the jobs folder. NextJob waits for those files and
 * parses them. Queues are controlled and jobs counted with the usual CUPS commands, which find the
 * server through CUPS_SERVER.
 */
#include "support/print_server.h"

#include "support/program.h"

#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace kavina::test {
namespace {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

constexpr const char* kServerSettings = R"(
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

/// The arguments of a backend are the job's number, user, title, copies, options and file.
constexpr const char* kBackend = R"(#!/bin/sh
out="${DEVICE_URI#test://localhost}/$1"
cat ${6:+"$6"} >"$out.data" || exit 1
printf '%s\n' "$PRINTER" "$3" "$4" "$5" >"$out.part" && mv "$out.part" "$out.job"
)";

// Closes the group that DescribePrinter opens, so it must come last there.
constexpr const char* kDuplexChoices = R"(*Duplex None: ""
*Duplex DuplexNoTumble: ""
*Duplex DuplexTumble: ""
*CloseUI: *Duplex
)";

/// A printer that takes PDF as it is, so that no filter is needed. Only a full one has colour and two sides,
/// of which `sides` is the default.
std::string DescribePrinter(const std::string& paper, bool full, const char* sides = "None") {
    std::string text = R"(*PPD-Adobe: "4.3"
*LanguageEncoding: ISOLatin1
*NickName: "Test"
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*PageSize A4: ""
*PageSize A5: ""
*CloseUI: *PageSize
*PaperDimension A4: "595 842"
*PaperDimension A5: "420 595"
*ImageableArea A4: "0 0 595 842"
*ImageableArea A5: "0 0 420 595"
)";
    // The paper must be one of the two sizes declared above.
    text += "*DefaultPageSize: " + paper + "\n*ColorDevice: " + (full ? "True" : "False") + "\n";
    return full ? text + "*OpenUI *Duplex: PickOne\n*DefaultDuplex: " + sides + "\n" + kDuplexChoices : text;
}

void WriteConfiguration(const TempFolder& folder, const std::string& socket, PrintServer::Default chosen) {
    // The / binds before the +, so each path is complete when it is appended.
    std::string files = "AccessLog /dev/null\nPageLog /dev/null\nPrintcap " + folder / "printcap\nErrorLog " +
                        folder / "log\n";
    for (const char* name : {"ServerRoot", "ServerBin", "RequestRoot", "CacheDir", "StateDir", "TempDir"}) {
        fs::create_directories(folder / name);
        files += std::string(name) + " " + folder / name + "\n";
    }
    WriteBytes(folder / "ServerRoot/cups-files.conf", files);
    WriteBytes(folder / "ServerRoot/cupsd.conf", "Listen " + socket + kServerSettings);

    // A backend that only its owner may run is not handed to the printing user.
    WriteBytes(folder / "ServerBin/backend/test", kBackend);
    fs::permissions(folder / "ServerBin/backend/test", fs::perms::owner_all);
    // ServerBin points into the private folder, so the system's own helper programs have to be
    // linked in.
    fs::create_directory_symlink("/usr/lib/cups/daemon", folder / "ServerBin/daemon");

    fs::create_directories(folder / "jobs");
    const std::string queue = "State Idle\nDeviceURI test://localhost" + folder / "jobs\n";
    // The default queue is marked by its tag alone; with None no queue has that tag.
    const std::string laser = chosen == PrintServer::Default::Laser ? "DefaultPrinter" : "Printer";
    WriteBytes(folder / "ServerRoot/printers.conf",
               "<" + laser + " Laser>\n" + queue + "Accepting Yes\n</" + laser + ">\n<Printer Pokladna>\n" +
                   queue + "Accepting Yes\n</Printer>\n<Printer Plna>\n" + queue +
                   "Accepting No\n</Printer>\n<Printer Oboustranna>\n" + queue +
                   "Option sides two-sided-long-edge\nAccepting Yes\n</Printer>\n");
    WriteBytes(folder / "ServerRoot/ppd/Laser.ppd", DescribePrinter("A4", true));
    WriteBytes(folder / "ServerRoot/ppd/Pokladna.ppd", DescribePrinter("A5", false));
    // DuplexNoTumble is what a PPD calls two-sided-long-edge, so this default and the queue's
    // option above must change together.
    WriteBytes(folder / "ServerRoot/ppd/Oboustranna.ppd", DescribePrinter("A4", true, "DuplexNoTumble"));
}

// Gives up after 3000 pauses of 20 ms, a minute, plus the time that the condition itself takes.
bool Await(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 3000; ++attempt) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

PrintServer::PrintServer(Default chosen) : m_server(std::make_unique<QProcess>()) {
    // The variable must be set before, as Sandbox does: a null pointer cannot become a string. The
    // commands run later inherit the same value.
    const std::string socket = std::getenv("CUPS_SERVER");
    WriteConfiguration(m_folder, socket, chosen);
    m_server->start(u"/usr/sbin/cupsd"_s,
                    {u"-f"_s, u"-c"_s, QString::fromStdString(m_folder / "ServerRoot/cupsd.conf"), u"-s"_s,
                     QString::fromStdString(m_folder / "ServerRoot/cups-files.conf")});
    const auto ended = [this] {
        // waitForFinished lets QProcess notice an exit without an event loop. It also returns
        // false when the process has already ended, hence the look at the state.
        return m_server->waitForFinished(1) || m_server->state() == QProcess::NotRunning;
    };
    // The socket may exist before the server answers, so lpstat has to succeed as well. A server
    // that has died ends the wait early; the second ended() tells that case from success.
    if (!Await([&] {
            return ended() || (fs::exists(socket) && RunProgram({"lpstat", "-v", "Laser"}).exitCode == 0);
        }) ||
        ended())
        throw std::runtime_error("cupsd did not start: " + m_server->readAllStandardError().toStdString());
}

PrintServer::~PrintServer() {
    Stop();
}

void PrintServer::Stop() {
    // The destructor comes here before the folder is removed, so the server gets time to end while
    // its files still exist.
    m_server->terminate();
    m_server->waitForFinished();
}

PrintedJob PrintServer::NextJob() {
    // The backend names its files after the job's number, and a fresh server counts from 1. A job
    // that never gets to the backend keeps this waiting for its number until Await gives up.
    const std::string name = m_folder / ("jobs/" + std::to_string(++m_taken));
    // The backend writes the data first and renames the finished ticket last, so once the .job
    // file exists both are complete.
    if (!Await([&] { return fs::exists(name + ".job"); }))
        throw std::runtime_error("no job has arrived: " + ReadBytes(m_folder / "log"));

    PrintedJob job{.bytes = ReadBytes(name + ".data"), .file = name + ".data"};
    std::istringstream ticket(ReadBytes(name + ".job"));
    // Printer and title have a line each, as a title may contain spaces. Copies and options are
    // then read word by word.
    std::getline(ticket, job.printer);
    std::getline(ticket, job.title);
    ticket >> job.copies;
    for (std::string option; ticket >> option;) {
        const std::size_t equals = option.find('=');
        // "sides=one-sided" gives the key "sides" and the value "one-sided"; a word without "="
        // becomes a key with an empty value.
        job.options[option.substr(0, equals)] = equals == std::string::npos ? "" : option.substr(equals + 1);
    }
    return job;
}

void PrintServer::StopQueue(const std::string& name, const std::string& reason) const {
    OutputOf({"cupsdisable", "-r", reason, name});
}

void PrintServer::StartQueue(const std::string& name) const {
    OutputOf({"cupsenable", name});
}

void PrintServer::RejectJobs(const std::string& name, const std::string& reason) const {
    OutputOf({"cupsreject", "-r", reason, name});
}

int PrintServer::CountJobs() const {
    // lpstat prints a line for each job, and "all" includes the completed ones.
    return static_cast<int>(std::ranges::count(OutputOf({"lpstat", "-W", "all", "-o"}), '\n'));
}

} // namespace kavina::test
