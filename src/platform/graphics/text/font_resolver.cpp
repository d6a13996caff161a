/*
 * Finds a font file for a LOGFONT and lists the families on offer. ResolveFont normalises the face
 * name and tries the named family, then a generic one, then any family. For each attempt FindFace
 * consults a cache shared by the whole process, and only a miss makes LoadNearest query Fontconfig
 * and read files. A mutex guards the cache and no entry is ever removed, so the returned
 * references stay valid.
 */
#include "platform/graphics/text/font_resolver.h"

#include "kavina/error.h"
#include "platform/values/scope.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace kavina {
namespace {

constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kSerif = "Liberation Serif";
constexpr std::string_view kMono = "Liberation Mono";
// ListInstalled takes this as a request not to filter by family.
constexpr std::string_view kAnyFamily;

struct Substitute {
    const char* face;
    std::string_view family;
    bool offered = false; ///< Listed for the user, because layouts that name it work everywhere.
};

// FamilyOf compares these names without regard to case, after it has trimmed the stored one.
constexpr Substitute kSubstitutes[] = {
    {"Arial", kSans, true},       {"Times New Roman", kSerif, true},
    {"Courier New", kMono, true}, {"MS Sans Serif", kSans},
    {"Small Fonts", kSans},       {"System", kSans},
    {"MS Serif", kSerif},         {"Roman", kSerif},
    {"Courier", kMono},           {"Fixedsys", kMono},
    {"Terminal", kMono},
};

// Compared with lfWeight, which uses the Windows scale (400 regular, 700 bold). Fontconfig has a
// scale of its own, so the FC_WEIGHT constants below must not be mixed with this one.
constexpr int kLightestBold = 600;

struct Style {
    bool bold;
    bool italic;

    // The ordering is needed because Style is part of the cache's map key.
    friend auto operator<=>(const Style&, const Style&) = default;
};

struct InstalledFont {
    std::string file;
    std::string family;
    int weight;
    int width;
    bool slanted;
};

std::string TextOf(const FcPattern* font, const char* property) {
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, 0, &text) == FcResultMatch ? reinterpret_cast<char*>(text) : "";
}

// Fontconfig leaves the variable untouched when it cannot deliver an integer, so the parameter
// doubles as the default.
int NumberOf(const FcPattern* font, const char* property, int otherwise) {
    FcPatternGetInteger(font, property, 0, &otherwise);
    return otherwise;
}

/// Lists and does not match, since a match always finds something, however unlike.
std::vector<InstalledFont> ListInstalled(std::string_view family) {
    const std::unique_ptr<FcPattern, CsFreeWith<FcPatternDestroy>> pattern(FcPatternCreate());
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // Restricts the list to the first face of a file, the one that ReadFontFace opens.
    FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
    // The view need not end in a null, so a temporary string supplies one. It lives until the call
    // returns, and Fontconfig keeps its own copy.
    if (family != kAnyFamily)
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    const std::unique_ptr<FcObjectSet, CsFreeWith<FcObjectSetDestroy>> properties(
        FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_WIDTH, FC_SLANT, nullptr));
    const std::unique_ptr<FcFontSet, CsFreeWith<FcFontSetDestroy>> found(
        FcFontList(nullptr, pattern.get(), properties.get()));

    std::vector<InstalledFont> fonts;
    for (int i = 0; found && i < found->nfont; ++i) {
        const FcPattern* font = found->fonts[i];
        // Lowered only to test the extension; the stored path keeps its case, which matters to the
        // file system.
        const CString file = CString(TextOf(font, FC_FILE)).Lower();
        // Type 1 and web fonts would have to be converted before a PDF could hold them.
        if (file.EndsWith(".ttf") || file.EndsWith(".otf")) {
            fonts.push_back({TextOf(font, FC_FILE), TextOf(font, FC_FAMILY),
                             NumberOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR),
                             NumberOf(font, FC_WIDTH, FC_WIDTH_NORMAL),
                             NumberOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN});
        }
    }
    return fonts;
}

// Takes the first font that ReadFontFace accepts, from the nearest to the least alike, so one
// unusable file does not rule out the family.
std::optional<FontFace> LoadNearest(std::string_view family, Style style) {
    // Tuples compare from left to right: width outranks slant, and slant outranks weight. If bold
    // is wanted, a regular face of normal width therefore beats a bold condensed one. The path
    // settles ties, so the choice does not depend on the order in which Fontconfig lists files.
    const auto distance = [&](const InstalledFont& font) {
        return std::tuple(std::abs(font.width - FC_WIDTH_NORMAL), font.slanted != style.italic,
                          std::abs(font.weight - (style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)),
                          std::string_view(font.file));
    };
    std::vector<InstalledFont> fonts = ListInstalled(family);
    std::ranges::sort(fonts, {}, distance);
    for (const InstalledFont& font : fonts) {
        if (std::optional<FontFace> face = ReadFontFace(font.file)) {
            // A style is imitated only when the chosen file lacks it. The opposite case is left
            // alone: a family with nothing but bold is drawn bold even when regular was asked for.
            face->syntheticBold = style.bold && font.weight < FC_WEIGHT_DEMIBOLD;
            face->syntheticItalic = style.italic && !font.slanted;
            return face;
        }
    }
    return std::nullopt;
}

// "@Arial CE" is reduced to "arial", which the table turns into Liberation Sans. A name without an
// entry comes back in lower case, which still matches because Fontconfig ignores case in family
// names.
std::string FamilyOf(const CString& faceName) {
    const CString regional = " ce";
    CString name = faceName.TrimmedLeft("@").Trimmed().Lower();
    if (name.EndsWith(regional))
        name = name.Left(name.GetLength() - regional.GetLength());
    for (const Substitute& substitute : kSubstitutes) {
        if (name.EqualsNoCase(substitute.face))
            return std::string(substitute.family);
    }
    return name.ToUtf8();
}

// Pitch is tested before family: 0x11 is fixed and gives the mono font although its family bits
// say roman. 0x22 gives sans, and so does 0x12, the one roman value that is excepted.
std::string_view GenericFamily(std::uint8_t pitchAndFamily) {
    constexpr int kPitchBits = 0x03;
    constexpr int kFixedPitch = 0x01;
    constexpr int kFamilyBits = 0xF0;
    constexpr int kRomanFamily = 0x10;
    constexpr int kModernFamily = 0x30;
    // The designer writes this for every face, so its family bits say nothing about serifs.
    constexpr int kDesignerDefault = 0x12;

    const int family = pitchAndFamily & kFamilyBits;
    if ((pitchAndFamily & kPitchBits) == kFixedPitch || family == kModernFamily)
        return kMono;
    return family == kRomanFamily && pitchAndFamily != kDesignerDefault ? kSerif : kSans;
}

/// Null when the family has no usable font. Misses are remembered too.
const FontFace* FindFace(std::string_view family, Style style) {
    static std::mutex mutex;
    // A map does not move its elements when it grows, so pointers to the faces survive later
    // insertions. An empty optional records a miss.
    static std::map<std::pair<std::string, Style>, std::optional<FontFace>> faces;

    // Held while a font loads as well, so two threads that want the same face do not both read it.
    const std::scoped_lock lock(mutex);
    std::pair key(std::string(family), style);
    auto entry = faces.find(key);
    // LoadNearest is given the caller's view and not the key, which is moved from in the same
    // call.
    if (entry == faces.end())
        entry = faces.emplace(std::move(key), LoadNearest(family, style)).first;
    return entry->second ? &*entry->second : nullptr;
}

} // namespace

const FontFace& ResolveFont(const LOGFONT& font) {
    const Style style{font.lfWeight >= kLightestBold, font.lfItalic != 0};
    const std::string named = FamilyOf(font.lfFaceName);
    const std::string_view generic = GenericFamily(font.lfPitchAndFamily);
    // With an empty face name the generic family comes twice, and the cache answers the second
    // attempt.
    for (const std::string_view family :
         {named.empty() ? generic : std::string_view(named), generic, kAnyFamily}) {
        if (const FontFace* face = FindFace(family, style))
            return *face;
    }
    throw CsException(u8"V systému není nainstalováno žádné použitelné písmo.");
}

std::vector<CString> ListFontFamilies() {
    const auto before = [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; };
    // The set sorts and removes duplicates by the same comparison. Names that differ only in case
    // appear once, in the spelling inserted first, so the offered substitutes take precedence over
    // installed fonts.
    std::set<CString, decltype(before)> names;
    for (const Substitute& substitute : kSubstitutes) {
        if (substitute.offered)
            names.insert(substitute.face);
    }
    for (const InstalledFont& font : ListInstalled(kAnyFamily)) {
        // A layout could not store any other name.
        const CString name = CString::FromUtf8(font.family);
        // The round trip through CString fails for names with characters that it cannot hold. The
        // length must stay below LF_FACESIZE, which counts the terminating null.
        if (name.ToUtf8() == font.family && name.GetLength() < LF_FACESIZE)
            names.insert(name);
    }
    return {names.begin(), names.end()};
}

} // namespace kavina
