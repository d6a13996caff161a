#pragma once

#include <optional>

namespace kavina {

struct CsSectionSettings;

/// Which bands of the open page must go with the next one, should that move to a new page. Bands are counted
/// within the page's body.
///
/// A group is a run of bands with `together` and the first band after it, or a band with `togetherPrev` and
/// the band or group before it. Stored layouts paginate by one more rule: `togetherPrev` pulls nothing until
/// the run has had a page break, a group, or a band with that flag.
class CsKeepTogether {
public:
    /// The first band of the open group.
    std::optional<int> GetStart() const { return m_start; }

    /// For every section, also one that then does not print.
    void Announce(const CsSectionSettings& section);
    void Placed(const CsSectionSettings& section, int band);

    /// Nothing that is on the page goes with what follows.
    void Release();
    /// The open group, if there is one, is now at the top of the next page.
    void PageTurned();

private:
    std::optional<int> m_start;
    std::optional<int> m_previous; ///< Where the group of a band with `togetherPrev` would start.
    bool m_blocked = true;
};

} // namespace kavina
