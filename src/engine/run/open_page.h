#pragma once

#include "objects/section.h"

namespace kavina {

class CRpDoc;

/// The page that is being filled. It reads: page headers, repeated group headers, the body, page footers.
/// Only the body is subject to page breaks. Heights are in print units.
class CsOpenPage {
public:
    /// `sections` is empty, and outlives this.
    CsOpenPage(ClSekce& sections, int height) : m_sections(&sections), m_room(height) {}

    ClSekce& Sections() const { return *m_sections; }
    /// Negative when the page is overfull.
    int GetRoom() const { return m_room; }
    int GetBodyCount() const { return static_cast<int>(m_body.size()); }

    /// Below everything but the footers.
    CoSekce& AddHeader(std::unique_ptr<CoSekce> section);
    CoSekce& AddBody(std::unique_ptr<CoSekce> section);
    CoSekce& AddFooter(std::unique_ptr<CoSekce> section);
    /// Whatever is added from now on goes below the footers.
    void PassFooters() { m_footers = 0; }

    /// The body from that index on.
    std::vector<std::unique_ptr<CoSekce>> TakeBody(int first);

    /// Takes the page headers off a page whose report footer asks for that.
    void DropHeadersAboveReportFooter();
    /// Fills the page up, in whole layout units, so that its last sections with `bottomPrint` end at the
    /// bottom.
    void AddBottomSpacer(CRpDoc& document);

private:
    CoSekce& Insert(int index, std::unique_ptr<CoSekce> section);
    std::unique_ptr<CoSekce> Take(const CoSekce& section);

    ClSekce* m_sections;
    int m_room;
    int m_footers = 0;
    std::vector<CoSekce*> m_body;
};

} // namespace kavina
