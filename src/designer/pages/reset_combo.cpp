/*
 * Offers the section headers at which the sums of a text may restart and turns the chosen row back
 * into a reset. Fill keeps the text's present reset and adds the permitted headers, so that
 * m_entries and the combo rows run in parallel; GetReset relies on that. Fill appends without
 * clearing, so it is meant for a combo that is still empty.
 */
#include "designer/pages/reset_combo.h"

#include "objects/section.h"

namespace kavina {
namespace {

bool MayRestartAt(const CsSumReset& header, enSectionKind place, int presentGroup) {
    using enum enSectionKind;
    switch (place) {
    case ReportHeader:
    case ReportFooter: return header.kind == ReportHeader;
    case PageHeader:
    case PageFooter: return header.kind == ReportHeader || header.kind == PageHeader;
    case GroupHeader:
    case GroupFooter: return header.kind == GroupHeader && header.groupId == presentGroup;
    default: return header.kind == ReportHeader || header.kind == PageHeader || header.kind == GroupHeader;
    }
}

} // namespace

void CsResetCombo::Fill(const CoText& object) {
    // A caption ends with a space and the letter of a section among its equals.
    constexpr int kSuffixLength = 2;
    const enSectionKind place = object.GetSection() ? object.GetSection()->GetKind() : enSectionKind::Plain;
    m_original = object.SumReset();
    for (const auto& section : *object.GetDocument().GetActiveSections()) {
        const CsSectionSettings& settings = section->Settings();
        const CsSumReset header{settings.kind, settings.groupId};
        const QString text = settings.caption.Left(settings.caption.GetLength() - kSuffixLength).ToQString();
        // Only the last entry is compared, so equal sections must lie side by side: "Hlava a" and
        // "Hlava b" both shorten to "Hlava" and give one row.
        if (!MayRestartAt(header, place, m_original.groupId) ||
            (count() > 0 && itemText(count() - 1) == text))
            continue;
        addItem(text);
        m_entries.push_back(header);
    }
    const auto present = std::ranges::find(m_entries, m_original);
    // A reset that is not offered selects no row, and GetReset then returns it unchanged.
    setCurrentIndex(present == m_entries.end() ? -1 : static_cast<int>(present - m_entries.begin()));
    setEnabled(count() > 1);
}

CsSumReset CsResetCombo::GetReset() const {
    return currentIndex() < 0 ? m_original : m_entries.at(currentIndex());
}

} // namespace kavina
