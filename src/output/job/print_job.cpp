/*
 * Carries one document through a print: the host's questions, the filling of pages, the drawing of
 * each sheet and the end of the run. Progress is kept in the document, as its print level, current
 * page and current part, so nested runs on the same job see one state. The questions come before
 * the run begins, and filling and drawing belong between its begin and its end. Sheet numbers are
 * turned into a page and a part in one place, which drawing relies on for both the origin and the
 * content.
 */
#include "output/job/print_job.h"

#include "engine/document.h"
#include "engine/document_observer.h"
#include "engine/drawing/document_painter.h"
#include "engine/files/file_state.h"
#include "engine/items/item_values.h"
#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "engine/summary/summary_info.h"
#include "kavina/label_sheet.h"
#include "kavina/pdf_settings.h"
#include "kavina/prompts.h"
#include "output/job/page_mapping.h"
#include "platform/graphics/dc.h"

namespace kavina {
namespace {

// Copies the page setup into the form that the first-label prompt edits, so the prompt never
// touches the document itself. The label's height is that of the first section, or 0 in a layout
// without sections.
LabelSheet DescribeLabelSheet(const CRpDoc& document) {
    const CsPageSetup& page = document.PageSetup();
    const ClSekce& sections = document.Layout().Sections();
    return {.paperFormat = static_cast<int>(page.strFormat),
            .landscape = page.strOrient != Orientation::Portrait,
            .paperWidth = page.strSirka,
            .paperHeight = page.strVyska,
            .leftMargin = page.levyOkraj,
            .topMargin = page.horniOkraj,
            .bottomMargin = page.dolniOkraj,
            .parts = page.dilu,
            .labelWidth = page.sizecx,
            .labelHeight = sections.IsEmpty() ? 0 : sections.GetAtIndex(0).GetHeight(),
            .horizontalGap = page.stitMezerH,
            .verticalGap = page.stitMezerV,
            .firstLabel = page.stitPrvni,
            .fillDown = page.stitSmer != LabelDirection::Across,
            .labelsAcross = page.stitX,
            .labelsDown = page.stitY};
}

} // namespace

CsPrintJob::CsPrintJob(CRpDoc& document)
    : m_document(document), m_settings{.pdf = std::make_shared<tsPdfExportSettings>()} {}

// The reference is bound while the argument still owns the document, and moving the pointer
// afterwards leaves the document at the same address. The argument must not be null, as it is
// dereferenced first.
CsPrintJob::CsPrintJob(std::unique_ptr<CRpDoc> document) : CsPrintJob(*document) {
    m_ownedDocument = std::move(document);
}

CsPrintJob::~CsPrintJob() = default;

tsPrintChoices CsPrintJob::GetDefaultChoices() const {
    const CsPageSetup& page = m_document.PageSetup();
    // The run itself repeats each label.
    const int copies = page.typSestavy == ReportKind::Labels ? 1 : std::max(page.kopie, 1);
    // The last page is at least 1, so the range stays valid before any page has been filled.
    return {
        .toPage = std::max(GetSheetCount(), 1), .copies = copies, .duplex = m_document.PrintOptions().duplex};
}

void CsPrintJob::RequireOpenReport() {
    if (m_document.File().opened)
        return;
    BeginRun(*this, true);
    throw CsException(u8"Není otevřena žádná sestava.");
}

bool CsPrintJob::ChooseFirstLabel() {
    CsPageSetup& page = m_document.PageSetup();
    // The start position affects how labels are laid out, so it is not asked for once printing has
    // begun or pages exist.
    const bool hasPages = m_document.GetModes().IsPrinting() || !m_document.Pages().IsEmpty();
    if (!IsHostDriven() || page.typSestavy != ReportKind::Labels || hasPages)
        return true;

    LabelSheet sheet = DescribeLabelSheet(m_document);
    if (!GetPrompts().ChooseFirstLabel(sheet))
        return false;
    // Only these four values return from the prompt. A cancelled prompt leaves before this point,
    // with the page setup unchanged.
    page.stitPrvni = sheet.firstLabel;
    page.stitSmer = sheet.fillDown ? LabelDirection::Down : LabelDirection::Across;
    page.stitX = sheet.labelsAcross;
    page.stitY = sheet.labelsDown;
    return true;
}

bool CsPrintJob::CallBeforePrintHook(const tsPrintChoices& choices) {
    tsRpBeforePrintHook* hook = m_settings.beforePrint;
    if (!hook || !hook->callback)
        return true;

    bool reopen = false;
    const bool allowed = hook->callback(&m_document, choices, reopen);
    // Choices are kept whenever the host asks to reopen, even if it also allowed the print, and
    // the result is then false. Without that request, choices kept earlier stay in the hook.
    if (reopen)
        hook->kept = std::make_unique<CsRpReopenPreviewAndPrintData>(choices);
    return allowed && !reopen;
}

const tsPrintChoices* CsPrintJob::GetKeptChoices() const {
    const tsRpBeforePrintHook* hook = m_settings.beforePrint;
    return hook && hook->kept ? &hook->kept->choices : nullptr;
}

std::optional<tsPrintChoices> CsPrintJob::TakeKeptChoices() {
    if (!HasKeptChoices())
        return std::nullopt;
    // The exchange empties the hook, so a second call gives nothing. The choices are copied into
    // the result before the temporary owner is destroyed.
    return std::exchange(m_settings.beforePrint->kept, nullptr)->choices;
}

void CsPrintJob::OnBeginPrinting(CsPrintMode mode) {
    if (!mode.preview)
        SetTitleFromReportName(m_document);
    BeginPrinting(m_document, mode);
}

void CsPrintJob::OnEndPrinting() {
    EndPrinting(m_document);
    // A report without a name was called by its whole path.
    CsFileState& file = m_document.File();
    if (file.title == file.layoutPath) {
        file.title.Clear();
        m_document.Notify(&IDocumentObserver::OnFileStateChanged);
    }
}

CsRunResult CsPrintJob::ProvidePages(IRunObserver* observer) {
    // Above level 1 an outer run is in charge of the pages. Filling here would start a second fill
    // inside it.
    if (m_document.GetModes().printLevel > 1)
        return {.done = true};
    return FillPages(m_document, observer ? observer : m_settings.observer);
}

bool CsPrintJob::FillsPages() const {
    const CsDocumentModes& modes = m_document.GetModes();
    return modes.printLevel == 1 && !modes.printBackup;
}

int CsPrintJob::GetSheetCount() const {
    const CsRunState& run = m_document.Run();
    // During a fill only the pages already shown count, and afterwards all in the store. Four
    // pages of three parts give 12 sheets.
    return (run.filling ? run.pagesShown : m_document.Pages().GetCount()) * m_document.PageSetup().dilu;
}

void CsPrintJob::PrintSheet(CDC& dc, const CsPrinterPaper& paper, int sheet) {
    if (!m_document.GetModes().preview)
        m_document.Summary().RecordPrintDate();

    // Must come before the origin is computed, which reads the current part set here.
    const CsCurrentSheet current(m_document, sheet);
    // Restores the device's state at the end of the sheet, so that this window origin does not
    // carry over to the next one.
    const CsSavedDC saved(dc);
    dc.SetWindowOrg(GetSheetOrigin(m_document.PageSetup(), m_document.PrintOptions(), paper,
                                   m_document.Run().currentPart));
    Draw(dc, m_document);
}

void CsPrintJob::ReportPrintCount(int copies) const {
    // Calling an empty std::function would throw, and the host may leave this one unset.
    if (m_settings.callbacks.printCount)
        m_settings.callbacks.printCount(copies);
}

void CsPrintJob::ReportActivity(CsActivityType activity) const {
    if (m_settings.callbacks.userActivity)
        m_settings.callbacks.userActivity(activity);
}

// Each exchange stores the new value and keeps the old one for the destructor. With three parts,
// sheet 5 becomes page 2, counted from 1, and part 1, counted from 0. The sheet must be at least
// 1.
CsCurrentSheet::CsCurrentSheet(CRpDoc& document, int sheet)
    : m_document(document),
      m_page(std::exchange(document.Run().currentPage, (sheet - 1) / document.PageSetup().dilu + 1)),
      m_part(std::exchange(document.Run().currentPart, (sheet - 1) % document.PageSetup().dilu)) {}

// Also runs when drawing throws, and nested scopes unwind in reverse order, so the outer sheet
// becomes current again.
CsCurrentSheet::~CsCurrentSheet() {
    m_document.Run().currentPage = m_page;
    m_document.Run().currentPart = m_part;
}

} // namespace kavina
