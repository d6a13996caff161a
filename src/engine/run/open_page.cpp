/*
 * Holds the sections of one page in printing order and counts the room left on it. Every section
 * goes in through Insert and comes out through Take, so the room always matches what is there. The
 * number of footers tells where the others go in, and a separate list remembers which sections are
 * the body.
 */
#include "engine/run/open_page.h"

#include "engine/run/section_printer.h"

#include <algorithm>

namespace kavina {

CoSekce& CsOpenPage::AddHeader(std::unique_ptr<CoSekce> section) {
    // With six sections, one of them a footer, the new one gets index 5, just above it.
    return Insert(m_sections->GetCount() - m_footers, std::move(section));
}

CoSekce& CsOpenPage::AddBody(std::unique_ptr<CoSekce> section) {
    return *m_body.emplace_back(&AddHeader(std::move(section)));
}

CoSekce& CsOpenPage::AddFooter(std::unique_ptr<CoSekce> section) {
    ++m_footers;
    return Insert(m_sections->GetCount(), std::move(section));
}

std::vector<std::unique_ptr<CoSekce>> CsOpenPage::TakeBody(int first) {
    std::vector<std::unique_ptr<CoSekce>> taken;
    // Take gives each height back to the room, and the caller then owns the sections.
    for (const CoSekce* section : std::span(m_body).subspan(first))
        taken.push_back(Take(*section));
    m_body.resize(first);
    return taken;
}

void CsOpenPage::DropHeadersAboveReportFooter() {
    const auto dropsHeaders = [](const CoSekce* section) {
        return section->GetKind() == enSectionKind::ReportFooter && section->Settings().notPrintHeaders;
    };
    if (std::ranges::none_of(m_body, dropsHeaders))
        return;
    // From the end, as taking one out shifts those after it.
    for (int index = m_sections->GetCount() - 1; index >= 0; --index) {
        if (const CoSekce& section = (*m_sections)[index]; section.GetKind() == enSectionKind::PageHeader) {
            std::erase(m_body, &section);
            Take(section);
        }
    }
}

// On an overfull page the spacer is negative, which keeps those sections on the paper.
void CsOpenPage::AddBottomSpacer(CRpDoc& document) {
    if (m_room == 0)
        return;
    int index = m_sections->GetCount();
    while (index > 0 && (*m_sections)[index - 1].Settings().bottomPrint)
        --index;
    // Rounded towards zero: were the scale 5, a room of 23 would give 20, and -23 would give -20.
    Insert(index, MakeSpacer(document, m_room / kPrintScale * kPrintScale));
}

CoSekce& CsOpenPage::Insert(int index, std::unique_ptr<CoSekce> section) {
    m_room -= section->GetHeight();
    return m_sections->InsertAt(index, std::move(section));
}

std::unique_ptr<CoSekce> CsOpenPage::Take(const CoSekce& section) {
    m_room += section.GetHeight();
    return m_sections->Take(&section);
}

} // namespace kavina
