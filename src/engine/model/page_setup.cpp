/*
 * Computes with the page's dimensions: where a sheet lies, how lengths scale, and which values a
 * layout may have. Two tables of member pointers drive this. Both are checked for range, but only
 * the lengths are scaled, so a new field must go into the table that fits it.
 */
#include "engine/model/page_setup.h"

#include "objects/persistence.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <span>

namespace kavina {
namespace {

struct PageField {
    int CsPageSetup::*field;
    const char* name; ///< As the XML form names it.
};

constexpr PageField kLengths[] = {
    {&CsPageSetup::sizecx, "sizecx"},         {&CsPageSetup::strSirka, "StrSirka"},
    {&CsPageSetup::strVyska, "StrVyska"},     {&CsPageSetup::dolniOkraj, "DolniOkraj"},
    {&CsPageSetup::horniOkraj, "HorniOkraj"}, {&CsPageSetup::levyOkraj, "LevyOkraj"},
    {&CsPageSetup::pravyOkraj, "PravyOkraj"}, {&CsPageSetup::stitMezerH, "StitMezerH"},
    {&CsPageSetup::stitMezerV, "StitMezerV"},
};

constexpr PageField kCounts[] = {{&CsPageSetup::dilu, "Dilu"},
                                 {&CsPageSetup::stitPrvni, "StitPrvni"},
                                 {&CsPageSetup::stitX, "StitX"},
                                 {&CsPageSetup::stitY, "StitY"},
                                 {&CsPageSetup::kopie, "Kopie"}};

/// The archive gives each of these fields 16 bits.
constexpr int kLargestValue = 0xFFFF;

/// 100 m. Even in print units, no sum of coordinates within it overflows.
constexpr int kWidestLayout = 1'000'000;

} // namespace

// Parts lie side by side, `sizecx` apart, with the content of part 0 starting at x = 0 and the
// margin left of it. With `sizecx` 1900, a left margin of 100 and paper 2100 wide, part 1 reaches
// from 1800 to 3900.
CRect CsPageSetup::GetPageRect(int part) const {
    const int left = sizecx * part - levyOkraj;
    return {left, horniOkraj, left + strSirka, horniOkraj - strVyska};
}

void CsPageSetup::Scale(const CsDocumentModes& modes, ScaleMode mode) {
    for (const auto& length : kLengths)
        this->*length.field = modes.ScaleLength(this->*length.field, mode);
}

void CsPageSetup::ConvertOldLeftMargin() {
    if (typSestavy == ReportKind::Envelope || !HasSpecialPaper() || strOrient == Orientation::Portrait)
        return;
    // Labels take up their columns plus a gap on both outer sides: three of 900 with gaps of 50
    // make 950 * 3 + 50 = 2900.
    const std::int64_t contentWidth =
        typSestavy == ReportKind::Labels ? std::int64_t{sizecx + stitMezerH} * stitX + stitMezerH : sizecx;
    // The old value counts from the opposite edge: on paper 3000 wide with content of 2000, an old
    // 200 becomes 800.
    levyOkraj = Saturate<int>(strSirka - levyOkraj - contentWidth);
}

void CsPageSetup::Validate() const {
    // Names the first value that is wrong, so that a layout written by hand can be mended.
    const auto refuse = [](const CString& name, std::int64_t value, const CString& rule) {
        throw CsMalformedLayout(u8"Sestava má neplatné rozměry stránky: " + name + " je " + IntToText(value) +
                                ", " + rule + '.');
    };
    if (sizecx < 1)
        refuse("sizecx", sizecx, u8"musí být aspoň 1");
    if (dilu < 1)
        refuse("Dilu", dilu, u8"musí být aspoň 1");
    const auto checkRange = [&](std::span<const PageField> fields) {
        for (const auto& [field, name] : fields) {
            if (this->*field < -kLargestValue || this->*field > kLargestValue)
                refuse(name, this->*field,
                       u8"musí být od -" + IntToText(kLargestValue) + " do " + IntToText(kLargestValue));
        }
    };
    checkRange(kLengths);
    checkRange(kCounts);
    // Values that pass the range check can still be too wide together, such as 60000 * 20 =
    // 1200000. The product is taken in 64 bits because 65535 * 65535 does not fit an int.
    if (std::int64_t{sizecx} * dilu > kWidestLayout)
        refuse(u8"sizecx × Dilu", std::int64_t{sizecx} * dilu,
               u8"smí být nejvýš " + IntToText(kWidestLayout));
}

} // namespace kavina
