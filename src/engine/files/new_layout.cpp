/*
 * Gives a layout its first sections, chosen by the report kind. Envelopes and labels also
 * overwrite parts of the page setup first, while the other kinds keep the page the document
 * already has.
 */
#include "engine/files/new_layout.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"

namespace kavina {
namespace {

// Lengths are tenths of a millimetre, so 1620 is 162 mm. The page size is synced after format,
// dimensions and orientation are set, since it has to reflect them.
void SetUpEnvelope(CsPageSetup& page) {
    page.sizecx = 600;
    page.strFormat = PaperFormat::EnvelopeC6;
    page.strSirka = 1620;
    page.strVyska = 1150;
    page.strOrient = Orientation::Landscape;
    page.levyOkraj = page.horniOkraj = page.dolniOkraj = 200;
    page.pravyOkraj = 150;
    page.SyncPageSize();
}

// Three widths of 700 make 2100, and eight label sections of 360 with both margins of 40 make
// 2960, just within an A4 sheet of 2100 by 2970.
void SetUpLabels(CsPageSetup& page) {
    page.sizecx = 700;
    page.levyOkraj = page.pravyOkraj = 0;
    page.horniOkraj = page.dolniOkraj = 40;
    page.stitX = 3;
    page.stitY = 8;
}

} // namespace

void AddStartingSections(CRpDoc& document) {
    const auto add = [&](enSectionKind kind, int height, int groupId = 0) {
        document.Layout().InsertSection(std::make_unique<CoSekce>(kind, groupId, height, document));
    };
    switch (document.GetReportKind()) {
    case ReportKind::Standard:
        add(enSectionKind::ReportHeader, 200);
        add(enSectionKind::PageHeader, 100);
        add(enSectionKind::Item, 50);
        add(enSectionKind::ReportFooter, 200);
        add(enSectionKind::PageFooter, 100);
        break;
    // The count is raised before it is used, so with a count of 0 the page gets group 1.
    case ReportKind::Form: add(enSectionKind::Page, 2770, ++document.Properties().groupCount); break;
    case ReportKind::Envelope:
        SetUpEnvelope(document.PageSetup());
        add(enSectionKind::Sender, 200);
        add(enSectionKind::Addressee, 200);
        break;
    case ReportKind::Labels:
        SetUpLabels(document.PageSetup());
        add(enSectionKind::Label, 360);
        break;
    }
}

} // namespace kavina
