/*
 * Holds the tables of barcode types and size classes and works out the size of an EAN from them. A
 * stored size class is a row number: Nearest brings it into range before a table is read, and both
 * GetItfSize and CsEanKind::GetSize go through it. Of splits an EAN type into its main and add-on
 * digits, from which GetSize picks the column and the extra width. The tables are static, so the
 * spans and references handed out stay valid.
 */
#include "objects/barcode/symbology.h"

#include "resources/string_ids.h"

#include <algorithm>

namespace kavina {

namespace {

using enum enBarcodeType;

// The order does not follow the stored numbers: InterleavedChecksum is 21 but comes after
// Interleaved. Unused has no row, so a list built from this table does not offer it.
constexpr CsSymbology kSymbologies[] = {
    {EanByLength, StringId::BarcodeEanByLength},
    {Ean8, StringId::BarcodeEan8},
    {Ean13, StringId::BarcodeEan13},
    {Ean8AddOn2, StringId::BarcodeEan8AddOn2},
    {Ean13AddOn2, StringId::BarcodeEan13AddOn2},
    {Ean8AddOn5, StringId::BarcodeEan8AddOn5},
    {Ean13AddOn5, StringId::BarcodeEan13AddOn5},
    {Industrial, StringId::BarcodeIndustrial},
    {Iata, StringId::BarcodeIata},
    {Interleaved, StringId::BarcodeInterleaved},
    {InterleavedChecksum, StringId::BarcodeInterleavedChecksum},
    {Itf, StringId::BarcodeItf},
    {Matrix, StringId::BarcodeMatrix},
    {Datalogic, StringId::BarcodeDatalogic},
    {Inverted, StringId::BarcodeInverted},
    {Code39, StringId::BarcodeCode39},
    {Code39FullAscii, StringId::BarcodeCode39Full},
    {Codabar, StringId::BarcodeCodabar},
    {Code93, StringId::BarcodeCode93},
    {Code93FullAscii, StringId::BarcodeCode93Full},
    {Code128, StringId::BarcodeCode128},
};

// clang-format off
constexpr CsEanSizeClass kEanSizes[] = {
    {"SC0  -  0,800", {2983, 2100}, {2138, 1731}},
    {"SC0  -  0,818", {3058, 2153}, {2192, 1774}},
    {"SC0  -  0,850", {3170, 2232}, {2272, 1839}},
    {"SC1  -  0,900", {3356, 2363}, {2406, 1948}},
    {"SC1  -  0,950", {3543, 2494}, {2539, 2055}},
    {"SC2  -  1,000", {3729, 2626}, {2673, 2164}},
    {"SC2  -  1,050", {3915, 2758}, {2807, 2273}},
    {"SC3  -  1,100", {4102, 2889}, {2940, 2380}},
    {"SC3  -  1,150", {4288, 3020}, {3074, 2489}},
    {"SC4  -  1,200", {4475, 3151}, {3208, 2597}},
    {"SC4  -  1,250", {4661, 3282}, {3341, 2705}},
    {"SC5  -  1,300", {4848, 3414}, {3475, 2813}},
    {"SC5  -  1,350", {5034, 3545}, {3609, 2921}},
    {"SC5  -  1,400", {5221, 3676}, {3742, 3029}},
    {"SC5  -  1,450", {5407, 3808}, {3876, 3138}},
    {"SC6  -  1,500", {5594, 3939}, {4010, 3246}},
    {"SC6  -  1,550", {5780, 4070}, {4143, 3354}},
    {"SC7  -  1,600", {5966, 4201}, {4277, 3463}},
    {"SC7  -  1,650", {6153, 4333}, {4410, 3571}},
    {"SC7  -  1,700", {6339, 4464}, {4544, 3679}},
    {"SC7  -  1,750", {6526, 4596}, {4678, 3787}},
    {"SC8  -  1,800", {6712, 4726}, {4811, 3895}},
    {"SC8  -  1,850", {6899, 4858}, {4945, 4003}},
    {"SC8  -  1,900", {7085, 4990}, {5079, 4112}},
    {"SC8  -  1,950", {7272, 5120}, {5212, 4219}},
    {"SC9  -  2,000", {7458, 5252}, {5346, 4328}},
    {"SC10 - 2,120", {7905, 5567}, {5667, 4588}},
};

// Layouts store the row number, so a new row may only go at the end. For S = 1.0 and 16 digits the
// bars take 1016 * 136 = 138176 micrometres; quiet zones and bearers add 31400, which makes
// 169576.
constexpr CsItfSizeClass kItfSizes[] = {
    {"S = 0.625", 635, 6400, 1980},
    {"S = 0.7", 711, 7100, 2230},
    {"S = 0.8", 813, 8700, 2540},
    {"S = 0.9", 914, 9800, 2870},
    {"S = 1.0", 1016, 10900, 3180},
    {"S = 1.1", 1118, 12000, 3500},
    {"S = 1.2", 1219, 13100, 3820},
};
// clang-format on

/// A stored class may lie outside its table.
template <typename Size>
const Size& Nearest(std::span<const Size> sizes, int sizeClass) {
    // A class of -1 gives the first row and 40 gives the last, which is 26 for EAN and 6 for ITF.
    // The template argument is needed because std::ssize need not give an int.
    return sizes[std::clamp<int>(sizeClass, 0, std::ssize(sizes) - 1)];
}

} // namespace

std::span<const CsSymbology> GetSymbologies() {
    return kSymbologies;
}

std::span<const CsEanSizeClass> GetEanSizeClasses() {
    return kEanSizes;
}

std::span<const CsItfSizeClass> GetItfSizeClasses() {
    return kItfSizes;
}

const CsItfSizeClass& GetItfSize(int sizeClass) {
    return Nearest(GetItfSizeClasses(), sizeClass);
}

std::optional<CsEanKind> CsEanKind::Of(enBarcodeType type) {
    switch (type) {
    case Ean8: return CsEanKind{8, 0};
    case Ean13: return CsEanKind{13, 0};
    case Ean8AddOn2: return CsEanKind{8, 2};
    case Ean13AddOn2: return CsEanKind{13, 2};
    case Ean8AddOn5: return CsEanKind{8, 5};
    case Ean13AddOn5: return CsEanKind{13, 5};
    default: return std::nullopt;
    }
}

CSize CsEanKind::GetSize(int sizeClass) const {
    constexpr int kAddOnGap = 330;
    const auto mainSize = [&](int row) {
        const CsEanSizeClass& size = Nearest(GetEanSizeClasses(), row);
        return IsShort() ? size.ean8 : size.ean13;
    };
    const int nominal = mainSize(kNominalEanSize).cx;
    const int added = addOn > 0 ? kAddOnGap + kAddOnDigitWidth * addOn : 0;
    // The add-on's width is known at the nominal size, so the total grows in proportion. Two
    // digits add 330 + 2 * 297 = 924 to 3729; an EAN-13 of class 1,200 then takes 4475 * 4653 /
    // 3729, rounded to 5584. The height stays that of the main symbol.
    return {MulDiv(mainSize(sizeClass).cx, nominal + added, nominal), mainSize(sizeClass).cy};
}

} // namespace kavina
