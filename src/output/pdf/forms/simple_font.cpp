/*
 * Carries a one-byte font over to code page 1250. ReadDeclaredMetrics learns from the font's
 * encoding which character each code shows, and files the declared widths under that character's
 * byte in the code page. MakeFontFor1250 then writes a new font dictionary whose codes are those
 * bytes, with the widths that the caller passes and a changed copy of the old descriptor.
 */
#include "output/pdf/forms/simple_font.h"

#include "platform/values/cp1250.h"

#include <QtEndian>

#include <podofo/podofo.h>
#include <qpdf/QUtil.hh>

namespace kavina {

namespace {

using PoDoFo::PdfDifferenceEncoding;

constexpr int kCodes = 256;
constexpr int kFirstHighCode = 128;
constexpr double kUnitsPerEm = 1000;

// PDF gives these in thousandths of an em, so 556 becomes 0.556. An entry that is no number gives
// 0, the same as a character that the font lacks.
double InEms(QpdfHandle number) {
    return number.isNumber() ? number.getNumericValue() / kUnitsPerEm : 0;
}

std::optional<char> FromUnicode(const QString& character) {
    return character.size() == 1 ? cp1250::FromUnicode(character[0].unicode()) : std::nullopt;
}

/// The character of code page 1250 that each of the font's codes stands for.
std::array<std::optional<char>, kCodes> ReadEncoding(QpdfHandle encoding) {
    QpdfHandle base = encoding.isDictionary() ? encoding.getKey("/BaseEncoding") : encoding;
    std::array<std::optional<char>, kCodes> characters;
    // Codes from 32 to 127 are taken as ASCII whatever the base. Higher ones stay empty under a
    // base other than the two below, until the differences fill them.
    for (int code = ' '; code < kCodes; ++code) {
        const std::string byte(1, static_cast<char>(code));
        if (code < kFirstHighCode)
            characters[code] = byte[0];
        else if (base.isNameAndEquals("/WinAnsiEncoding"))
            characters[code] = FromUnicode(QString::fromStdString(QUtil::win_ansi_to_utf8(byte)));
        else if (base.isNameAndEquals("/MacRomanEncoding"))
            characters[code] = FromUnicode(QString::fromStdString(QUtil::mac_roman_to_utf8(byte)));
    }

    QpdfHandle differences = encoding.getKeyIfDict("/Differences");
    long long code = 0;
    for (QpdfHandle& item :
         differences.isArray() ? differences.getArrayAsVector() : std::vector<QpdfHandle>()) {
        // A number sets the code and the names after it take consecutive ones: [138 /Scaron
        // /Tcaron] makes 138 Š and 139 Ť, which is byte 141 in code page 1250. Names at codes
        // outside 0 to 255 are skipped.
        if (item.isInteger())
            code = item.getIntValue();
        else if (item.isName() && code >= 0 && code < kCodes)
            characters[code++] = cp1250::FromUnicode(
                qFromBigEndian(PdfDifferenceEncoding::NameToUnicodeID(item.getName().substr(1))));
    }
    return characters;
}

} // namespace

FormFontMetrics ReadDeclaredMetrics(QpdfHandle font) {
    QpdfHandle descriptor = font.getKey("/FontDescriptor");
    // The descent is normally negative in a descriptor, and abs turns it: -212 becomes 0.212.
    FormFontMetrics metrics{.ascent = InEms(descriptor.getKey("/Ascent")),
                            .descent = std::abs(InEms(descriptor.getKey("/Descent")))};

    const std::array characters = ReadEncoding(font.getKey("/Encoding"));
    long long code = font.getKey("/FirstChar").isInteger() ? font.getKey("/FirstChar").getIntValue() : 0;
    for (const QpdfHandle& width : font.getKey("/Widths").getArrayAsVector()) {
        if (code >= kCodes)
            break;
        // The first width belongs to FirstChar. Codes below 0 are passed over but still counted,
        // so that later widths keep their places.
        if (code >= 0 && characters[code])
            metrics.widths[static_cast<unsigned char>(*characters[code])] = InEms(width);
        ++code;
    }
    return metrics;
}

QpdfHandle MakeFontFor1250(QPDF& pdf, QpdfHandle font, const CString& name, const FormFontMetrics& metrics) {
    constexpr long long kSymbolic = 4;
    constexpr long long kNonSymbolic = 32;

    QpdfHandle widths = QpdfHandle::newArray();
    // The 128 names appended below take codes 128 to 255; lower codes are left to the base
    // encoding.
    QpdfHandle differences = QpdfHandle::newArray({QpdfHandle::newInteger(kFirstHighCode)});
    for (int code = 0; code < kCodes; ++code) {
        widths.appendItem(QpdfHandle::newReal(metrics.widths[code] * kUnitsPerEm, 2));
        if (code >= kFirstHighCode) {
            // PoDoFo's name functions work with big-endian code units, hence the swap here and its
            // reverse in ReadEncoding.
            const auto character = qToBigEndian<quint16>(cp1250::ToUnicode(static_cast<char>(code)));
            differences.appendItem(
                QpdfHandle::newName('/' + PdfDifferenceEncoding::UnicodeIDToName(character).GetName()));
        }
    }

    // Viewers ignore the encoding of a symbolic font.
    QpdfHandle descriptor = font.getKey("/FontDescriptor").shallowCopy();
    const long long flags = EnsureKey(descriptor, "/Flags", QpdfHandle::newInteger(0)).getIntValue();
    // Flags of 6 become 34. The descriptor is a copy, so the form's own font keeps its flags.
    descriptor.replaceKey("/Flags", QpdfHandle::newInteger((flags & ~kSymbolic) | kNonSymbolic));

    QpdfHandle result = QpdfHandle::parse(
        "<< /Type /Font /FirstChar 0 /LastChar 255 /Encoding << /BaseEncoding /WinAnsiEncoding >> >>");
    result.getKey("/Encoding").replaceKey("/Differences", differences);
    result.replaceKey("/Subtype", font.getKey("/Subtype"));
    result.replaceKey("/BaseFont", font.getKey("/BaseFont"));
    result.replaceKey("/Name", QpdfHandle::newName('/' + name.Bytes() + "L2"));
    result.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    result.replaceKey("/Widths", widths);
    return pdf.makeIndirectObject(result);
}

} // namespace kavina
