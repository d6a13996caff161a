#pragma once

#include "kavina/pdf_settings.h"

#include <ctime>

/// What a PDF says about itself, in forms that any PDF library can write.
namespace kavina {

inline constexpr const char* kPdfProducer = "BRELANDIX Report using PoDoFo - http://podofo.sf.net";

/// Names the output intent of PDF/A.
inline constexpr const char* kSrgbCondition = "sRGB IEC61966-2.1";

/// PDF/A wants the same values in the document information and in the XMP packet.
struct PdfInformation {
    CString title;
    CString author;
    CString subject;
    CString keywords;
    CString creator;
    CString producer = kPdfProducer;
    std::time_t created = 0; ///< Also the time of the last change.
};

/// That of an export made now. For PDF/A, title and author lose their diacritics.
PdfInformation MakePdfInformation(const tsPdfExportSettings& settings, const CString& reportName);

struct PdfAKind {
    int part = 1;
    bool levelA = false;
};

/// PDF/A-1b for a number that names no kind.
PdfAKind GetPdfAKind(tsPdfExportSettings::enPdfAVersion version);

/// In local time: "2025-03-01T14:05:09+01:00" and "D:20250301140509+01'00'".
CString FormatXmpDate(std::time_t time);
CString FormatPdfDate(std::time_t time);

/// UTF-8, to be stored unfiltered. The `pdfaid` attributes are in single quotes, the form that readers match.
std::string MakeXmpPacket(const PdfInformation& information, PdfAKind kind);

/// The ICC profile of the output intent; it has three components.
std::string_view GetSrgbProfile();

} // namespace kavina
