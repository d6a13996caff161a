#pragma once

#include "engine/support/document_test.h"
#include "engine/support/ledger.h"
#include "output/job/print_job.h"
#include "preview/preview_window.h"
#include "widgets/support/windows.h"

namespace kavina::test {

/// A main window, and reports whose page N reads "ListN".
class PreviewTest : public WindowTest {
protected:
    PreviewTest();
    ~PreviewTest() override;

    /// Makes the layout. With two parts, the second sheet of page N reads "VpravoN".
    Ledger& MakeReport(int pages, int parts = 1);
    /// What the user has been shown since then.
    RecordedPrompts& Shown() { return ledger->prompts; }

    /// A host's job on that layout, or on the document given. It may do everything, and tells `calls`.
    std::unique_ptr<CsPrintJob> MakeJob(std::unique_ptr<CRpDoc> document = {});
    /// Previews to the end of the fill.
    void Preview(std::unique_ptr<CsPrintJob> job);
    /// Throws when there is none.
    CsPreviewWindow& Window() const;
    bool Execute(PreviewCommand command) const { return Window().Router().Execute(command); }
    void CloseAndWait();

    /// What each page of a PDF reads, with a space between the pages.
    static std::string Read(const std::string& pdf);

    std::optional<Ledger> ledger;
    MainWindow frame;
    /// The host's callbacks in their order, as "count 2" or "activity 20".
    std::vector<std::string> calls;
};

/// Drives the modal dialog that opens next, and leaves alone the progress window of a print that follows.
/// `answer` must close it.
void AnswerNextDialog(std::function<void(QWidget&)> answer);

/// Drives the range dialog. Empty texts leave their controls alone.
struct RangeChoice {
    void operator()(QWidget& dialog) const;

    CString from;
    CString to;
    CString radio;
    CString copies;
    CString duplex;
};

} // namespace kavina::test
