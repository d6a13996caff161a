/*
 * Builds the pieces of SVG text that drawn pictures need: numbers, colours, hatch patterns and
 * bitmaps embedded as PNG. Two further functions work on whole text, one dropping control
 * characters and the other capping the font sizes of a finished document. Nothing is kept between
 * calls; the pixel budget for bitmaps belongs to the caller, who passes it along from one to the
 * next.
 */
#include "toolkit/graphics/metafile_svg.h"

#include "toolkit/graphics/image_codecs.h"
#include "toolkit/graphics/picture_limits.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kavina {

std::string SvgNumber(double value) {
    if (!std::isfinite(value))
        return "0";
    // Not by printf, whose decimal point is the locale's.
    std::array<char, 400> text{};
    // The largest double has 309 digits before the point, so with a sign, the point and 4 decimals
    // it fits in the 400 characters.
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
    std::string number(text.data(), error == std::errc() ? end : text.data());
    // Stops once the point is gone, so that whole numbers keep their zeros: 1.5000 becomes 1.5,
    // and 100.0000 becomes 100 rather than 1.
    while (number.find('.') != std::string::npos && (number.ends_with('0') || number.ends_with('.')))
        number.pop_back();
    // A tiny negative such as -0.00001 is written as -0.0000 and trimmed to -0, which is given as
    // 0.
    return number == "-0" || number.empty() ? "0" : number;
}

std::string WithoutControlCharacters(std::string text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // In UTF-8 the lead byte C2 covers U+0080 to U+00BF, and only the lower half are controls.
        // C2 85 is dropped whole, while C2 A0, a no-break space, stays.
        if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            ++at; // U+0080 to U+009F
            continue;
        }
        // XML 1.0 allows no characters below 0x20 but these three. Bytes from 0x80 up pass, as
        // parts of longer characters.
        if ((byte >= 0x20 && byte != 0x7F) || byte == '\t' || byte == '\n' || byte == '\r')
            kept += text[at];
    }
    return kept;
}

std::string SvgColor(std::uint32_t colorRef) {
    std::array<char, 8> text{};
    // Red is the lowest byte: 0x00FF8000 has red 00, green 80 and blue FF, and gives #0080FF. The
    // 8 characters just hold that and the closing zero.
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colorRef & 0xFFU, (colorRef >> 8) & 0xFFU,
                  (colorRef >> 16) & 0xFFU);
    return text.data();
}

std::string HatchPattern(std::string_view id, std::uint32_t style, std::uint32_t color,
                         std::optional<std::uint32_t> background, double tile) {
    // In a tile of 8 by 8, as the brushes are; the diagonals run on past the corners so that tiles join.
    constexpr std::string_view kHorizontal = "M0,4.5H8";
    constexpr std::string_view kVertical = "M4.5,0V8";
    constexpr std::string_view kDown = "M-1,-1L9,9M7,-1L9,1M-1,7L1,9";
    constexpr std::string_view kUp = "M-1,9L9,-1M-1,1L1,-1M7,9L9,7";
    std::string lines;
    switch (style) {
    case 0: lines = kHorizontal; break;
    case 1: lines = kVertical; break;
    case 2: lines = kDown; break;
    case 3: lines = kUp; break;
    case 4: lines = std::string(kHorizontal).append(kVertical); break;
    default: lines = std::string(kDown).append(kUp); break;
    }
    // The tile is drawn in units of its own, which the transform makes user units.
    std::string pattern = "<pattern id=\"";
    pattern.append(id).append("\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\" ");
    // A tile of 16 user units gives scale(2), which widens the lines along with the spacing.
    pattern.append("patternTransform=\"scale(").append(SvgNumber(tile / 8)).append(")\">");
    // Drawn before the lines so as to lie under them. Without a background the gaps let through
    // what is behind.
    if (background)
        pattern.append("<rect width=\"8\" height=\"8\" fill=\"").append(SvgColor(*background)).append("\"/>");
    pattern.append("<path d=\"").append(lines).append("\" stroke=\"").append(SvgColor(color));
    pattern.append("\" stroke-width=\"1\" fill=\"none\"/></pattern>");
    return pattern;
}

std::optional<std::string> BitmapDataUri(const QImage& image, double width, double height,
                                         std::int64_t& pixelsLeft) {
    if (image.isNull())
        return std::nullopt;
    const double pixels = double(image.width()) * image.height();
    // The root is taken because the factor applies both ways. A bitmap of 100 by 50 drawn at 350
    // by 200 with room for 20000 pixels allows 3.5, 4 and 2, so it is doubled to 200 by 100.
    const double room = std::sqrt(double(std::min(kMostEnlargedBitmapPixels, pixelsLeft)) / pixels);
    double times = std::isfinite(width) && std::isfinite(height)
                       ? std::floor(std::min({width / image.width(), height / image.height(), room}))
                       : 0;
    // Also catches a negative factor, from a negative width or height; such a bitmap goes in at
    // its own size.
    if (!(times >= 2))
        times = 1;
    // A bitmap that is not enlarged is counted as well, and so is one whose encoding fails below.
    pixelsLeft -= static_cast<std::int64_t>(pixels * times * times);
    // By hand: the copy of the process that plays an EMF may not wait for the threads of Qt's scaling.
    QImage large;
    if (times > 1) {
        const int factor = static_cast<int>(times);
        // If there is no memory for it, the image is null with a height of 0: the loop is passed
        // over and EncodeImage gives nothing.
        large = QImage(image.width() * factor, image.height() * factor, QImage::Format_ARGB32);
        for (int y = 0; y < large.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(large.scanLine(y));
            // The whole-number division repeats each source pixel as a square block: at a factor
            // of 3, columns 0 to 2 all read column 0.
            for (int x = 0; x < large.width(); ++x)
                row[x] = image.pixel(x / factor, y / factor);
        }
    }
    const std::optional<std::string> png = EncodeImage(times == 1 ? image : large, ImageFormat::Png);
    if (!png)
        return std::nullopt;
    return "data:image/png;base64," +
           QByteArray::fromRawData(png->data(), std::ssize(*png)).toBase64().toStdString();
}

namespace {

/// The number that starts the text, after spaces or commas; 0 without one. As SVG writes it, whatever the
/// locale.
double LeadingNumber(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ','))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Moves the caller's view past the number, so that calling again reads the next one of a list.
    // Where no number starts, the view stays put.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return error == std::errc() ? value : 0;
}

/// The number of the element's attribute ` name="…"`; 0 without one.
double AttributeNumber(std::string_view element, std::string_view name, int index = 0) {
    // The leading space makes the name match whole, so width is not found inside stroke-width. The
    // 3 added below skips that space, the equals sign and the quote.
    const std::size_t at = element.find(" " + std::string(name) + "=\"");
    if (at == std::string_view::npos)
        return 0;
    std::string_view value = element.substr(at + name.size() + 3);
    double number = 0;
    // Reads and drops the numbers before the wanted one: in "0 0 640 480" index 2 gives 640. A
    // list that is too short stops at its closing quote, which reads as 0.
    for (int read = 0; read <= index; ++read)
        number = LeadingNumber(value);
    return number;
}

} // namespace

double LargestFontSize(double width, double height) {
    constexpr double kWithoutSize = 10'000;
    // Four times the longer side, so a picture of 640 by 480 allows sizes up to 2560.
    const double largest = 4 * std::max(std::abs(width), std::abs(height));
    return largest > 0 && std::isfinite(largest) ? largest : kWithoutSize;
}

std::string WithBoundedFontSizes(std::string svg) {
    const std::size_t start = svg.find("<svg");
    // Without a complete root tag the view below is empty, its attributes read as 0, and the cap
    // falls back to the fixed one.
    const std::size_t end = start == std::string::npos ? start : svg.find('>', start);
    const std::string_view root =
        end == std::string::npos ? std::string_view() : std::string_view(svg).substr(start, end - start);
    // Font sizes are in user units: the view box's, else the picture's own.
    const bool viewBox = root.find(" viewBox=\"") != std::string_view::npos;
    // A view box lists its corner first, so its width and height are numbers 2 and 3. This must be
    // worked out before the loop, since root points into the text that the loop changes.
    const double largest =
        viewBox ? LargestFontSize(AttributeNumber(root, "viewBox", 2), AttributeNumber(root, "viewBox", 3))
                : LargestFontSize(AttributeNumber(root, "width"), AttributeNumber(root, "height"));
    constexpr std::string_view kSize = "font-size=\"";
    // Positions are indexes, not pointers, so they stay good after a replacement has moved the
    // text; the search goes on just past the start of the last match.
    for (std::size_t at = svg.find(kSize); at != std::string::npos; at = svg.find(kSize, at + 1)) {
        const std::size_t from = at + kSize.size();
        const std::size_t to = svg.find('"', from);
        if (to == std::string::npos)
            break;
        std::string_view value = std::string_view(svg).substr(from, to - from);
        // Written as a negation so that a size of "nan" is replaced too. A size within the cap
        // keeps its text, unit included, but a replaced one loses its unit.
        if (const double size = LeadingNumber(value); !(size <= largest))
            svg.replace(from, to - from, SvgNumber(largest));
    }
    return svg;
}

} // namespace kavina
