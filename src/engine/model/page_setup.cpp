#include "engine/model/page_setup.h"

#include "objects/persistence.h"
#include "platform/values/narrow.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr int CsPageSetup::*kLengths[] = {
    &CsPageSetup::sizecx,     &CsPageSetup::strSirka,   &CsPageSetup::strVyska,
    &CsPageSetup::dolniOkraj, &CsPageSetup::horniOkraj, &CsPageSetup::levyOkraj,
    &CsPageSetup::pravyOkraj, &CsPageSetup::stitMezerH, &CsPageSetup::stitMezerV,
};

constexpr int CsPageSetup::*kCounts[] = {&CsPageSetup::dilu, &CsPageSetup::stitPrvni, &CsPageSetup::stitX,
                                         &CsPageSetup::stitY, &CsPageSetup::kopie};

/// The archive gives each of these fields 16 bits.
constexpr int kLargestValue = 0xFFFF;

/// 100 m. Even in print units, no sum of coordinates within it overflows.
constexpr int kWidestLayout = 1'000'000;

} // namespace

CRect CsPageSetup::GetPageRect(int part) const {
    const int left = sizecx * part - levyOkraj;
    return {left, horniOkraj, left + strSirka, horniOkraj - strVyska};
}

void CsPageSetup::Scale(const CsDocumentModes& modes, ScaleMode mode) {
    for (const auto length : kLengths)
        this->*length = modes.ScaleLength(this->*length, mode);
}

void CsPageSetup::ConvertOldLeftMargin() {
    if (typSestavy == ReportKind::Envelope || !HasSpecialPaper() || strOrient == Orientation::Portrait)
        return;
    const std::int64_t contentWidth =
        typSestavy == ReportKind::Labels ? std::int64_t{sizecx + stitMezerH} * stitX + stitMezerH : sizecx;
    levyOkraj = Saturate<int>(strSirka - levyOkraj - contentWidth);
}

void CsPageSetup::Validate() const {
    const auto fits = [this](auto field) {
        return this->*field >= -kLargestValue && this->*field <= kLargestValue;
    };
    if (sizecx < 1 || dilu < 1 || !std::ranges::all_of(kLengths, fits) ||
        !std::ranges::all_of(kCounts, fits) || std::int64_t{sizecx} * dilu > kWidestLayout)
        throw CsMalformedLayout(u8"Sestava má neplatné rozměry stránky.");
}

} // namespace kavina
