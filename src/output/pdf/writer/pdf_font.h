#pragma once

#include "output/pdf/writer/font_file.h"
#include "output/pdf/writer/pdf_file.h"

namespace kavina {

/// One face in one PDF file. It notes the characters that are set, and is embedded when all are known:
/// a TrueType font as a subset with one byte to a character, one with PostScript outlines whole.
class CsPdfFont {
public:
    CsPdfFont(const FontFace& face, PdfObjectId id) : m_face(face), m_id(id) {}

    PdfObjectId GetId() const { return m_id; }

    /// Appends the string that shows this text of code page 1250.
    void AppendText(std::string& out, std::string_view text);

    void Embed(CsPdfFile& file) const;

private:
    void EmbedTrueType(CsPdfFile& file, const CsFontFile& source) const;
    void EmbedPostScript(CsPdfFile& file, const CsFontFile& source) const;
    PdfObjectId AddDescriptor(CsPdfFile& file, const CsFontFile& source, const std::string& name,
                              PdfEntry program) const;
    std::string MakeUnicodeMap() const;
    double InThousandths(int designUnits) const;

    const FontFace& m_face;
    PdfObjectId m_id;
    CodeSet m_used;
};

} // namespace kavina
