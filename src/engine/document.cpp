/*
 * Builds a document out of its parts and passes the calls that formulas and objects make on it to
 * those parts. Undo works on byte strings: a capture stores the edited summary, the frame ends and
 * the layout, and a restore empties the document and reads them in that same order. The mode and
 * the run state decide several answers, such as which sections are active, whether a text is
 * translated and whether its length counts. Observers hear of changes from a copy of their list.
 */
#include "engine/document.h"

#include "engine/data/data_binding.h"
#include "engine/data/data_set.h"
#include "engine/document_observer.h"
#include "engine/files/file_state.h"
#include "engine/files/layout_archive.h"
#include "engine/items/item_resolver.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "engine/model/run_state.h"
#include "engine/model/undo.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "engine/summary/summary_info.h"
#include "engine/summary/summary_sheet.h"
#include "formula/dual_currency.h"
#include "formula/functions.h"
#include "objects/field/running_sum.h"
#include "objects/font_table.h"
#include "objects/frame.h"
#include "objects/items/item_array.h"
#include "platform/storage/archive.h"
#include "toolkit/host_environment.h"

#include <algorithm>
#include <limits>

namespace kavina {
namespace {

constexpr int kUndoSteps = 4;

/// What the sheet "Vlastnosti sestavy" edits of the summary, which a layout's archive leaves out. A state
/// holds it ahead of the layout, so that undoing the sheet's step undoes what it changed.
void ExchangeEditedSummary(CArchive& archive, CRpDoc& document) {
    bool useDecimal = document.Properties().repUseDecimal;
    // Filled from the summary in both directions. When storing, these are the values written; when
    // loading, the fields below are overwritten, and whatever else the sheet holds goes back as it
    // was.
    tsSummarySheet sheet = tsSummarySheet::LoadFrom(document.Summary(), useDecimal, false);
    for (CString* text : {&sheet.title, &sheet.subject, &sheet.author, &sheet.keywords, &sheet.comments,
                          &sheet.templateName, &sheet.history})
        archive.ExchangeString(*text);
    archive.ExchangeLong(sheet.security);
    if (archive.IsLoading())
        sheet.StoreTo(document.Summary(), useDecimal);
}

/// The ends of the frames, in their order, whole: the layout's archive holds 16 bits of each, as a file does.
std::vector<std::int32_t> ExchangeFrameEnds(CArchive& archive, const CRpDoc& document) {
    // Stays empty when storing; only the loading side has a use for the result.
    std::vector<std::int32_t> ends;
    if (archive.IsStoring()) {
        const std::vector<CoRamec*> frames = document.Layout().GetObjects<CoRamec>();
        archive.WriteDword(frames.size());
        for (const CoRamec* frame : frames)
            archive.WriteLong(frame->End().bottom);
        return ends;
    }
    for (std::size_t count = archive.ReadDwordCount(sizeof(std::int32_t)); count > 0; --count)
        ends.push_back(archive.ReadLong());
    return ends;
}

// Ends are matched to frames by position alone, so with differing counts none is applied and the
// layout's own values stay. An end of 70000 shows the need: its low 16 bits alone are 4464.
void RestoreFrameEnds(CRpDoc& document, const std::vector<std::int32_t>& ends) {
    const std::vector<CoRamec*> frames = document.Layout().GetObjects<CoRamec>();
    if (frames.size() != ends.size())
        return;
    for (std::size_t index = 0; index < frames.size(); ++index)
        frames[index]->End().bottom = ends[index];
    document.Layout().RecalcFrameBottoms();
}

// Both functions keep a reference to the document. That holds because the document owns the
// history and can be neither copied nor moved.
std::unique_ptr<COXUndo> MakeHistory(CRpDoc& document) {
    const auto capture = [&document] {
        CArchive state = CArchive::ForStoring();
        ExchangeEditedSummary(state, document);
        ExchangeFrameEnds(state, document);
        // The layout comes last and without a length, since the restore takes all bytes that
        // remain as the layout.
        state.WriteBytes(StoreLayout(document, LayoutCarrier::UndoState));
        return std::string(state.GetBytes());
    };
    const auto restore = [&document](std::string_view bytes, bool saved) {
        // Comes before any reading, so that observers can still look at the old objects and the
        // new ones do not mix with them.
        document.DeleteContents();
        CArchive state = CArchive::ForLoading(bytes);
        ExchangeEditedSummary(state, document);
        const std::vector<std::int32_t> frameEnds = ExchangeFrameEnds(state, document);
        // The size less the bytes left is where the layout starts: of 1000 bytes with 900 left, it
        // begins at 100.
        LoadLayout(document, bytes.substr(bytes.size() - state.GetBytesLeft()), LayoutCarrier::UndoState);
        // Only now do the frames exist that the ends belong to.
        RestoreFrameEnds(document, frameEnds);
        document.SetModifiedFlag(!saved);
        // Told last, when frames and modified flag are already settled.
        document.Notify(&IDocumentObserver::OnStateRestored);
    };
    return std::make_unique<COXUndo>(kUndoSteps, capture, restore);
}

} // namespace

// Several parts receive the document while it is still being built. They are made in the order of
// their declaration in the class, so a part's constructor may use only those declared before it.
// The picture cache is not made here.
CRpDoc::CRpDoc(DocumentUse use)
    : m_use(use), m_modes{.hostDriven = use == DocumentUse::HostRun},
      m_host(std::make_unique<CsHostSettings>()),
      m_printOptions(std::make_unique<CsPrintOptions>(CsPrintOptions::FromSettings())),
      m_file(std::make_unique<CsFileState>()), m_pageSetup(std::make_unique<CsPageSetup>()),
      m_properties(std::make_unique<CsLayoutProperties>()), m_summary(std::make_unique<CSummInfo>()),
      m_data(std::make_unique<CsDataBinding>()), m_fonts(std::make_unique<CFontList>()),
      m_formulas(std::make_unique<CaVzorec>()), m_items(std::make_unique<CaProm>()),
      m_resolver(std::make_unique<CsItemResolver>(*this)), m_sums(std::make_unique<ClSum>()),
      m_layout(std::make_unique<CsLayout>(*this)), m_run(std::make_unique<CsRunState>()),
      m_pages(std::make_unique<ClStranka>(*this)), m_history(MakeHistory(*this)) {}

// Observers that are still registered are told of the deletion here too. The parts then go in
// reverse order of declaration, the history first.
CRpDoc::~CRpDoc() {
    // While every part is still there, since objects may turn to the document as they go.
    DeleteContents();
}

// Observers are told while everything is still whole. Pages and sections go before the items,
// formulas and fonts, so that an object being destroyed can still reach these. The modified flag
// is left alone.
void CRpDoc::DeleteContents() {
    Notify(&IDocumentObserver::OnContentsDeleting);
    m_pages->RemoveAll();
    m_run->pagesShown = 0;
    m_layout->Sections().DeleteAll();
    m_items->DeleteLayoutItems();
    m_formulas->DeleteAll();
    m_fonts->DeleteAll();
}

void CRpDoc::SaveUndo(const CString& label, int changeId) {
    m_history->SaveState(label, changeId);
}

// Adding an observer twice has no effect, so it is told of each event once.
void CRpDoc::AddObserver(IDocumentObserver& observer) {
    if (!IsObserver(&observer))
        m_observers.push_back(&observer);
}

void CRpDoc::RemoveObserver(IDocumentObserver& observer) {
    std::erase(m_observers, &observer);
}

// Compares addresses without touching the observer. `Notify` relies on that: its copy of the list
// may hold one that an earlier call has removed and destroyed.
bool CRpDoc::IsObserver(const IDocumentObserver* observer) const {
    return std::ranges::find(m_observers, observer) != m_observers.end();
}

void CRpDoc::UpdateAllViews() {
    Notify(&IDocumentObserver::OnDocumentChanged);
}

int CRpDoc::GetPromIndex(const CString& name) {
    return m_resolver->GetPromIndex(name);
}

// The pointer leads into the item itself, so it must not be kept across changes to the item array.
const CString* CRpDoc::FindPromKey(int index) const {
    const ItemKind kind = m_items->GetKind(index);
    return kind == ItemKind::None || kind == ItemKind::Unknown ? nullptr : &(*m_items)[index].key;
}

const CiVzorec* CRpDoc::FindPromFormula(int index) const {
    return m_items->IsValidIndex(index) ? (*m_items)[index].formula : nullptr;
}

COleVariant CRpDoc::GetPromValue(int index, IAggregateSource* aggregates) {
    return GetItemValue(*this, (*m_items)[index], aggregates);
}

bool CRpDoc::UsesDecimalArithmetic() const {
    return m_properties->repUseDecimal;
}

bool CRpDoc::NormalizesFieldNames() const {
    return m_resolver->GetSource() != NameSource::Document;
}

const _tagEURO_DUAL& CRpDoc::GetEuroDual() const {
    return g_EuroDual;
}

void CRpDoc::CountText(std::int64_t length) const {
    CsRunState& run = *m_run;
    if (!run.filling && !run.fillingTemplate)
        return;
    // The record cursor starts each record's count. What a template writes of the texts is bounded where
    // its output grows; see `CsTemplateLineWriter`.
    run.textMade += length;
    // Tested after adding, so a record whose texts make exactly the limit passes, and one
    // character more throws.
    if (run.textMade > kMostRecordTextLength)
        throw CsFormulaTextTooLong({}, true);
}

bool CRpDoc::IsReevaluating() const {
    return m_run->reevaluating;
}

// While a layout is merely designed, its texts stay as they were typed. The host's translation is
// used only where output is made, and without a callback the text is returned unchanged.
CString CRpDoc::Translate(const CString& text, const CString& key) const {
    const bool producesOutput = m_modes.InPrintUnits() || m_run->fillingTemplate ||
                                m_file->kind == ReportFileKind::HtmlTemplate ||
                                m_file->kind == ReportFileKind::OpenDocumentTemplate;
    const auto& translate = m_host->callbacks.translate;
    return producesOutput && translate ? translate(text, key) : text;
}

bool CRpDoc::HasCodeLists() const {
    return m_host->callbacks.codeList != nullptr;
}

std::optional<CString> CRpDoc::LookUpCode(const CString& column, const COleVariant& hint, int code) {
    // The host starts from the hint and may replace it. If it declines, the caller gets nothing
    // rather than the hint's text.
    COleVariant answer = hint;
    if (!HasCodeLists() || !m_host->callbacks.codeList(column, answer, code))
        return std::nullopt;
    return answer.GetText();
}

bool CRpDoc::AddsRefVPrTable() const {
    return m_host->addRefVPrTable;
}

std::optional<double> CRpDoc::GetVatPercent(const CString& dataSet, const CString& rateColumn) {
    return ReadVatPercent(*m_data, dataSet, rateColumn);
}

COleVariant CRpDoc::GetTaxDate() {
    return ReadTaxDate(*m_data);
}

ReportKind CRpDoc::GetReportKind() const {
    return m_pageSetup->typSestavy;
}

CsDesignArea CRpDoc::GetDesignArea() const {
    return {m_pageSetup->sizecx, m_pageSetup->dilu};
}

int CRpDoc::TakeObjectId() {
    // A file may set the counter to anything.
    int& counter = m_properties->selIDCounter;
    // A counter of 7 gives 7 and becomes 8. At the largest int that value is still given out, and
    // the counter goes to 0, since adding 1 would overflow.
    return std::exchange(counter, counter == std::numeric_limits<int>::max() ? 0 : counter + 1);
}

CsDefaultFont CRpDoc::GetDefaultFont() const {
    return m_printOptions->font;
}

CString CRpDoc::GetRootFolder() const {
    return m_host->rootFolder.IsEmpty() ? GetHostEnvironment().rootDir : m_host->rootFolder;
}

ClSekce* CRpDoc::GetActiveSections() {
    if (!m_modes.IsPrinting())
        return &m_layout->Sections();
    // Pages count from 1 here, and a current page of 0 means the last one: with three pages, 0
    // becomes 3 and `GetPage(2)` is returned. Without pages, or beyond the last, the result is
    // null.
    const int page = m_run->currentPage > 0 ? m_run->currentPage : m_pages->GetCount();
    return page > 0 && page <= m_pages->GetCount() ? &m_pages->GetPage(page - 1) : nullptr;
}

void CRpDoc::RecalcFrameBottoms() {
    m_layout->RecalcFrameBottoms();
}

void CRpDoc::UpdateDocSize(bool updateViews) {
    m_layout->UpdateDocSize(updateViews);
}

// Observers are told only when the flag really changes, so this may be called after every edit.
void CRpDoc::SetModifiedFlag(bool modified) {
    if (std::exchange(m_modified, modified) != modified)
        Notify(&IDocumentObserver::OnFileStateChanged);
}

void CRpDoc::NoteRunProblem(const CsRunProblem& problem) {
    // The qualification is needed: inside the class the plain name finds this method, which would
    // call itself without end.
    kavina::NoteRunProblem(*this, problem);
}

void CRpDoc::BeginReadingObject() {
    m_resolver->BeginObject();
}

// The ID is handed over only at the end, as the call that began the reading names no object.
void CRpDoc::EndReadingObject(const CoObj& object) {
    m_resolver->EndObject(object.GetId());
}

void CRpDoc::InvalidateObject(const CoObj& object) {
    Notify(&IDocumentObserver::OnObjectChanged, object);
}

} // namespace kavina
