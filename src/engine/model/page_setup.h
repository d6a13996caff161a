#pragma once

#include "objects/object_document.h"

namespace kavina {

/// The numbers of these three are stored in layouts, and a file may hold others. Any other format is A4,
/// and any other orientation landscape.
enum class PaperFormat {
    A3 = 0,
    A4 = 1,
    A5 = 2,
    Custom = 3,
    EnvelopeC5 = 4,
    EnvelopeC6 = 5,
    EnvelopeDL = 6,
    EnvelopeB5 = 10,
    EnvelopeB6 = 11,
};
enum class Orientation { Portrait = 0, Landscape = 1 };
enum class LabelDirection { Across = 0, Down = 1 };

/// The paper of a layout and where its content goes. Lengths are in layout units, and in print units while
/// the document prints. The fields have the names that files give them.
struct CsPageSetup {
    ReportKind typSestavy = ReportKind::Standard;

    int sizecx = 1900; ///< The width of the design area on one sheet; at least 1.
    int dilu = 1;      ///< Sheets side by side; at least 1.

    int strSirka = 2100; ///< Page width.
    int strVyska = 2970; ///< Page height.
    Orientation strOrient = Orientation::Portrait;
    PaperFormat strFormat = PaperFormat::A4;

    int dolniOkraj = 200; ///< Bottom margin.
    int horniOkraj = 100; ///< Top margin.
    int levyOkraj = 100;  ///< Left margin.
    int pravyOkraj = 100; ///< Right margin.

    int stitMezerH = 0; ///< The gap between labels side by side.
    int stitMezerV = 0; ///< The gap between their rows.
    int stitPrvni = 1;  ///< The first label to print on, from 1.
    LabelDirection stitSmer = LabelDirection::Across;
    int stitX = 1; ///< Labels in a row.
    int stitY = 1; ///< Rows on a sheet.

    int kopie = 1; ///< Copies.
    COLORREF paperColor = kWhite;

    /// The working page size, which printers are set up by: never scaled for printing, and not stored.
    CSize paperSize{strSirka, strVyska};
    /// Call it after changing the page's width or height, in layout units.
    void SyncPageSize() { paperSize = {strSirka, strVyska}; }

    int GetPrintableHeight() const { return strVyska - horniOkraj - dolniOkraj; }
    /// An envelope or a size of the user's own.
    bool HasSpecialPaper() const { return strFormat >= PaperFormat::Custom; }
    /// The paper under one part of the page, in the coordinates of the layout.
    CRect GetPageRect(int part) const;

    /// Scales every length but `paperSize`: into print units and back, or from those of an old file.
    void Scale(const CsDocumentModes& modes, ScaleMode mode);
    /// Old files count the left margin of special paper in landscape from the other edge.
    void ConvertOldLeftMargin();
    /// Throws CsMalformedLayout when nothing could be laid out with these values.
    void Validate() const;

    friend bool operator==(const CsPageSetup&, const CsPageSetup&) = default;
};

} // namespace kavina
