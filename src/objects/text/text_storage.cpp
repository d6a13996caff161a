// The archive and XML forms of a text. A layout holds the source and the fields, a stored page the display
// text instead of the fields, and a print backup only what drawing needs.

#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/text/text.h"
#include "platform/storage/archive.h"

namespace kavina {

namespace {

// The version of the normal form that brought each change.
enum Since {
    // Loading compares these numbers with the version held in the archive, so existing ones must
    // keep their values. A new change takes the next number.
    kDisplayText = 1,
    kWordBreak = 2,
    kSumReset = 3,
    kDisplayTextOnlyOnPages = 4,
    kFontIndex = 5,
    kCells = 6,
    kFormatted = 7,
    kKeepWhole = 8,
    kSplitPosition = 9,
    kSplitFormat = 10,
    kForceBreak = 11,
};
// Must name the newest entry above, or the archive would be marked with a version whose readers
// skip the added items.
constexpr int kVersion = kForceBreak;

constexpr int kOldestBackupVersion = 1;
constexpr int kBackupVersion = 2;

// Both the normal form and the backup use this, so a change to the order or widths alters two
// formats at once.
void SerializeCells(CArchive& archive, CsTextSettings& settings) {
    archive.ExchangeString(settings.cellFiller);
    archive.ExchangeWord(settings.inCells);
    archive.ExchangeWord(settings.cellCount);
}

void SerializeBox(CArchive& archive, CsTextSettings& settings) {
    archive.ExchangeWord(settings.grows);
    archive.ExchangeWord(settings.multiLine);
    archive.ExchangeWord(settings.alignment);
}

void ExchangeCells(CsRPdocXML& xml, const XmlElement& element, CsTextSettings& settings,
                   const CString& filler) {
    xml.Exchange(element, "Pravid", settings.cellFiller, filler);
    xml.Exchange(element, "bPravid", settings.inCells);
    xml.Exchange(element, "nPravid", settings.cellCount);
}

void ExchangeBox(CsRPdocXML& xml, const XmlElement& element, CsTextSettings& settings) {
    xml.Exchange(element, "bRozsirit", settings.grows);
    // The names mislead: "bWordBreak" holds multiLine, while wordBreak is exchanged by the callers
    // as "WordBreak". GetWrapping reads both, so mixing them up changes how lines break.
    xml.Exchange(element, "bWordBreak", settings.multiLine);
    xml.Exchange(element, "nAlignment", settings.alignment);
}

} // namespace

void CoText::Serialize(CArchive& archive) {
    // Comes first because everything after it relies on GetModes() and GetDocument().
    UseDocumentOf(archive);
    if (GetModes().printBackup)
        SerializeBackup(archive);
    else
        SerializeNormal(archive);
}

// One sequence of calls serves loading and storing, so the order of the lines is the file format.
// Moving a line, or changing Word to Dword, makes existing archives unreadable.
void CoText::SerializeNormal(CArchive& archive) {
    const int version = ExchangeVersion(archive, kVersion);
    CoObj::Serialize(archive);
    const CsDocumentModes& modes = GetModes();
    SerializeFlags(archive, version);
    // Version 0 has no display text, versions 1 to 3 have it in every archive, and later ones only
    // while printing. A layout of version 2 must still read it here, or all that follows would be
    // read from the wrong place.
    if (version >= kDisplayTextOnlyOnPages ? modes.IsPrinting() : version >= kDisplayText)
        archive.ExchangeString(m_displayText);
    archive.ExchangeWord(m_settings.replaceLineBreaks);
    archive.ExchangeString(m_settings.lineBreakReplacement);
    archive.ExchangeString(m_settings.source);
    archive.ExchangeDword(m_settings.color);
    // Before kFontIndex the font itself was stored, so such archives take the whole form whatever
    // the mode says.
    SerializeFont(archive, version < kFontIndex || modes.fullFonts);
    SerializeBox(archive, m_settings);
    archive.ExchangeWord(m_settings.hasFields);
    archive.ExchangeWord(m_settings.dropEmptyLines);
    // A stored page ends here. IsPrinting() must therefore give the same answer when the page is
    // read as when it was written.
    if (modes.IsPrinting())
        return;
    m_fields.Serialize(archive, this);
    // The sample is built last, once the source, the settings and the fields it can draw on have
    // been loaded.
    if (archive.IsLoading())
        BuildDisplayText(TextUpdate::Sample);
}

// Newer items stand before older ones, so an addition goes to the top under its own version check.
// An archive of version 7 starts at kFormatted here, and the members skipped above it keep the
// values they had.
void CoText::SerializeFlags(CArchive& archive, int version) {
    if (version >= kForceBreak)
        archive.ExchangeDword(m_settings.forceBreak);
    if (version >= kSplitFormat) {
        archive.ExchangeDword(m_settings.hasTags);
        archive.ExchangeDword(m_formatWasTested);
        archive.ExchangeString(m_split.format);
    }
    if (version >= kSplitPosition)
        archive.ExchangeLong(m_split.position);
    if (version >= kKeepWhole)
        archive.ExchangeDword(m_settings.keepWhole);
    if (version >= kFormatted)
        archive.ExchangeDword(m_settings.formatted);
    if (version >= kCells)
        SerializeCells(archive, m_settings);
    if (version >= kSumReset) {
        archive.ExchangeWord(m_sumReset.kind);
        archive.ExchangeWord(m_sumReset.groupId);
    }
    if (version >= kWordBreak)
        archive.ExchangeWord(m_settings.wordBreak);
}

void CoText::SerializeBackup(CArchive& archive) {
    const int version = ExchangeVersion(archive, kBackupVersion, kOldestBackupVersion);
    CoObj::Serialize(archive);
    // The first backup version lacks these four items. They are words here but doublewords in
    // SerializeFlags, so the two blocks can't be shared.
    if (version > kOldestBackupVersion) {
        archive.ExchangeWord(m_settings.formatted);
        archive.ExchangeWord(m_settings.hasTags);
        archive.ExchangeWord(m_formatWasTested);
        archive.ExchangeString(m_split.format);
    }
    SerializeCells(archive, m_settings);
    archive.ExchangeWord(m_settings.wordBreak);
    // Storing writes a derived text and leaves m_displayText as it is; loading takes the stored
    // text directly as the display text.
    if (archive.IsStoring())
        archive.WriteString(GetBackupText());
    else
        m_displayText = archive.ReadString();
    archive.ExchangeDword(m_settings.color);
    // A backup refers to its font by index alone, so it needs the same font list when it is read
    // back.
    SerializeFont(archive, false);
    SerializeBox(archive, m_settings);
}

// A backup has no place for the switch that breaks words, so it holds the breaks themselves.
CString CoText::GetBackupText() const {
    // Only plain text that wraps at any character needs the breaks written out; the rest is stored
    // unchanged.
    if (GetWrapping() != DT_CHARBREAK || IsMarkupShown() || m_settings.inCells)
        return m_displayText;
    CString text;
    // Empty for the first line only, so breaks stand between lines and never in front: "ABCDEFGH"
    // with three characters to a line becomes "ABC\r\nDEF\r\nGH". An empty text has no lines and
    // stays empty.
    const char* lineBreak = "";
    for (const TextLine& line : MeasureLines(Pos().Width(), DT_CHARBREAK))
        text += std::exchange(lineBreak, "\r\n") + m_displayText.Mid(line.begin, line.end - line.begin);
    return text;
}

// Storing needs m_font to be set, as both forms read from it. When loading, the whole form finds
// or adds the font in the document's list, while the short form only looks it up by index.
void CoText::SerializeFont(CArchive& archive, bool whole) {
    CFontList& fonts = GetDocument().GetFonts();
    if (whole) {
        LOGFONT font = archive.IsStoring() ? m_font->GetLogFont() : LOGFONT{};
        SerializeLogFont(archive, font);
        if (archive.IsLoading())
            m_font = fonts.FindOrAddFont(font);
    } else if (archive.IsStoring()) {
        archive.WriteWord(fonts.IndexOf(*m_font));
    } else {
        m_font = fonts.GetAt(archive.ReadWord());
    }
    // Kept beside the font in both forms, because MakeParagraphs works out its heights from this
    // member and not from the LOGFONT.
    archive.ExchangeWord(m_fontHeight);
}

void CoText::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oText", [&](const XmlElement& element) {
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
        if (GetModes().printBackup)
            ExchangeBackup(xml, element);
        else
            ExchangeNormal(xml, element);
    });
}

// Values are found by name, so there are no version checks as in SerializeNormal, but the names
// are the format and must stay. The mode decides in the same way: display text only while
// printing, fields only otherwise.
void CoText::ExchangeNormal(CsRPdocXML& xml, const XmlElement& element) {
    const CsDocumentModes& modes = GetModes();
    xml.Exchange(element, "ForceBreakText", m_settings.forceBreak);
    xml.Exchange(element, "IsFormatted", m_settings.hasTags);
    xml.Exchange(element, "IsFormattedWasTested", m_formatWasTested);
    xml.Exchange(element, "NextPageFormat", m_split.format);
    xml.Exchange(element, "IdxRoztrhnout", m_split.position);
    xml.Exchange(element, "Nestrankovat", m_settings.keepWhole);
    xml.Exchange(element, "Formatted", m_settings.formatted);
    // The normal form passes the filler of fresh settings, whereas the backup passes an empty one.
    ExchangeCells(xml, element, m_settings, CsTextSettings{}.cellFiller);
    xml.Exchange(element, "KodNullSekce", m_sumReset.kind);
    xml.Exchange(element, "GroupIDNullSekce", m_sumReset.groupId);
    xml.Exchange(element, "WordBreak", m_settings.wordBreak);
    if (modes.IsPrinting())
        xml.Exchange(element, "strText", m_displayText);
    xml.Exchange(element, "bZamena", m_settings.replaceLineBreaks);
    xml.Exchange(element, "sZamena", m_settings.lineBreakReplacement);
    xml.Exchange(element, "strData", m_settings.source);
    xml.Exchange(element, "colorFont", m_settings.color);
    ExchangeFont(xml, element, modes.fullFonts);
    ExchangeBox(xml, element, m_settings);
    xml.Exchange(element, "bPovolitSeznam", m_settings.hasFields);
    xml.Exchange(element, "bNoPrazdne", m_settings.dropEmptyLines);
    if (modes.IsPrinting())
        return;
    m_fields.XmlExchange(xml, element, this);
    if (xml.IsLoading())
        BuildDisplayText(TextUpdate::Sample);
}

// Holds the same items as the first version of the archive backup.
void CoText::ExchangeBackup(CsRPdocXML& xml, const XmlElement& element) {
    ExchangeCells(xml, element, m_settings, {});
    xml.Exchange(element, "WordBreak", m_settings.wordBreak);
    xml.Exchange(element, "strText", m_displayText);
    xml.Exchange(element, "colorFont", m_settings.color);
    ExchangeFont(xml, element, false);
    ExchangeBox(xml, element, m_settings);
}

void CoText::ExchangeFont(CsRPdocXML& xml, const XmlElement& element, bool whole) {
    CFontList& fonts = GetDocument().GetFonts();
    if (whole) {
        LOGFONT font = xml.IsStoring() ? m_font->GetLogFont() : LOGFONT{};
        ExchangeLogFont(xml, xml.ChildElement(element, "Font"), font);
        if (xml.IsLoading())
            m_font = fonts.FindOrAddFont(font);
    } else {
        // An index of 0 is the starting value when loading; when storing, it is the font's place
        // in the document's list.
        int index = xml.IsStoring() ? fonts.IndexOf(*m_font) : 0;
        xml.Exchange(element, "IndexFont", index);
        if (xml.IsLoading())
            m_font = fonts.GetAt(index);
    }
    xml.Exchange(element, "fontH", m_fontHeight);
}

} // namespace kavina
