#pragma once

#include "output/pdf/editing/editor.h"

#include <array>

namespace kavina {

/// What the resources of every appearance call its one font.
inline constexpr const char* kFormFontName = "/FieldFont";

/// In ems.
struct FormFontMetrics {
    std::array<double, 256> widths{}; ///< By byte of code page 1250; 0 for a character that the font lacks.
    double ascent = 0;
    double descent = 0; ///< Positive below the baseline.

    double LineHeight() const { return ascent + descent; }
    double WidthOf(const CString& text) const;
};

class IFormFont {
public:
    virtual ~IFormFont() = default;

    virtual const FormFontMetrics& GetMetrics() const = 0;
    /// Appends the string that shows the text.
    virtual void AppendText(std::string& content, const CString& text) = 0;
    virtual QpdfHandle GetResources() const = 0;
};

/// The fonts that one fill draws with. Each is made once.
class CsFormFonts {
public:
    /// `resources` is the form's "DR", which may be null.
    CsFormFonts(CsPdfEditor& document, const QpdfHandle& resources);
    ~CsFormFonts();

    /// The form's font of that name if it can show the whole text, and else the default one.
    IFormFont& GetFieldFont(const CString& name, const CString& text);
    /// "Arial", which `EmbedDefaultFont` adds once all texts are drawn.
    IFormFont& GetDefaultFont();
    void EmbedDefaultFont();

private:
    class DefaultFont;

    CsPdfEditor& m_document;
    QpdfHandle m_resources;
    std::map<CString, std::unique_ptr<IFormFont>> m_fonts; ///< Null for a font that cannot be used.
    std::unique_ptr<DefaultFont> m_default;
};

} // namespace kavina
