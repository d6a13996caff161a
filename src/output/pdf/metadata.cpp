/*
 * Builds the descriptive data of an exported PDF: its information values, its dates and its XMP
 * packet. MakePdfInformation takes the values from the settings and records the current time once,
 * and MakeXmpPacket fills a fixed template from the resulting struct. GetPdfAKind turns the
 * version setting into the part and level that the packet states.
 */
#include "output/pdf/metadata.h"

#include "platform/graphics/text/font_face.h"
#include "platform/values/cp1250.h"
#include "resources/files.h"
#include "toolkit/dates.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

// The placeholders are filled by position, so a change in their order needs the same change in the
// arguments in MakeXmpPacket.
constexpr const char* kXmpPacket = R"(<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>
<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='XMP toolkit 2.9.1-13, framework 1.6'>
<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:iX='http://ns.adobe.com/iX/1.0/'>
<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>
<dc:title><rdf:Alt><rdf:li xml:lang="x-default">%s</rdf:li></rdf:Alt></dc:title>
<dc:creator><rdf:Seq><rdf:li>%s</rdf:li></rdf:Seq></dc:creator>
<dc:description><rdf:Alt><rdf:li xml:lang="x-default">%s</rdf:li></rdf:Alt></dc:description>
</rdf:Description>
<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>
<xmp:CreatorTool>%s</xmp:CreatorTool>
<xmp:CreateDate>%s</xmp:CreateDate>
<xmp:ModifyDate>%s</xmp:ModifyDate>
</rdf:Description>
<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>
<pdf:Keywords>%s</pdf:Keywords>
<pdf:Producer>%s</pdf:Producer>
</rdf:Description>
<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'
 pdfaid:part='%d' pdfaid:conformance='%c'/>
</rdf:RDF>
</x:xmpmeta>
<?xpacket end='w'?>)";

/// XML cannot hold control characters, and its readers trim values.
CString AsOneLine(const CString& text) {
    std::string line = text.Bytes();
    // Replaced before trimming, so that a line break at either end goes too: "Sklad\n" becomes
    // "Sklad", and "A\nB" becomes "A B".
    std::ranges::replace_if(line, cp1250::IsControl, ' ');
    return CString(line).Trimmed();
}

struct LocalTime {
    explicit LocalTime(std::time_t time) {
        // localtime_r need not read the time zone setting by itself, so tzset comes first.
        tzset();
        localtime_r(&time, &parts);
    }

    CString Format(const char* pattern) const {
        // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 give 2025 and 3. A pattern must
        // take six integers in this order.
        return FormatInvariant(pattern, parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                               parts.tm_min, parts.tm_sec);
    }

    // tm_gmtoff is in seconds east of UTC: 3600 gives 60 minutes.
    CString Offset() const { return FormatUtcOffset(static_cast<int>(parts.tm_gmtoff / 60)); }

    std::tm parts{};
};

} // namespace

PdfInformation MakePdfInformation(const tsPdfExportSettings& settings, const CString& reportName) {
    PdfInformation information{.title = AsOneLine(settings.UseReportName ? reportName : settings.Title),
                               .author =
                                   AsOneLine(settings.UseKvUser ? settings.HostUserName : settings.Author),
                               .subject = AsOneLine(settings.Subject),
                               .keywords = AsOneLine(settings.Keywords),
                               .creator = AsOneLine(settings.Creator),
                               .created = std::time(nullptr)};
    // Changed in the struct itself, so that whatever is written from it gets the same plain forms.
    // Subject, keywords and creator keep their diacritics.
    if (settings.PdfA1b) {
        information.title = CsText::RemoveDiacritics(information.title);
        information.author = CsText::RemoveDiacritics(information.author);
    }
    return information;
}

PdfAKind GetPdfAKind(tsPdfExportSettings::enPdfAVersion version) {
    constexpr int kParts = 3;
    const int number = static_cast<int>(version);
    // Numbers 1 to 3 are parts 1 to 3 at level B, and 4 to 6 the same parts at level A: 5 gives (5
    // - 1) % 3 + 1 = 2 and level A. 0 and 7 fall outside and give the default.
    if (number < 1 || number > 2 * kParts)
        return {};
    return {.part = (number - 1) % kParts + 1, .levelA = number > kParts};
}

CString FormatXmpDate(std::time_t time) {
    const LocalTime local(time);
    return local.Format("%04d-%02d-%02dT%02d:%02d:%02d") + local.Offset();
}

CString FormatPdfDate(std::time_t time) {
    const LocalTime local(time);
    CString offset = local.Offset();
    // The offset "+01:00" becomes "+01'00", and the return adds the closing apostrophe.
    offset.Replace(':', '\'');
    return local.Format("D:%04d%02d%02d%02d%02d%02d") + offset + '\'';
}

std::string MakeXmpPacket(const PdfInformation& information, PdfAKind kind) {
    // The producer has not been through AsOneLine, and a caller may have filled the struct itself,
    // so it runs here for each text. Escaping comes last and keeps a "&" or "<" from breaking the
    // XML.
    const auto value = [](const CString& text) { return CsText::XmlEscape(AsOneLine(text)); };
    const CString date = FormatXmpDate(information.created);
    return FormatInvariant(kXmpPacket, value(information.title), value(information.author),
                           value(information.subject), value(information.creator), date, date,
                           value(information.keywords), value(information.producer), kind.part,
                           kind.levelA ? 'A' : 'B')
        .ToUtf8();
}

std::string_view GetSrgbProfile() {
    // From Debian's icc-profiles-free, under the zlib licence.
    return LoadResFile("color/sRGB.icc");
}

} // namespace kavina
