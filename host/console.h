#pragma once

#include "kavina/prompts.h"
#include "kavina/run_observer.h"

#include <string>
#include <vector>

namespace kavina::host {

/// The signal that stopped the work, or 0.
int InterruptingSignal();

/// The file that the work is to replace, as it is now: should the work not stop in time after a signal, the
/// program ends with success if another file is then at its name, since the work was done.
void WatchOutput(const std::string& path);

/// Tells standard error, once, that a signal stopped the work.
void SayInterrupted();
/// The exit status after a signal, as a shell counts it: 130 for Ctrl-C.
constexpr int InterruptedStatus(int signal) {
    return 128 + signal;
}

/// The library's user, while it lives, for a subcommand without windows. Messages go to standard error, and
/// questions get their unattended answers. A terminal is shown the pages done.
///
/// Ctrl-C or SIGTERM cancels the run and the query, so that the library cleans up; a second one, or the
/// end of a short grace that work waiting on something else has overrun, ends the program at once.
class CsConsole final : public IPrompts, public IRunObserver {
public:
    CsConsole();
    ~CsConsole() override;

    bool WasInterrupted() const;

    /// Each text once. A database error's detail, which a message box shows below the text as "#number" and
    /// the description, comes first, on a line of its own.
    void ShowMessage(const CString& text, MessageIcon icon) override;

    /// Keeps the messages from now on, so that what the caller says of their cause can come first, until
    /// `ReleaseMessages` or the end.
    void HoldMessages() { m_holding = true; }
    void ReleaseMessages();

    /// Nobody is asked which data a layout without them is to read: says so, and chooses nothing.
    std::optional<DataSourceChoice> ChooseDataSource(const std::vector<DataSource>& sources) override;

    bool Pump() override { return !WasInterrupted(); }
    void OnPagesOffered(int pages) override;
    /// Says so, since the run still succeeds with a report that shows no record.
    void OnNoRecords() override;
    void OnStatusText(const CString& text) override;
    /// The library has told the user already; this only remembers it.
    void OnJobWaits(const CString& /*printer*/, const CString& /*reason*/) override { m_jobWaits = true; }

    /// Whether a print went to a stopped printer, whose queue holds it.
    bool HasJobWaiting() const { return m_jobWaits; }

private:
    CsScopedPrompts m_installed{*this};
    bool m_terminal;
    std::vector<CString> m_shown;
    bool m_holding = false;
    std::vector<CString> m_held;
    bool m_jobWaits = false;
};

} // namespace kavina::host
