#pragma once

#include "objects/frame.h"

namespace kavina {

/// The frames that started on an earlier page and have not reached their end section yet.
class CsCarriedFrames {
public:
    /// Ends every frame of a finished page: in its end section, or open at the page's end. Those that were
    /// open on the page before go on from the top of this one's body.
    void CarryFramesOver(const ClSekce& page, const ClSekce& layout);

private:
    void ContinueOn(const ClSekce& page);

    std::vector<std::unique_ptr<CoRamec>> m_frames;
};

} // namespace kavina
