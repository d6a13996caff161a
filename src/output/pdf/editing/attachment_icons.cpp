/*
 * Puts icons and notes for attachments on the first page of a PDF. `PlaceAnnotation` first looks
 * through all pages for an annotation with the wanted title and reuses it; only without a match
 * does it build a new one in a page corner. `PlaceInvoiceIcon` skips that search and uses a fixed
 * rectangle. Both need a document with at least one page, because they take the front of the page
 * list unchecked.
 */
#include "output/pdf/editing/attachments.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

/// Points.
constexpr double kIconHeight = 16;
constexpr double kSideMargin = 25;
constexpr double kTopMargin = 10;
constexpr double kBottomMargin = 20;

QpdfHandle AnnotationsOf(QPDFPageObjectHelper& page) {
    return EnsureKey(page.getObjectHandle(), "/Annots", QpdfHandle::newArray());
}

/// A form field's "T" is its name, not a title.
bool HasTitle(QpdfHandle annotation, const CString& title) {
    return annotation.isDictionary() && !annotation.getKey("/Subtype").isNameAndEquals("/Widget") &&
           TextOf(annotation.getKey("/T")) == title;
}

/// False when no annotation has the title.
bool ReuseAnnotation(std::vector<QPDFPageObjectHelper>& pages, const CsPdfAttachmentAnnot& wanted) {
    // The first match in page order wins and the search ends there. Only its text and, if needed,
    // its page change; the rectangle, picture and linked file stay as they were.
    for (QPDFPageObjectHelper& page : pages) {
        // Read without `EnsureKey`, so that searching adds no empty array to a page that has none.
        QpdfHandle annotations = page.getObjectHandle().getKey("/Annots");
        for (int i = 0; annotations.isArray() && i < annotations.getArrayNItems(); ++i) {
            QpdfHandle annotation = annotations.getArrayItem(i);
            if (!HasTitle(annotation, wanted.Title))
                continue;
            annotation.replaceKey("/Contents", PdfText(wanted.Contents));
            // This compares addresses, so `page` must remain a reference into `pages`.
            if (&page != &pages.front()) {
                // The handle keeps the annotation alive after it leaves the old array. `/P` has to
                // follow, as it names the page that the annotation is on.
                annotations.eraseItem(i);
                annotation.replaceKey("/P", pages.front().getObjectHandle());
                AnnotationsOf(pages.front()).appendItem(annotation);
            }
            return true;
        }
    }
    return false;
}

// On a page from 0, 0 to 595, 842 with width 16, `TopLeft` gives 25, 816, 41, 832 and
// `BottomRight` gives 554, 20, 570, 36.
QpdfHandle::Rectangle CornerRect(const QpdfHandle::Rectangle& page, PdfCorner corner, double width) {
    using enum PdfCorner;
    // Relies on the enum running from `TopRight` to `BottomLeft`. A value outside gives an
    // all-zero rectangle, which has no area to show.
    if (corner < TopRight || corner > BottomLeft)
        return {};
    const double left =
        corner == TopLeft || corner == BottomLeft ? page.llx + kSideMargin : page.urx - kSideMargin - width;
    const double bottom = corner == TopLeft || corner == TopRight ? page.ury - kTopMargin - kIconHeight
                                                                  : page.lly + kBottomMargin;
    return {left, bottom, left + width, bottom + kIconHeight};
}

/// With a null `file` it is a note. The picture is reduced to fit the rectangle.
QpdfHandle AddAnnotation(CsPdfEditor& document, const QpdfHandle::Rectangle& rect, QpdfHandle file,
                         const CsGdiplusImage& image, int resolution) {
    QPDFPageObjectHelper page = document.GetPages().front();
    // Flag 4 is the PDF's Print flag, without which the icon would be missing on paper.
    QpdfHandle annotation = document.Pdf().makeIndirectObject(QpdfHandle::parse("<< /Type /Annot /F 4 >>"));
    annotation.replaceKey("/Subtype", QpdfHandle::newName(file.isNull() ? "/Text" : "/FileAttachment"));
    // In qpdf a null value removes the key, so a note gets no `/FS`.
    annotation.replaceKey("/FS", file);
    annotation.replaceKey("/Rect", QpdfHandle::newArray(rect));
    annotation.replaceKey("/P", page.getObjectHandle());
    AnnotationsOf(page).appendItem(annotation);
    if (image.IsEmpty())
        return annotation;

    const double width = rect.urx - rect.llx;
    const double height = rect.ury - rect.lly;
    // A 100 by 50 picture in a 32 by 16 rectangle gets 0.32 and fills it. The 1.0 prevents
    // enlarging: an 8 by 8 picture keeps its size in a 16 by 16 rectangle.
    const double scale = std::min({1.0, width / image.GetWidth(), height / image.GetHeight()});
    // PDF numbers need a decimal point whatever the locale is. The name `/Icon` must match the key
    // in the resources below.
    const CString content =
        FormatInvariant("%.3f 0 0 %.3f 0 0 cm /Icon Do", scale * image.GetWidth(), scale * image.GetHeight());
    const QpdfHandle resources = QpdfHandle::newDictionary(
        {{"/XObject", QpdfHandle::newDictionary({{"/Icon", document.MakeImage(image, resolution)}})}});
    annotation.replaceKey("/AP",
                          QpdfHandle::newDictionary(
                              {{"/N", document.MakeAppearance(width, height, content.Bytes(), resources)}}));
    return annotation;
}

} // namespace

void PlaceAnnotation(CsPdfEditor& document, const CsPdfAttachmentAnnot& annotation, const QpdfHandle& file) {
    std::vector<QPDFPageObjectHelper> pages = document.GetPages();
    // An empty title names nothing; it would match every link.
    if (!annotation.Title.IsEmpty() && ReuseAnnotation(pages, annotation))
        return;
    const CsGdiplusImage& image = annotation.Image;
    // The width follows the picture's proportions, cut to whole points: 30 by 40 gives 12. The
    // test for an empty picture also avoids dividing by its height.
    const double width = image.IsEmpty() ? 0 : std::trunc(kIconHeight * image.GetWidth() / image.GetHeight());
    const QpdfHandle::Rectangle rect =
        CornerRect(pages.front().getMediaBox().getArrayAsRectangle(), annotation.Corner, width);
    AddAnnotation(document, rect, annotation.LinkFile ? file : QpdfHandle::newNull(), image, 1)
        .replaceKey("/T", PdfText(annotation.Title));
}

void PlaceInvoiceIcon(CsPdfEditor& document, const QpdfHandle& file) {
    constexpr int kPixelsToAPoint = 4;
    CsGdiplusImage icon;
    icon.LoadFromResource("pdf/attachment.svg");
    // Each call adds another icon, since nothing here looks for an earlier one.
    AddAnnotation(document, {20, 20, 40, 40}, file, icon, kPixelsToAPoint)
        .replaceKey("/Contents", PdfText("ISDOC priloha"));
}

} // namespace kavina
