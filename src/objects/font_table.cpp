/*
 * Keeps the fonts of a layout as shared entries, resolves them on demand, and loads and saves them
 * in a binary and an XML form. Texts are stored with an index into the table, so positions matter
 * at saving and loading, while sharing decides which entries can be dropped. To save without
 * duplicates, compacting has to be on before indexes are asked for and the table is written, and
 * the table must stay unchanged until it is off again.
 */
#include "objects/font_table.h"

#include "objects/layout_xml.h"
#include "objects/object_document.h"
#include "objects/persistence.h"
#include "platform/storage/archive.h"
#include "platform/system/ini_file.h"
#include "toolkit/files/paths.h"

#include <algorithm>
#include <limits>

namespace kavina {

namespace {

constexpr int kVersion = 1;
// Five 32-bit numbers, eight bytes and a face name of 32 bytes: 20 + 8 + 32 = 60.
constexpr int kStoredFontSize = 60;
constexpr int kMaxFaceLength = LF_FACESIZE - 1;

auto ComparedFields(const LOGFONT& font) {
    return std::tie(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
                    font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfPitchAndFamily,
                    font.lfFaceName);
}

// What an installation imposes on every font of a host's reports. The designer never applies it.
CsIniFile ReadFontOverrides(const IObjectDocument& document) {
    if (!document.GetModes().hostDriven)
        return {};
    return CsIniFile::Load(JoinPath(document.GetRootFolder(), "KelRp.ini"));
}

FontEntry MakeLoadedEntry(LOGFONT font, const CsIniFile& overrides) {
    constexpr const char* kSection = "Fonts";
    constexpr int kNotSet = -1;
    constexpr std::pair<const char*, std::uint8_t LOGFONT::*> kBytes[] = {
        {"CharSet", &LOGFONT::lfCharSet},
        {"OutPrecision", &LOGFONT::lfOutPrecision},
        {"ClipPrecision", &LOGFONT::lfClipPrecision},
        {"Quality", &LOGFONT::lfQuality},
        {"PitchAndFamily", &LOGFONT::lfPitchAndFamily},
    };
    // The stored precision and quality are discarded on loading; after that only the overrides can
    // set them. -1 stands for a key that is not set, and other values are cut to their low 8 bits.
    font.lfOutPrecision = font.lfClipPrecision = font.lfQuality = 0;
    for (const auto& [key, field] : kBytes) {
        if (const int value = overrides.GetInt(kSection, key, kNotSet); value != kNotSet)
            font.*field = static_cast<std::uint8_t>(value);
    }
    if (const CString face = overrides.GetString(kSection, "FaceName"); !face.IsEmpty())
        font.lfFaceName = face.Left(kMaxFaceLength);
    return std::make_shared<CTabFont>(std::move(font));
}

} // namespace

bool CTabFont::IsSameFont(const LOGFONT& font) const {
    return ComparedFields(m_logFont) == ComparedFields(font);
}

const CFont& CTabFont::GetFont() const {
    if (!m_font)
        m_font.emplace(m_logFont);
    return *m_font;
}

// Returns a copy, since a later variant may make the vector move its elements and a reference
// would then dangle.
CFont CTabFont::GetVariant(const CsFontVariant& variant) const {
    for (const auto& [known, font] : m_variants) {
        if (known == variant)
            return font;
    }
    // The variant replaces four settings outright: without `bold` even a base font of weight 700
    // becomes 400. Face, character set and strikeout stay those of the base.
    LOGFONT font = m_logFont;
    font.lfHeight = variant.height;
    font.lfWeight = variant.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = variant.italic;
    font.lfUnderline = variant.underline;
    return m_variants.emplace_back(variant, CFont(font)).second;
}

// The reference is to an element of the vector, so adding or dropping entries can invalidate it;
// to keep the font, copy the pointer.
const FontEntry& CFontList::GetAt(int index) const {
    if (m_fonts.empty())
        throw CsMalformedLayout(u8"Sestava obsahuje text, ale žádné písmo.");
    return m_fonts[index >= 0 && index < GetCount() ? index : 0];
}

// Searches by address, so an equal font of another table is not found. An entry added since
// compacting began has no saved index, and `at` throws for it.
int CFontList::IndexOf(const CTabFont& font) const {
    const auto found = std::ranges::find(m_fonts, &font, &FontEntry::get);
    if (found == m_fonts.end())
        return -1;
    const auto index = found - m_fonts.begin();
    return m_savedIndexes ? m_savedIndexes->at(index) : static_cast<int>(index);
}

FontEntry CFontList::FindFont(const LOGFONT& font) const {
    const auto found =
        std::ranges::find_if(m_fonts, [&font](const auto& entry) { return entry->IsSameFont(font); });
    return found == m_fonts.end() ? nullptr : *found;
}

FontEntry CFontList::FindOrAddFont(const LOGFONT& font) {
    LOGFONT stored = font;
    // The name is cut before the search; otherwise a longer name would not match its own cut
    // entry, and each call would add another.
    stored.lfFaceName = font.lfFaceName.Left(kMaxFaceLength);
    if (FontEntry entry = FindFont(stored))
        return entry;
    return m_fonts.emplace_back(std::make_shared<CTabFont>(std::move(stored)));
}

FontEntry CFontList::FindOrAddDefaultFont(const IObjectDocument& document) {
    return FindOrAddFont(MakeDefaultLogFont(document));
}

void CFontList::DropUnusedFrom(int index) {
    // A count of 1 means that the table is the sole owner. Entries before `index` stay even when
    // unused; those behind a dropped one move down, so an index obtained earlier may no longer
    // fit.
    const auto unused = [](const FontEntry& entry) { return entry.use_count() == 1; };
    const auto first = m_fonts.begin() + std::min(index, GetCount());
    m_fonts.erase(std::remove_if(first, m_fonts.end(), unused), m_fonts.end());
}

void CFontList::DeleteAll() {
    m_fonts.clear();
    m_savedIndexes.reset();
}

void CFontList::SetCompacting(bool compacting) {
    // Has to be cleared first, because IndexOf must answer with plain positions in the loop below.
    m_savedIndexes.reset();
    if (!compacting)
        return;
    std::vector<int> indexes;
    int distinct = 0;
    for (const FontEntry& entry : m_fonts) {
        // The first equal entry never comes after this one, so its number is already known. Fonts
        // A, B, A, C give 0, 1, 0, 2.
        const FontEntry first = FindFont(entry->GetLogFont());
        indexes.push_back(first == entry ? distinct++ : indexes[IndexOf(*first)]);
    }
    m_savedIndexes = std::move(indexes);
}

std::vector<LOGFONT> CFontList::BuildSaveTable() const {
    std::vector<LOGFONT> table;
    for (std::size_t index = 0; index < m_fonts.size(); ++index) {
        // Numbers were given in order of first appearance, so an entry is new exactly when its
        // number equals the size reached so far: of 0, 1, 0, 2 the third is left out.
        if (!m_savedIndexes || m_savedIndexes->at(index) == std::ssize(table))
            table.push_back(m_fonts[index]->GetLogFont());
    }
    return table;
}

void CFontList::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion, kVersion);
    if (archive.IsStoring()) {
        std::vector<LOGFONT> table = BuildSaveTable();
        if (table.size() > std::numeric_limits<std::uint16_t>::max())
            archive.Fail();
        archive.WriteWord(table.size());
        for (LOGFONT& font : table)
            SerializeLogFont(archive, font);
        return;
    }
    const CsIniFile overrides = ReadFontOverrides(DocumentOf(archive));
    for (std::size_t left = archive.CheckCount(archive.ReadWord(), kStoredFontSize); left > 0; --left) {
        LOGFONT font;
        SerializeLogFont(archive, font);
        // Equal fonts are not merged here, since texts name a font by its position in the stored
        // table.
        m_fonts.push_back(MakeLoadedEntry(std::move(font), overrides));
    }
}

void CFontList::XmlExchange(CsRPdocXML& xml, const XmlElement& parent) {
    const XmlElement list = xml.ChildElement(parent, "FontList");
    if (xml.IsStoring()) {
        for (LOGFONT& font : BuildSaveTable())
            ExchangeLogFont(xml, xml.AddElement(list, "Font"), font);
        return;
    }
    const CsIniFile overrides = ReadFontOverrides(*xml.GetDocument());
    for (const XmlElement& element : CsBaseXML::Children(list, "Font")) {
        LOGFONT font;
        ExchangeLogFont(xml, element, font);
        m_fonts.push_back(MakeLoadedEntry(std::move(font), overrides));
    }
}

LOGFONT MakeDefaultLogFont(const IObjectDocument& document) {
    constexpr std::uint8_t kVariablePitchSwiss = 0x12;
    const CsDefaultFont font = document.GetDefaultFont();
    return {.lfHeight = MulDiv(font.points, kFontHeightPerPoint, 1),
            .lfWeight = FW_NORMAL,
            .lfCharSet = EASTEUROPE_CHARSET,
            .lfPitchAndFamily = kVariablePitchSwiss,
            .lfFaceName = font.face.Left(kMaxFaceLength)};
}

void SerializeLogFont(CArchive& archive, LOGFONT& font) {
    for (std::int32_t* number :
         {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight})
        archive.ExchangeLong(*number);
    for (std::uint8_t* byte :
         {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet, &font.lfOutPrecision,
          &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily})
        archive.ExchangeByte(*byte);
    if (archive.IsStoring()) {
        std::string face = font.lfFaceName.Left(kMaxFaceLength).Bytes();
        face.resize(LF_FACESIZE);
        archive.WriteBytes(face);
    } else {
        // Reading the name stops at the first zero byte. One that fills all 32 bytes still ends,
        // as std::string adds its own terminator, and is then cut to 31.
        const std::string face = archive.ReadBytes(LF_FACESIZE);
        font.lfFaceName = CString(face.c_str()).Left(kMaxFaceLength);
    }
}

void ExchangeLogFont(CsRPdocXML& xml, const XmlElement& element, LOGFONT& font) {
    xml.Exchange(element, "CharSet", font.lfCharSet);
    xml.Exchange(element, "ClipPrecision", font.lfClipPrecision);
    xml.Exchange(element, "Escapement", font.lfEscapement);
    xml.Exchange(element, "FaceName", font.lfFaceName);
    xml.Exchange(element, "Height", font.lfHeight);
    xml.Exchange(element, "Italic", font.lfItalic);
    xml.Exchange(element, "Orientation", font.lfOrientation);
    xml.Exchange(element, "OutPrecision", font.lfOutPrecision);
    xml.Exchange(element, "PitchAndFamily", font.lfPitchAndFamily);
    xml.Exchange(element, "Quality", font.lfQuality);
    xml.Exchange(element, "StrikeOut", font.lfStrikeOut);
    xml.Exchange(element, "Underline", font.lfUnderline);
    xml.Exchange(element, "Weight", font.lfWeight);
    xml.Exchange(element, "Width", font.lfWidth);
    // An attribute can be of any length, so the name is cut after reading. On storing, the cut
    // comes after the name is written and alters the caller's font alone.
    font.lfFaceName = font.lfFaceName.Left(kMaxFaceLength);
}

} // namespace kavina
