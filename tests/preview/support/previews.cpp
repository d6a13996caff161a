/*
 * Builds a report in a ledger, wraps it in a print job whose host callbacks are logged in `calls`,
 * and opens the job in the preview of a shown main window. MakeReport has to come before MakeJob,
 * even when a document is handed in, because the job's PDF goes into the ledger's folder. Preview
 * then shows the job and Window gives access to it. The dialog helpers queue an answer before the
 * modal dialog opens, since it blocks its opener until it closes.
 */
#include "preview/support/previews.h"

#include "kavina/pdf_settings.h"
#include "output/printer/printer_selection.h"
#include "output/support/pdf_judges.h"
#include "preview/preview.h"
#include "widgets/dialogs/dialog.h"

#include <QApplication>

namespace kavina::test {

PreviewTest::PreviewTest() {
    Show(frame);
}

PreviewTest::~PreviewTest() {
    // The job's callbacks capture `this`, so the preview must be gone before `calls`, `frame` and
    // `ledger` are destroyed after this body.
    if (frame.preview)
        CloseAndWait();
    Settle();
    ResetPrinterSelection();
}

Ledger& PreviewTest::MakeReport(int pages, int parts) {
    // A second call destroys the former ledger, and with it the references and prompts that a test
    // still holds from it.
    ledger.emplace(NumberedRows(pages));
    CsPageSetup& page = ledger->Document().PageSetup();
    page.dilu = parts;
    CoSekce& item = ledger->layout.AddSection(enSectionKind::Item, 1500);
    ledger->layout.AddText(item, {0, 0, 600, -60}, "List<:Radek.ID:>");
    if (parts > 1)
        ledger->layout.AddText(item, {page.sizecx + 100, 0, page.sizecx + 700, -60}, "Vpravo<:Radek.ID:>");
    return *ledger;
}

std::unique_ptr<CsPrintJob> PreviewTest::MakeJob(std::unique_ptr<CRpDoc> document) {
    auto job = std::make_unique<CsPrintJob>(document ? std::move(document)
                                                     : ledger->root.OpenForRun(ledger->Document()));
    // The generic inner lambda accepts whatever a callback is given, so one helper fits different
    // signatures. It keeps only the pointer, so `name` must be a literal.
    const auto note = [this](const char* name) {
        return [this, name](const auto&...) { calls.emplace_back(name); };
    };
    CsJobSettings& settings = job->Settings();
    settings.permissions = {.designer = true, .spreadsheet = true, .reportList = true};
    settings.sendPdf = true;
    settings.callbacks = {
        .printCount = [this](int copies) { calls.push_back("count " + std::to_string(copies)); },
        .prePdf = note("pre"),
        .postPdf = note("post"),
        .signPdf = note("sign"),
        .preSendPdf = note("pre-send"),
        .sendPdf = note("send"),
        .userActivity =
            [this](CsActivityType type) {
                calls.push_back("activity " + std::to_string(static_cast<int>(type)));
            }};
    settings.pdf->AlwaysAsk = false;
    settings.pdf->OverwriteMode = PdfOverwriteMode::Overwrite;
    settings.pdf->FileName = ledger->root.Folder() / "out.pdf";
    return job;
}

void PreviewTest::Preview(std::unique_ptr<CsPrintJob> job) {
    EXPECT_TRUE(ShowPrintPreview(*job.release()));
    Settle();
}

CsPreviewWindow& PreviewTest::Window() const {
    if (!frame.preview)
        throw std::runtime_error("No preview is open.");
    return dynamic_cast<CsPreviewWindow&>(*frame.preview);
}

void PreviewTest::CloseAndWait() {
    frame.preview->close();
    EXPECT_TRUE(WaitUntil([this] { return !frame.preview; }));
}

std::string PreviewTest::Read(const std::string& pdf) {
    QStringList pages;
    // Blanks inside a page vanish, so that text extracted as "List 1" still reads "List1". Two
    // pages give "List1 List2".
    for (const std::string& page : PdfPageTexts(pdf))
        pages.append(QString::fromStdString(page).simplified().remove(u' '));
    return pages.join(u' ').toStdString();
}

void AnswerNextDialog(std::function<void(QWidget&)> answer) {
    // The timer fires when an event loop next runs, which is the dialog's own, so this is called
    // before the action that opens the dialog.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        answer(*dialog);
    });
}

void RangeChoice::operator()(QWidget& dialog) const {
    for (const auto& [label, text] : {std::pair{"od", from}, {"do", to}, {"Kopie", copies}})
        if (!text.IsEmpty())
            Type(dialog, label, text);
    if (!radio.IsEmpty())
        Click(dialog, radio);
    if (!duplex.IsEmpty())
        Choose(dialog, u8"Oboustranně", duplex);
    dynamic_cast<CsDialog&>(dialog).PressOk();
}

} // namespace kavina::test
