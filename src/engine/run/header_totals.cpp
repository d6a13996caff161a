/*
 * Fills in totals printed in headers before their records were known. Each printed piece of a
 * header is noted with its page and the ids of its texts, and the page is held. When the group or
 * report ends, the texts are evaluated again and the pages changed; patching and forgetting both
 * release the pages and empty the list.
 */
#include "engine/run/header_totals.h"

#include "engine/document.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "platform/values/scope.h"

#include <algorithm>
#include <ranges>

namespace kavina {

void CsHeaderTotals::Note(const CsPrintedSection& printed) {
    if (printed.totals.empty())
        return;
    const CsSectionSettings& section = printed.source->Settings();
    auto& headers = section.kind == enSectionKind::ReportHeader ? m_report : m_groups[section.groupId];
    // The piece before this one is the newest with the same source, hence the search from the
    // back. It has to be in the list already.
    if (printed.continues)
        std::ranges::find(headers | std::views::reverse, printed.source, &Header::source)->isCut = true;

    Header header{
        .source = printed.source, .page = m_document.Pages().GetCount() - 1, .continues = printed.continues};
    for (const CsPrintedText& text : printed.totals)
        header.totals.push_back({text.source, text.copy->GetId()});
    m_document.Pages().Hold(header.page);
    headers.push_back(std::move(header));
}

void CsHeaderTotals::PatchGroup(int groupId) {
    Patch(m_groups[groupId]);
}

void CsHeaderTotals::PatchReport() {
    Patch(m_report);
}

void CsHeaderTotals::ForgetReport() {
    Forget(m_report);
}

void CsHeaderTotals::ForgetGroup(int groupId) {
    Forget(m_groups[groupId]);
}

void CsHeaderTotals::Forget(std::vector<Header>& headers) {
    for (const Header& header : std::exchange(headers, {}))
        m_document.Pages().Release(header.page);
}

void CsHeaderTotals::Patch(std::vector<Header>& headers) {
    const CsScopedValue reevaluating(m_document.Run().reevaluating, true);
    ClStranka& pages = m_document.Pages();
    // Carries the rest of a cut text from one piece to the next, which works because the pieces
    // are patched in the order they were printed.
    Splits splits;
    for (const Header& header : headers) {
        const auto patch = [&](ClSekce& page) { return PatchPrintedSums(page, header, splits); };
        // The text may have ended up one page after the noted one, so that page is tried when the
        // first try fails.
        if (!pages.ChangePage(header.page, patch) && header.page + 1 < pages.GetCount())
            pages.ChangePage(header.page + 1, patch);
    }
    Forget(headers);
}

// The total changes the length of its text, so one that crosses pages is cut anew, piece by piece.
bool CsHeaderTotals::PatchPrintedSums(ClSekce& page, const Header& header, Splits& splits) {
    for (const auto& [source, copyId] : header.totals) {
        auto* printed = dynamic_cast<CoText*>(page.FindObjectById(copyId));
        if (!printed)
            return false;
        const std::unique_ptr<CoText> fresh = CloneOf(*source);
        // The fresh copy takes the section and position of the printed text before it is evaluated
        // and measured.
        fresh->SetSection(printed->GetSection());
        fresh->Pos() = printed->Pos();
        fresh->Split() = header.continues ? splits[source] : CsTextSplit();
        fresh->Evaluate();
        // A cut piece keeps its height and stores where its text stopped; the last piece, or a
        // text that cannot be split, gets a new bottom edge. For a header over two pages, the
        // first piece fills its old space and the second starts from the stored split.
        if (header.isCut && fresh->IsSplittable())
            splits[source] = fresh->FitTextToBottom(TallParagraph::SplitAtLineEnd);
        else
            printed->Pos().bottom = fresh->CalcBottom();
        printed->SetDisplayText(fresh->GetDisplayText());
        printed->TextSettings().hasTags = fresh->TextSettings().hasTags;
    }
    return true;
}

} // namespace kavina
