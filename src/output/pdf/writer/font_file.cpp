/*
 * Reads a TrueType file and builds a smaller one with just the glyphs that a set of codes needs.
 * MakeSubset numbers the kept glyphs anew, copies their outlines and metrics, patches the tables
 * that depend on the count or the offset format, and gives everything to Assemble, which writes
 * the directory and checksums. Reads go through Slice, which throws on a range outside its data,
 * so a damaged font ends in a CsException. Views returned by Table and Outline point into m_bytes
 * and last no longer than it does.
 */
#include "output/pdf/writer/font_file.h"

#include "platform/system/file.h"
#include "platform/system/native_path.h"
#include "toolkit/text/format.h"

#include <bit>

// All numbers of a font file are big-endian.

namespace kavina {
namespace {

using Tables = std::map<std::string_view, std::string>; ///< A font lists its tables sorted by tag.

constexpr std::size_t kTableCountAt = 4;
constexpr std::size_t kDirectoryAt = 12;
constexpr std::size_t kDirectoryEntrySize = 16;

constexpr std::size_t kHeadChecksumAt = 8;
constexpr std::size_t kHeadBoundsAt = 36;
constexpr std::size_t kHeadLongOffsetsAt = 50;
constexpr std::size_t kHheaMetricCountAt = 34;
constexpr std::size_t kMaxpGlyphCountAt = 4;
constexpr std::size_t kOutlineHeaderSize = 10;

/// Flags of one component of a composite glyph.
constexpr unsigned kWordArguments = 0x01;
constexpr unsigned kHasScale = 0x08;
constexpr unsigned kMoreComponents = 0x20;
constexpr unsigned kHasTwoScales = 0x40;
constexpr unsigned kHasMatrix = 0x80;

// Keeps the low 16 bits of each value, which is why AppendDword can pass its whole value as the
// second word.
void AppendWords(std::string& out, std::initializer_list<std::size_t> words) {
    for (const std::size_t word : words) {
        out += static_cast<char>(word >> 8);
        out += static_cast<char>(word);
    }
}

void AppendDword(std::string& out, std::size_t value) {
    AppendWords(out, {value >> 16, value});
}

// Writes without a range check; the caller must know that both bytes exist.
void SetWord(std::string& bytes, std::size_t offset, std::size_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value);
}

void PadToDword(std::string& bytes) {
    bytes.resize((bytes.size() + 3) / 4 * 4);
}

// Adds up big-endian 32-bit words modulo 2^32, with a short last word taken as if padded with
// zeros: 00 01 00 02 05 gives 0x00010002 + 0x05000000 = 0x05010002. Zero padding therefore does
// not change the sum.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sum += std::uint32_t{static_cast<unsigned char>(bytes[i])} << (24 - i % 4 * 8);
    return sum;
}

/// Platform 3, encoding 0, format 4: the codes from 0xF000 in one segment, and the closing segment.
std::string MakeSymbolMap(const std::array<std::size_t, 256>& glyphs) {
    std::string map;
    AppendWords(map, {0, 1, 3, 0, 0, 12});                        // One subtable, and where it starts.
    // The length is 14 bytes of header, 18 of segment data and 2 for each of the 256 glyph
    // numbers: 544.
    AppendWords(map, {4, 32 + 2 * glyphs.size(), 0, 4, 4, 1, 0}); // Format, length, language, search hints.
    AppendWords(map, {0xF0FF, 0xFFFF, 0, 0xF000, 0xFFFF});        // Ends, padding, starts.
    // The offset 4 counts from its own place past the two offset words to the glyph list, so code
    // 0xF041 finds entry 0x41. In the closing segment, 0xFFFF + 1 wraps to glyph 0.
    AppendWords(map, {0, 1, 4, 0});                               // Deltas, and offsets to the glyph numbers.
    for (const std::size_t glyph : glyphs)
        AppendWords(map, {glyph});
    return map;
}

std::string Assemble(Tables tables) {
    constexpr std::uint32_t kFileChecksum = 0xB1B0AFBA;
    // The adjustment field must be zero while the sums are taken; it is filled in at the end.
    tables["head"].replace(kHeadChecksumAt, 4, 4, '\0');

    // The search hints use the largest power of two within the table count. Ten tables give 8,
    // hence 128, 3 and 32.
    const std::size_t searched = std::bit_floor(tables.size());
    std::string font;
    AppendWords(font,
                {1, 0, tables.size(), searched * kDirectoryEntrySize, std::size_t(std::countr_zero(searched)),
                 (tables.size() - searched) * kDirectoryEntrySize});
    std::string contents;
    std::size_t checksumAt = 0;
    for (const auto& [tag, table] : tables) {
        // The contents follow the whole directory: with ten tables the first starts at 12 + 160 =
        // 172. Padding after each table keeps every offset a multiple of 4, while the directory
        // states the unpadded length.
        const std::size_t offset = kDirectoryAt + tables.size() * kDirectoryEntrySize + contents.size();
        if (tag == "head")
            checksumAt = offset + kHeadChecksumAt;
        font += tag;
        AppendDword(font, Checksum(table));
        AppendDword(font, offset);
        AppendDword(font, table.size());
        contents += table;
        PadToDword(contents);
    }
    font += contents;
    // Makes the words of the finished file add up to kFileChecksum. This works because the field
    // lies on a 4-byte boundary.
    const std::uint32_t adjustment = kFileChecksum - Checksum(font);
    SetWord(font, checksumAt, adjustment >> 16);
    SetWord(font, checksumAt + 2, adjustment);
    return font;
}

} // namespace

CsFontFile::CsFontFile(const FontFace& face)
    : m_face(face), m_bytes(ReadWholeFile(FromNativePath(face.file))) {}

std::string_view CsFontFile::Slice(std::string_view bytes, std::size_t offset, std::size_t length) const {
    // Compares with what is left after the offset, as the sum of offset and length could wrap
    // around.
    if (offset > bytes.size() || length > bytes.size() - offset)
        throw CsException(FormatText(u8"Soubor písma %s je poškozen.", FromNativePath(m_face.file)));
    return bytes.substr(offset, length);
}

std::uint16_t CsFontFile::Word(std::string_view bytes, std::size_t offset) const {
    const std::string_view word = Slice(bytes, offset, 2);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(word[0]) << 8 |
                                      static_cast<unsigned char>(word[1]));
}

std::uint32_t CsFontFile::Dword(std::string_view bytes, std::size_t offset) const {
    return std::uint32_t{Word(bytes, offset)} << 16 | Word(bytes, offset + 2);
}

// Gives an empty view for a table that the font lacks; reading a word from that then throws.
std::string_view CsFontFile::Table(std::string_view tag) const {
    for (std::size_t i = 0, count = Word(m_bytes, kTableCountAt); i < count; ++i) {
        const std::string_view entry =
            Slice(m_bytes, kDirectoryAt + i * kDirectoryEntrySize, kDirectoryEntrySize);
        if (entry.starts_with(tag))
            return Slice(m_bytes, Dword(entry, 8), Dword(entry, 12));
    }
    return {};
}

std::array<int, 4> CsFontFile::GetBounds() const {
    std::array<int, 4> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i)
        bounds[i] = static_cast<std::int16_t>(Word(Table("head"), kHeadBoundsAt + 2 * i));
    return bounds;
}

std::string_view CsFontFile::Outline(std::uint16_t glyph) const {
    const std::string_view offsets = Table("loca");
    const bool isLong = Word(Table("head"), kHeadLongOffsetsAt) != 0;
    const auto offsetOf = [&](std::size_t index) -> std::size_t {
        // The short format stores half the offset in 16 bits, so a stored 50 means byte 100.
        return isLong ? Dword(offsets, 4 * index) : 2U * Word(offsets, 2 * index);
    };
    // Each glyph ends where the next begins, so equal offsets give an empty outline, as for a
    // space. Descending offsets make the length wrap to a huge number, which Slice rejects.
    return Slice(Table("glyf"), offsetOf(glyph), offsetOf(glyph + 1U) - offsetOf(glyph));
}

/// Where a composite outline holds the numbers of the glyphs that it is made of.
std::vector<std::size_t> CsFontFile::FindComponents(std::string_view outline) const {
    std::vector<std::size_t> places;
    // A negative contour count marks a composite glyph; a simple one gives an empty list.
    bool more = !outline.empty() && static_cast<std::int16_t>(Word(outline, 0)) < 0;
    for (std::size_t at = kOutlineHeaderSize; more;) {
        const unsigned flags = Word(outline, at);
        places.push_back(at + 2);
        // Flags and glyph number take 4 bytes, and the two arguments 4 or 2 more, before any
        // scale. With flags 0x21 at 10, the glyph number is at 12 and the next component starts at
        // 18. The position always advances, so a list without an end runs into the check in Word.
        at += flags & kWordArguments ? 8 : 6;
        at += flags & kHasMatrix ? 8 : flags & kHasTwoScales ? 4 : flags & kHasScale ? 2 : 0;
        more = (flags & kMoreComponents) != 0;
    }
    return places;
}

/// The advance and the left bearing. Glyphs beyond the listed ones share the last advance.
std::string CsFontFile::Metrics(std::uint16_t glyph) const {
    const std::string_view table = Table("hmtx");
    const std::size_t listed = Word(Table("hhea"), kHheaMetricCountAt);
    if (glyph < listed)
        return std::string(Slice(table, 4 * std::size_t{glyph}, 4));
    // With 3 listed metrics, glyph 5 takes its advance from byte 8 and its bearing from byte 16.
    // If none are listed, the first offset wraps and Slice throws.
    return std::string(Slice(table, 4 * (listed - 1), 2))
        .append(Slice(table, 4 * listed + 2 * (glyph - listed), 2));
}

std::string CsFontFile::MakeSubset(const CodeSet& codes) const {
    std::vector<std::uint16_t> kept{0}; // The first glyph stands for a missing one.
    // Returns the glyph's number in the subset, which is its place in kept. A glyph asked for
    // twice keeps its first number.
    const auto keep = [&](std::uint16_t glyph) {
        const auto index = static_cast<std::size_t>(std::ranges::find(kept, glyph) - kept.begin());
        if (index == kept.size())
            kept.push_back(glyph);
        return index;
    };
    std::array<std::size_t, 256> glyphOfCode{};
    for (std::size_t code = 0; code < codes.size(); ++code)
        glyphOfCode[code] = codes[code] ? keep(m_face.glyphs[code]) : 0;

    // Made before the components are added, as those are reached through outlines and need no
    // code.
    Tables tables{{"cmap", MakeSymbolMap(glyphOfCode)}};
    // Stays valid while other tables are added, since a map does not move its elements.
    std::string& outlines = tables["glyf"];
    // Components join the list while it is walked.
    for (std::size_t i = 0; i < kept.size(); ++i) { // NOLINT(modernize-loop-convert)
        std::string outline(Outline(kept[i]));
        for (const std::size_t at : FindComponents(outline))
            SetWord(outline, at, keep(Word(outline, at)));
        AppendDword(tables["loca"], outlines.size());
        outlines += outline;
        PadToDword(outlines);
        tables["hmtx"] += Metrics(kept[i]);
    }
    // One entry more than there are glyphs, to mark where the last outline ends.
    AppendDword(tables["loca"], outlines.size());

    const auto copyWith = [&](std::string_view tag, std::size_t offset, std::size_t value) {
        // Called just for its check, because SetWord does none.
        Slice(Table(tag), offset, 2);
        SetWord(tables[tag] = Table(tag), offset, value);
    };
    // The offsets above were written as 32-bit values, whatever format the source used.
    copyWith("head", kHeadLongOffsetsAt, 1);
    // Every kept glyph got a full entry of advance and bearing, so none share the last advance.
    copyWith("hhea", kHheaMetricCountAt, kept.size());
    copyWith("maxp", kMaxpGlyphCountAt, kept.size());
    // The outlines' hints call these.
    for (const std::string_view tag : {"cvt ", "fpgm", "prep"}) {
        if (const std::string_view table = Table(tag); !table.empty())
            tables[tag] = table;
    }
    return Assemble(std::move(tables));
}

} // namespace kavina
