#pragma once

#include "kavina/error.h"
#include "kavina/geometry.h"
#include "kavina/print_choices.h"

#include <filesystem>
#include <optional>

/// The only code that talks to CUPS. Each call makes a connection of its own and waits for the answer.

namespace kavina {

inline constexpr CSize kA4Size{2100, 2970};

struct PrinterMedia {
    std::string name; ///< As CUPS calls it: "iso_a4_210x297mm".
    CSize size;       ///< Upright, in tenths of a millimetre.

    friend bool operator==(const PrinterMedia&, const PrinterMedia&) = default;
};

/// What a queue says of itself.
struct PrinterInfo {
    CString name; ///< The queue's, or "queue/instance" for options that the user saved under that name.
    CString port; ///< The device's address.
    PrinterMedia defaultMedia;
    bool duplex = false;
    bool color = true;
    int maxCopies = 1;
    bool stopped = false; ///< Its jobs wait until it is started again.
    CString stateReason;  ///< Why it is stopped, as far as it says.
};

/// What travels to the printer with a job.
struct PrinterSettings {
    PrinterMedia media;
    bool landscape = false;
    int copies = 1; ///< Those that the printer makes.
    Duplex duplex = Duplex::PrinterDefault;
    bool color = true;

    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

/// A job was not accepted. Nothing of it stays in the queue.
class CsPrintException : public CsException {
public:
    enum class Step { Open, Start, Write, End };

    CsPrintException(Step step, int status, const CString& reason)
        : CsException(reason), m_step(step), m_status(status) {}

    Step GetStep() const { return m_step; }
    /// The IPP status code.
    int GetStatus() const { return m_status; }

private:
    Step m_step;
    int m_status;
};

/// Nothing when there is no such queue or no server, or for an instance that the user has not saved.
std::optional<PrinterInfo> QueryPrinter(const CString& name);
/// The user's or the system's default, or else the only queue that there is.
std::optional<PrinterInfo> QueryDefaultPrinter();
/// The names of the queues, sorted; none without a server.
std::vector<CString> ListPrinters();
/// Whether the print server answers.
bool IsPrintServerRunning();
/// Why the server answers, but no default is found: none is set, or the one that the environment or lpoptions
/// names is no printer.
CString DescribeNoDefaultPrinter();

/// The name of a standard size, or else that of a custom one.
PrinterMedia MediaOfSize(CSize size);

/// Both return once the server has the whole job, and otherwise throw CsPrintException. They give nothing
/// when the queue prints, and when it is stopped, so that the job waits, the reason that it gives.
std::optional<CString> SubmitPdfJob(const CString& printer, const PrinterSettings& settings,
                                    const CString& title, const std::filesystem::path& pdf);
/// The bytes reach the device unchanged, `copies` times in a row.
std::optional<CString> SubmitRawJob(const CString& printer, const CString& title, std::string_view bytes,
                                    int copies);

} // namespace kavina
