#pragma once

#include "output/pdf/writer/pdf_font.h"
#include "output/pdf/writer/picture_cache.h"
#include "platform/graphics/canvas.h"

#include <set>

namespace kavina {

/// The fonts, pictures and patterns of one PDF file. Each is stored once; a page lists those that it uses.
class CsPdfResources {
public:
    CsPdfResources(CsPdfFile& file, const PictureOptions& options)
        : m_file(file), m_pictures(file, options) {}

    /// These enter the resource into the present page's list.
    CsPdfFont& UseFont(const FontFace& face);
    std::optional<PdfObjectId> UsePicture(const QImage& image, double width, double height);
    /// The origin is from the page's bottom left corner, with y pointing up. The gaps stay transparent.
    PdfObjectId UsePattern(const HatchPattern& pattern, COLORREF color);

    /// Gives the present page's resource dictionary and starts the next one's.
    std::string EndPage();

    /// After the last page.
    void EmbedFonts();

private:
    CsPdfFile& m_file;
    std::map<const FontFace*, CsPdfFont> m_fonts;
    CsPdfPicturaCache m_pictures;
    std::map<std::string, PdfObjectId> m_patterns; ///< By all that defines them.

    std::set<PdfObjectId> m_pageFonts;
    std::set<PdfObjectId> m_pagePictures;
    std::set<PdfObjectId> m_pagePatterns;
};

} // namespace kavina
