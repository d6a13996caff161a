#pragma once

#include "kavina/geometry.h"
#include "resources/strings.h"

#include <optional>
#include <span>

namespace kavina {

/// The numbers of both are stored in layouts.
enum class enBarcodeType {
    EanByLength = 0,
    Ean8 = 1,
    Ean13 = 2,
    Ean8AddOn2 = 3,
    Ean13AddOn2 = 4,
    Ean8AddOn5 = 5,
    Ean13AddOn5 = 6,
    Industrial = 7,
    Iata = 8,
    Interleaved = 9,
    Itf = 10,
    Matrix = 11,
    Datalogic = 12,
    Inverted = 13,
    Code39 = 14,
    Code39FullAscii = 15,
    Codabar = 16,
    Code93 = 17,
    Code93FullAscii = 18,
    Code128 = 19,
    Unused = 20,
    InterleavedChecksum = 21,
};
enum class enBarcodeOrientation { Horizontal = 0, ReadsUpward = 1, ReadsDownward = 2 };

inline constexpr int kNominalEanSize = 5;

/// Each comment starts with the stored name.
struct CsBarcodeSettings {
    /// `nKodovani`.
    enBarcodeType type = enBarcodeType::EanByLength;
    /// `nVelikost`: a row of the size classes of EAN or ITF. Other symbols fill their box.
    int sizeClass = kNominalEanSize;
    /// `iCorrection`: what a printed bar gains in width, in micrometres.
    int correction = 0;
    /// `iOrientation`.
    enBarcodeOrientation orientation = enBarcodeOrientation::Horizontal;

    bool IsTurned() const { return orientation != enBarcodeOrientation::Horizontal; }
    friend bool operator==(const CsBarcodeSettings&, const CsBarcodeSettings&) = default;
};

struct CsSymbology {
    enBarcodeType type;
    StringId name;
};

/// In the order that the designer lists them.
std::span<const CsSymbology> GetSymbologies();

/// In hundredths of a millimetre, without an add-on.
struct CsEanSizeClass {
    const char* label;
    CSize ean13;
    CSize ean8;
};

struct CsItfSizeClass {
    static constexpr int kBearer = 4800; ///< Micrometres.

    const char* label;
    int module;    ///< Micrometres.
    int quietZone; ///< Micrometres.
    int barHeight; ///< Hundredths of a millimetre.

    /// With the bearers: the length in micrometres, the height in hundredths of a millimetre.
    int GetLength(int digits = 16) const { return GetBarsLength(digits) + 2 * (quietZone + kBearer); }
    int GetHeight() const { return barHeight + 2 * kBearer / 10; }
    int GetBarsLength(int digits) const { return module * (8 * digits + 8); }
};

std::span<const CsEanSizeClass> GetEanSizeClasses();
std::span<const CsItfSizeClass> GetItfSizeClasses();
const CsItfSizeClass& GetItfSize(int sizeClass);

struct CsEanKind {
    static constexpr int kAddOnDigitWidth = 297; ///< At the nominal size.

    int length;
    int addOn;

    /// Nothing for another symbology, and for `EanByLength`.
    static std::optional<CsEanKind> Of(enBarcodeType type);
    bool IsShort() const { return length == 8; }
    /// In hundredths of a millimetre, with the add-on.
    CSize GetSize(int sizeClass) const;
};

} // namespace kavina
