/*
 * Tracks two marks, the start of the open group and the start a pulled band would take; Announce
 * may open a group before a section prints, and Placed updates both marks after it.
 */
#include "engine/run/keep_together.h"

#include "objects/section.h"

namespace kavina {

void CsKeepTogether::Announce(const CsSectionSettings& section) {
    if (section.togetherPrev && !m_start)
        m_start = m_previous;
}

void CsKeepTogether::Placed(const CsSectionSettings& section, int band) {
    const bool canBePulled = !section.togetherPrev && !m_blocked;
    m_previous = m_start ? m_start : canBePulled ? std::optional(band) : std::nullopt;
    m_blocked = m_blocked && !m_start && !section.togetherPrev;
    // Comes last, because the two lines above need the old start.
    m_start = section.together ? std::optional(m_start.value_or(band)) : std::nullopt;
}

void CsKeepTogether::Release() {
    m_start.reset();
    m_previous.reset();
}

void CsKeepTogether::PageTurned() {
    if (m_start)
        m_start = 0;
    m_previous.reset();
    m_blocked = false;
}

} // namespace kavina
