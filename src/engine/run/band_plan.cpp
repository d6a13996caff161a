/*
 * Sorts a layout's sections into the bands of a plan in one walk from top to bottom. The sorter
 * moves through zones from the opening to the closing; a section that may not switch the zone
 * joins the band in use. Page headers and footers of a standard report are collected apart, and
 * the plan finally learns which levels take in more than one record. The plan points at the
 * sections and does not own them.
 */
#include "engine/run/band_plan.h"

#include "objects/section.h"

#include <algorithm>
#include <ranges>

namespace kavina {
namespace {

using enum enSectionKind;

/// Deals out the sections that print in the order of the layout.
class CsBandSorter {
public:
    explicit CsBandSorter(CsBandPlan& plan) : m_plan(plan), m_bands(&plan.opening) {}

    void Add(const CoSekce& section) {
        const enSectionKind kind = section.GetKind();
        const bool amongRecords = m_zone != Zone::Opening && m_zone != Zone::Closing;
        // Once items have begun, a further group header opens no group and prints with the section
        // above it.
        if (kind == GroupHeader && m_zone <= Zone::Headers)
            EnterHeaders(section.Settings().groupId);
        else if (kind == Item && m_zone <= Zone::Headers)
            Enter(Zone::Items, m_plan.items);
        else if (kind == GroupFooter && amongRecords)
            EnterFooters(section.Settings().groupId);
        else if ((kind == ReportFooter || kind == ReportHeader) && amongRecords)
            Enter(Zone::Closing, m_plan.closing);
        m_bands->push_back(&section);
    }

private:
    enum class Zone { Opening, Headers, Items, Footers, Closing };

    void Enter(Zone zone, CsBands& bands) {
        m_zone = zone;
        m_bands = &bands;
    }

    void EnterHeaders(int groupId) {
        // Headers with the same id in a row share one group. The vector may move its groups as it
        // grows, so the band in use is set anew after each push.
        if (m_plan.groups.empty() || m_plan.groups.back().id != groupId)
            m_plan.groups.push_back({.id = groupId});
        Enter(Zone::Headers, m_plan.groups.back().headers);
    }

    // A footer without a header ends with the group before it, or else with the report.
    void EnterFooters(int groupId) {
        std::vector<CsGroupBands>& groups = m_plan.groups;
        // An own group is found at any level, so footers need not mirror the order of the headers.
        if (const auto own = std::ranges::find(groups, groupId, &CsGroupBands::id); own != groups.end())
            Enter(Zone::Footers, own->footers);
        else if (groups.empty())
            Enter(Zone::Closing, m_plan.closing);
        else if (m_zone != Zone::Footers)
            Enter(Zone::Footers, groups.back().footers);
    }

    CsBandPlan& m_plan;
    Zone m_zone = Zone::Opening;
    CsBands* m_bands;
};

CsBands OfKind(const ClSekce& sections, enSectionKind kind) {
    CsBands found;
    for (const auto& section : sections)
        if (section->GetKind() == kind)
            found.push_back(section.get());
    return found;
}

} // namespace

CsBandPlan PlanBands(const ClSekce& sections, ReportKind kind) {
    const bool standard = kind == ReportKind::Standard;
    CsBandPlan plan{.startsWithReportHeader = sections.GetHead().GetKind() == ReportHeader,
                    .endsWithReportFooter = sections.GetTail().GetKind() == ReportFooter};
    if (standard) {
        plan.pageHeaders = OfKind(sections, PageHeader);
        plan.pageFooters = OfKind(sections, PageFooter);
    }

    CsBandSorter sorter(plan);
    for (const auto& section : sections) {
        const enSectionKind sectionKind = section->GetKind();
        // Without a report footer at the end, the first page footer ends the walk, and sections
        // below it are in no band but that of the page footers.
        if (sectionKind == PageFooter && !plan.endsWithReportFooter)
            break;
        // Under a leading report header the page headers also go into the opening, which fixes
        // where they print on the first page.
        if (sectionKind != PageFooter && (sectionKind != PageHeader || plan.startsWithReportHeader))
            sorter.Add(*section);
    }

    plan.gathers = standard || !plan.closing.empty();
    bool gathers = plan.gathers;
    // Gathering passes inward. In a form without closing bands and with a footer only on the
    // second of three groups, the first takes one record at a time, and the second and third
    // gather.
    for (CsGroupBands& group : plan.groups) {
        gathers = gathers || !group.footers.empty();
        group.gathers = gathers;
    }
    return plan;
}

} // namespace kavina
