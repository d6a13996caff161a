#pragma once

#include "objects/object_document.h"

#include <vector>

namespace kavina {

using CsBands = std::vector<const CoSekce*>;

struct CsGroupBands {
    int id = 0;
    CsBands headers;
    CsBands footers;
    /// Whether it takes in further records with its value. In a form, only a footer makes it do so.
    bool gathers = true;
};

/// The sections of a layout, sorted by when they print. One that has no place of its own goes with the
/// section above it. Any band may be missing.
struct CsBandPlan {
    /// On every page. A form has none.
    CsBands pageHeaders;
    CsBands pageFooters;

    CsBands opening;
    std::vector<CsGroupBands> groups; ///< Outermost first.
    CsBands items;
    CsBands closing;

    /// All records lie between `opening` and `closing`. Otherwise a form starts anew for each.
    bool gathers = false;
    /// The first page then gets its page headers from `opening`, below the report header.
    bool startsWithReportHeader = false;
    /// The report footer then follows the page footers, and a page that it starts has no headers or footers.
    bool endsWithReportFooter = false;

    bool HasRecordBands() const { return !groups.empty() || !items.empty(); }
};

/// There must be at least one section.
CsBandPlan PlanBands(const ClSekce& sections, ReportKind kind);

} // namespace kavina
