/*
 * Picks the font for the text of a form field, with its metrics, string output and resources. A
 * font from the form's own resources is wrapped as OwnFont, unchanged when composite and rebuilt
 * for code page 1250 when simple. A text that it cannot show whole goes to one shared DefaultFont,
 * whose resources dictionary is handed out empty and gets its font in EmbedDefaultFont, after the
 * last text.
 */
#include "output/pdf/forms/form_fonts.h"

#include "output/pdf/forms/simple_font.h"
#include "output/pdf/writer/pdf_font.h"
#include "platform/graphics/text/font_resolver.h"
#include "platform/system/temporary.h"
#include "platform/values/cp1250.h"

#include <algorithm>

namespace kavina {

namespace {

QpdfHandle ResourcesWith(const QpdfHandle& font) {
    return QpdfHandle::newDictionary({{"/Font", QpdfHandle::newDictionary({{kFormFontName, font}})}});
}

FormFontMetrics MetricsOf(const FontFace& face) {
    const double em = face.unitsPerEm;
    FormFontMetrics metrics{.ascent = face.ascent / em, .descent = face.descent / em};
    // Glyph 0 is the glyph for a missing character, so its advance must not count as a width. In a
    // face of 2048 units, an advance of 1139 is 0.556 em.
    for (std::size_t code = 0; code < metrics.widths.size(); ++code)
        metrics.widths[code] = face.glyphs[code] != 0 ? face.advances[code] / em : 0;
    return metrics;
}

std::optional<FontFace> ReadEmbeddedFace(QpdfHandle descriptor) {
    QpdfHandle program = descriptor.getKeyIfDict("/FontFile2");
    if (!program.isStream())
        return std::nullopt;
    const CsTempPath file = CsTempPath::NewFile();
    WriteWholeFile(file.Path(), DecodeStream(program));
    return ReadFontFace(file.NativePath());
}

/// A subset may list characters whose outlines it has dropped.
bool IsSubset(QpdfHandle font) {
    // The slash is at 0 and the six letters of the tag at 1 to 6, so the plus is at 7:
    // "/ABCDEF+Arial" is a subset, "/Arial+X" is not.
    constexpr std::size_t kTagEnd = 7; // "/ABCDEF+"
    QpdfHandle name = font.getKey("/BaseFont");
    return name.isName() && name.getName().find('+') == kTagEnd;
}

/// A font of the form. A text is shown by its bytes, or by glyph numbers when there are some.
class OwnFont final : public IFormFont {
public:
    OwnFont(const QpdfHandle& font, const FormFontMetrics& metrics, const std::optional<FontFace>& byGlyphs)
        : m_font(font), m_metrics(metrics), m_byGlyphs(byGlyphs) {}

    const FormFontMetrics& GetMetrics() const override { return m_metrics; }
    QpdfHandle GetResources() const override { return ResourcesWith(m_font); }

    void AppendText(std::string& content, const CString& text) override {
        if (!m_byGlyphs)
            return AppendString(content, text.View());
        content += '<';
        // Under Identity-H the code shown is the CID, and UseCompositeFont turns down a font whose
        // CIDs a stream maps to other glyphs, so glyph numbers can be written directly.
        for (const unsigned char code : text)
            AppendHex(content, m_byGlyphs->glyphs[code]);
        content += '>';
    }

private:
    QpdfHandle m_font;
    FormFontMetrics m_metrics;
    std::optional<FontFace> m_byGlyphs;
};

std::unique_ptr<IFormFont> UseCompositeFont(QpdfHandle font) {
    QpdfHandle descendants = font.getKey("/DescendantFonts");
    QpdfHandle glyphs = descendants.isArray() && descendants.getArrayNItems() > 0
                            ? descendants.getArrayItem(0)
                            : QpdfHandle::newNull();
    const std::optional<FontFace> face = ReadEmbeddedFace(glyphs.getKeyIfDict("/FontDescriptor"));
    // Null sends the field to the default font. Without an embedded TrueType program there are no
    // glyph numbers to look up, and a subset may lack outlines for the new text.
    if (!face || IsSubset(font) || glyphs.getKeyIfDict("/CIDToGIDMap").isStream())
        return nullptr;
    return std::make_unique<OwnFont>(font, MetricsOf(*face), face);
}

/// The font program knows more characters than the font's encoding does, so it is asked first.
std::unique_ptr<IFormFont> UseSimpleFont(QPDF& pdf, QpdfHandle font, const CString& name) {
    QpdfHandle descriptor = font.getKey("/FontDescriptor");
    if (!descriptor.isDictionary() || !font.getKey("/Widths").isArray())
        return nullptr;
    FormFontMetrics metrics = ReadDeclaredMetrics(font);
    if (descriptor.hasKey("/FontFile2")) {
        const std::optional<FontFace> face = ReadEmbeddedFace(descriptor);
        if (!face)
            return nullptr;
        // Takes the program's metrics and keeps the declared ones aside. For a subset those are a
        // filter: a character with 0.556 in the program but 0 in the declared widths ends at 0 and
        // counts as missing.
        const FormFontMetrics declared = std::exchange(metrics, MetricsOf(*face));
        if (IsSubset(font))
            std::ranges::transform(metrics.widths, declared.widths, metrics.widths.begin(),
                                   [](double own, double listed) { return listed > 0 ? own : 0; });
    }
    if (metrics.LineHeight() <= 0)
        return nullptr;
    return std::make_unique<OwnFont>(MakeFontFor1250(pdf, font, name, metrics), metrics, std::nullopt);
}

} // namespace

double FormFontMetrics::WidthOf(const CString& text) const {
    double width = 0;
    // As a signed char, a byte from 128 up would be a negative index.
    for (const unsigned char code : text)
        width += widths[code];
    return width;
}

/// The exporter's own embedding makes it, in a scratch file from which it is copied.
class CsFormFonts::DefaultFont final : public IFormFont {
public:
    // Indirect, so that appearances can refer to the dictionary before Embed puts the font into
    // this same object.
    explicit DefaultFont(QPDF& pdf) : m_resources(pdf.makeIndirectObject(QpdfHandle::newDictionary())) {}

    const FormFontMetrics& GetMetrics() const override { return m_metrics; }
    void AppendText(std::string& content, const CString& text) override {
        m_font.AppendText(content, text.View());
    }
    QpdfHandle GetResources() const override { return m_resources; }

    void Embed(QPDF& pdf) {
        m_font.Embed(m_file);
        // The catalog needs a page tree, here an empty one. The font hangs in the catalog under
        // "/Font" so that it can be found again through the root.
        const PdfObjectId pages = m_file.Add({{"Type", "/Pages"}, {"Kids", "[]"}, {"Count", "0"}});
        m_file.Commit(
            m_file.Add(
                {{"Type", "/Catalog"}, {"Pages", Reference(pages)}, {"Font", Reference(m_font.GetId())}}),
            m_file.Add({}));
        CsPdfEditor scratch(m_path.Path());
        // Stream data is copied at once. Otherwise qpdf would still need the scratch document when
        // the target is written, and that is gone once this method returns.
        scratch.Pdf().setImmediateCopyFrom(true);
        const QpdfHandle font = pdf.copyForeignObject(scratch.Pdf().getRoot().getKey("/Font"));
        m_resources.replaceKey("/Font", ResourcesWith(font).getKey("/Font"));
    }

private:
    static constexpr int kMinorVersion = 4;

    // Initialised in this order: the metrics need the face, the file needs the path, and the font
    // needs the face and the file.
    const FontFace& m_face = ResolveFont({.lfFaceName = "Arial"});
    FormFontMetrics m_metrics = MetricsOf(m_face);
    QpdfHandle m_resources;
    CsTempPath m_path = CsTempPath::NewFile();
    CsPdfFile m_file{m_path.Path(), kMinorVersion, std::nullopt};
    CsPdfFont m_font{m_face, m_file.Reserve()};
};

CsFormFonts::CsFormFonts(CsPdfEditor& document, const QpdfHandle& resources)
    : m_document(document), m_resources(resources) {}

// Defined here, where DefaultFont is complete, as its unique_ptr must be able to delete it.
CsFormFonts::~CsFormFonts() = default;

IFormFont& CsFormFonts::GetFieldFont(const CString& name, const CString& text) {
    const auto [entry, isNew] = m_fonts.try_emplace(name);
    // try_emplace leaves null for a new name, and isNew lets each name be tried once, so a font
    // that was turned down stays null.
    if (QpdfHandle font = m_resources.getKeyIfDict("/Font").getKeyIfDict('/' + name.Bytes());
        isNew && font.isDictionary()) {
        entry->second = font.getKey("/Encoding").isNameAndEquals("/Identity-H")
                            ? UseCompositeFont(font)
                            : UseSimpleFont(m_document.Pdf(), font, name);
    }
    IFormFont* font = entry->second.get();
    const auto has = [&](char character) {
        return font->GetMetrics().WidthOf(CString(cp1250::IsControl(character) ? ' ' : character)) > 0;
    };
    // The test for null comes first because `has` dereferences the font. One missing character
    // sends the whole text to the default font, while an empty text passes and keeps the field's
    // own.
    return font && std::ranges::all_of(text, has) ? *font : GetDefaultFont();
}

IFormFont& CsFormFonts::GetDefaultFont() {
    if (!m_default)
        m_default = std::make_unique<DefaultFont>(m_document.Pdf());
    return *m_default;
}

void CsFormFonts::EmbedDefaultFont() {
    if (m_default)
        m_default->Embed(m_document.Pdf());
}

} // namespace kavina
