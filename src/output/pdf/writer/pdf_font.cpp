/*
 * Writes text in a font's own codes and later embeds the font. AppendText marks each byte in
 * m_used, and the TrueType subset, the widths and the Unicode map are made from those marks, so
 * Embed must follow the last text. A TrueType face becomes a simple font whose codes are the
 * text's bytes; a face with PostScript outlines becomes a composite font whose codes are glyph
 * numbers.
 */
#include "output/pdf/writer/pdf_font.h"

#include "platform/values/cp1250.h"

namespace kavina {
namespace {

constexpr std::size_t kFirstCode = ' ';
constexpr std::size_t kLastCode = 255;

/// Six capitals and a plus. Subsets that differ must differ in name, also once files are merged.
std::string SubsetTag(const CodeSet& codes) {
    constexpr std::size_t kLetters = 26;
    std::string tag;
    // The hash is read in base 26, lowest digit first, and runs out into A: 28 gives "CBAAAA".
    for (std::size_t hash = std::hash<CodeSet>{}(codes); tag.size() < 6; hash /= kLetters)
        tag += static_cast<char>('A' + hash % kLetters);
    return tag + '+';
}

} // namespace

void CsPdfFont::AppendText(std::string& out, std::string_view text) {
    // The cast matters for bytes above 127, which would be negative indices where char is signed.
    for (const char byte : text)
        m_used[static_cast<unsigned char>(byte)] = true;
    if (!m_face.postScriptOutlines)
        return AppendString(out, text);
    // Four hexadecimal digits for each glyph, as Identity-H reads two bytes at a time: glyph 36
    // becomes 0024.
    out += '<';
    for (const char byte : text)
        AppendHex(out, m_face.glyphs[static_cast<unsigned char>(byte)]);
    out += '>';
}

void CsPdfFont::Embed(CsPdfFile& file) const {
    const CsFontFile source(m_face);
    if (m_face.postScriptOutlines)
        EmbedPostScript(file, source);
    else
        EmbedTrueType(file, source);
}

void CsPdfFont::EmbedTrueType(CsPdfFile& file, const CsFontFile& source) const {
    const std::string name = PdfNameOf(SubsetTag(m_used) + m_face.postScriptName);
    const std::string subset = source.MakeSubset(m_used);
    // Length1 is the size of the font before compression; AddStream adds the compressed Length
    // itself.
    const PdfObjectId program = file.AddStream({{"Length1", std::to_string(subset.size())}}, subset);

    std::string widths;
    // The array needs an entry for every code from FirstChar to LastChar, 224 in all, so unused
    // codes get 0.
    for (std::size_t code = kFirstCode; code <= kLastCode; ++code)
        widths += PdfNumberOf(m_used[code] ? InThousandths(m_face.advances[code]) : 0) + ' ';
    // The descriptor and the map are added while the arguments are evaluated, so they are complete
    // before Define begins this object.
    file.Define(m_id, {{"Type", "/Font"},
                       {"Subtype", "/TrueType"},
                       {"BaseFont", name},
                       {"FirstChar", std::to_string(kFirstCode)},
                       {"LastChar", std::to_string(kLastCode)},
                       {"Widths", '[' + widths + ']'},
                       {"FontDescriptor",
                        Reference(AddDescriptor(file, source, name, {"FontFile2", Reference(program)}))},
                       {"ToUnicode", Reference(file.AddStream({}, MakeUnicodeMap()))}});
}

void CsPdfFont::EmbedPostScript(CsPdfFile& file, const CsFontFile& source) const {
    const std::string name = PdfNameOf(m_face.postScriptName);
    // The whole table goes in, not a subset, which is why the name has no tag. Tags have four
    // characters, hence the space.
    const PdfObjectId program = file.AddStream({{"Subtype", "/CIDFontType0C"}}, source.Table("CFF "));
    const PdfObjectId system =
        file.Add({TextEntry("Registry", "Adobe"), TextEntry("Ordering", "Identity"), {"Supplement", "0"}});

    std::string widths;
    for (std::size_t code = kFirstCode; code <= kLastCode; ++code) {
        // Here glyphs can be listed singly, so only used ones are: glyph 36 with an advance of 600
        // thousandths becomes "36[600]". A glyph left out has PDF's default width.
        if (m_used[code])
            widths +=
                std::to_string(m_face.glyphs[code]) + PdfArrayOf({InThousandths(m_face.advances[code])});
    }
    const PdfObjectId glyphs =
        file.Add({{"Type", "/Font"},
                  {"Subtype", "/CIDFontType0"},
                  {"BaseFont", name},
                  {"CIDSystemInfo", Reference(system)},
                  {"W", '[' + widths + ']'},
                  {"FontDescriptor",
                   Reference(AddDescriptor(file, source, name, {"FontFile3", Reference(program)}))}});
    file.Define(m_id, {{"Type", "/Font"},
                       {"Subtype", "/Type0"},
                       {"BaseFont", name},
                       {"Encoding", "/Identity-H"},
                       {"DescendantFonts", '[' + Reference(glyphs) + ']'},
                       {"ToUnicode", Reference(file.AddStream({}, MakeUnicodeMap()))}});
}

PdfObjectId CsPdfFont::AddDescriptor(CsPdfFile& file, const CsFontFile& source, const std::string& name,
                                     PdfEntry program) const {
    // Bits of Flags. Symbolic tells the reader to go by the font's own character map instead of a
    // standard set of letters.
    constexpr int kSymbolic = 4;
    constexpr int kItalic = 64;
    // GetBounds returns the corners in the order that FontBBox wants. Descent is negated below
    // because the face counts it downwards, while PDF measures up from the baseline.
    const auto [left, bottom, right, top] = source.GetBounds();
    // The last three are required, but only serve to imitate a font that is not embedded.
    return file.Add({{"Type", "/FontDescriptor"},
                     {"FontName", name},
                     std::move(program),
                     {"Flags", std::to_string(kSymbolic | (m_face.italic ? kItalic : 0))},
                     {"FontBBox", PdfArrayOf({InThousandths(left), InThousandths(bottom),
                                              InThousandths(right), InThousandths(top)},
                                             0)},
                     {"Ascent", PdfNumberOf(InThousandths(m_face.ascent), 0)},
                     {"Descent", PdfNumberOf(-InThousandths(m_face.descent), 0)},
                     {"ItalicAngle", m_face.italic ? "-12" : "0"},
                     {"CapHeight", "700"},
                     {"StemV", m_face.bold ? "140" : "80"}});
}

/// What makes the text searchable.
std::string CsPdfFont::MakeUnicodeMap() const {
    // The keys must be the codes that AppendText writes: glyph numbers for PostScript outlines,
    // bytes otherwise.
    const bool byGlyph = m_face.postScriptOutlines;
    // Of two characters with one glyph the first stays, so a space is not read as a no-break one.
    std::map<std::uint16_t, char16_t> characters;
    for (std::size_t code = kFirstCode; code <= kLastCode; ++code) {
        if (m_used[code])
            characters.emplace(byGlyph ? m_face.glyphs[code] : code,
                               cp1250::ToUnicode(static_cast<char>(code)));
    }

    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    // The range also tells the reader how many bytes make up a code: two for glyphs, one for
    // bytes.
    map += byGlyph ? "<0000> <FFFF>\nendcodespacerange\n" : "<00> <FF>\nendcodespacerange\n";
    // A block of a character map may hold at most 100 entries, so 150 characters make blocks of
    // 100 and 50.
    constexpr std::size_t kLargestBlock = 100;
    for (auto next = characters.begin(); next != characters.end();) {
        const std::size_t count = std::min<std::size_t>(kLargestBlock, std::distance(next, characters.end()));
        map += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = 0; i < count; ++i, ++next) {
            std::string code;
            // AppendHex writes four digits here. A one-byte code drops the first two, so 65 turns
            // from "0041" into "41"; the character after it keeps all four, as UTF-16.
            AppendHex(code, next->first);
            map += '<' + code.substr(byGlyph ? 0 : 2) + "> <";
            AppendHex(map, next->second);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

double CsPdfFont::InThousandths(int designUnits) const {
    // Glyph measures in PDF are thousandths of the font size: 1024 units in an em of 2048 give
    // 500.
    return designUnits * 1000.0 / m_face.unitsPerEm;
}

} // namespace kavina
