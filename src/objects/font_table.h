#pragma once

#include "platform/graphics/text/font.h"
#include "toolkit/xml/attributes.h"

#include <memory>
#include <optional>
#include <vector>

namespace kavina {

class CArchive;
class CsRPdocXML;
class IObjectDocument;

/// `lfHeight` counts tenths of a point.
inline constexpr int kFontHeightPerPoint = 10;

/// How a formatted text departs from its font.
struct CsFontVariant {
    int height = 0; ///< Tenths of a point.
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const CsFontVariant&, const CsFontVariant&) = default;
};

/// An entry of a font table. It never changes, and is the same on every device and at every zoom.
class CTabFont {
public:
    explicit CTabFont(LOGFONT font) : m_logFont(std::move(font)) {}

    const LOGFONT& GetLogFont() const { return m_logFont; }
    /// Precision and quality are not compared; the case of the face name is.
    bool IsSameFont(const LOGFONT& font) const;

    /// Each is resolved on first use.
    const CFont& GetFont() const;
    CFont GetVariant(const CsFontVariant& variant) const;

private:
    LOGFONT m_logFont;
    mutable std::optional<CFont> m_font;
    mutable std::vector<std::pair<CsFontVariant, CFont>> m_variants;
};

/// Shared, so that a text may outlive the table's content.
using FontEntry = std::shared_ptr<const CTabFont>;

/// The fonts of a layout, which its texts name by index. New entries are appended.
class CFontList {
public:
    int GetCount() const { return static_cast<int>(m_fonts.size()); }
    /// Entry 0 for an index outside the table. An empty table throws CsMalformedLayout.
    const FontEntry& GetAt(int index) const;
    /// What a text stores; -1 for a font that is not here.
    int IndexOf(const CTabFont& font) const;

    /// Null when there is none.
    FontEntry FindFont(const LOGFONT& font) const;
    FontEntry FindOrAddFont(const LOGFONT& font);
    FontEntry FindOrAddDefaultFont(const IObjectDocument& document);
    void DeleteAll();
    /// Takes back the entries from that index on that no text holds, such as those of a dialog's copies.
    void DropUnusedFrom(int index);

    /// While set, each distinct font is stored once and `IndexOf` answers for that shorter table.
    void SetCompacting(bool compacting);

    /// Loading appends. In a host-driven document it applies the section "Fonts" of "KelRp.ini".
    void Serialize(CArchive& archive);
    void XmlExchange(CsRPdocXML& xml, const XmlElement& parent);

private:
    std::vector<LOGFONT> BuildSaveTable() const;

    std::vector<FontEntry> m_fonts;
    std::optional<std::vector<int>> m_savedIndexes; ///< While compacting, for each entry.
};

LOGFONT MakeDefaultLogFont(const IObjectDocument& document);

/// The 60 bytes of a font, and the attributes of its "Font" element.
void SerializeLogFont(CArchive& archive, LOGFONT& font);
void ExchangeLogFont(CsRPdocXML& xml, const XmlElement& element, LOGFONT& font);

} // namespace kavina
