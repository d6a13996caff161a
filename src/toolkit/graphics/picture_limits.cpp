/*
 * Turns the way a picture's isolated work ended into an ImageError, and an ImageError into the
 * Czech clause that tells the user about it. ImageErrorOf gives the error, and
 * DescribePictureLimit words it. IsPastLimit asks only whether there is such wording, so an error
 * counts as a limit exactly when it has a description. The numbers in the texts come from the
 * constants that set the limits.
 */
#include "toolkit/graphics/picture_limits.h"

#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/svg_document.h"
#include "toolkit/text/format.h"

namespace kavina {

IsolationLimits PictureReaderLimits(std::size_t output) {
    // The output is counted twice on top of the fixed allowance: a rendering of 1000 x 1000
    // pixels, 4,000,000 bytes, gets 512 MiB and 8,000,000 bytes more.
    return {.time = kPictureProcessorTime, .memory = kPictureMemory + 2 * output, .output = output};
}

ImageError ImageErrorOf(IsolationEnd end) {
    switch (end) {
    case IsolationEnd::Done: return ImageError::None;
    case IsolationEnd::Failed: return ImageError::Malformed;
    case IsolationEnd::ProcessorTime: return ImageError::PastProcessorTime;
    case IsolationEnd::Memory: return ImageError::PastMemory;
    case IsolationEnd::Output: return ImageError::PastOutput;
    case IsolationEnd::Stalled: return ImageError::Stalled;
    case IsolationEnd::ReportTime: return ImageError::PastReportTime;
    case IsolationEnd::ReportOutput: return ImageError::PastReportOutput;
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so that
    // a compiler can warn of an enumerator without a case.
    return ImageError::Malformed;
}

bool IsPastLimit(ImageError error) {
    // For the two library errors the answer depends on the library's own shortfall text not being
    // empty.
    return !DescribePictureLimit(error).IsEmpty();
}

bool IsPastReportBudget(ImageError error) {
    return error == ImageError::PastReportTime || error == ImageError::PastReportOutput;
}

CString DescribePictureLimit(ImageError error) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    // Whole seconds, cut and not rounded, as an int because the texts print them with %d: 10'000
    // ms gives 10.
    const auto seconds = [](std::chrono::milliseconds time) {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(time).count());
    };
    switch (error) {
    case ImageError::None:
    case ImageError::Unreadable:
    case ImageError::Malformed:
    // These leave the text empty, which is what makes IsPastLimit false for them.
    case ImageError::Unsupported: break;
    case ImageError::TooLarge:
        // The text speaks of whole millions, so a limit that is not one would be misquoted by the
        // division; the build stops instead.
        static_assert(kMaxImagePixels % 1'000'000 == 0);
        return FormatText(u8"má víc než %d milionů obrazových bodů",
                          static_cast<int>(kMaxImagePixels / 1'000'000));
    case ImageError::TextTooLong:
        return FormatText(u8"jeho text je delší než %d MiB", static_cast<int>(kMostSvgBytes / kMebibyte));
    case ImageError::PastProcessorTime:
        return FormatText(u8"jeho čtení přesáhlo %d s procesorového času", seconds(kPictureProcessorTime));
    case ImageError::PastMemory:
        return FormatText(u8"jeho čtení přesáhlo %d MiB paměti",
                          static_cast<int>(kPictureMemory / kMebibyte));
    case ImageError::PastOutput:
        return FormatText(u8"jeho SVG by bylo delší než %d MiB", static_cast<int>(kMostSvgBytes / kMebibyte));
    case ImageError::Stalled:
        return FormatText(u8"jeho čtení se zastavilo a %d s nepokročilo", seconds(kPictureProcessorTime));
    case ImageError::PastReportTime:
        return FormatText(u8"obrázky sestavy přesáhly společných %d s procesorového času",
                          seconds(kReportPictureBudget.time));
    case ImageError::PastReportOutput:
        return FormatText(u8"obrázky sestavy přesáhly společných %d MiB dat",
                          static_cast<int>(kReportPictureBudget.output / kMebibyte));
    case ImageError::SvgLibraryIncomplete: return DescribeSvgLibraryShortfall();
    case ImageError::EmfPlusLibraryIncomplete: return DescribeEmfPlusLibraryShortfall();
    case ImageError::NotRendered: return u8"knihovna SVG ho přečetla, ale nevykreslila";
    }
    return {};
}

} // namespace kavina
