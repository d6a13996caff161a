#pragma once

#include "kavina/image.h"
#include "platform/system/process.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

/// The limits of the work on pictures from outside, all of it done in the isolated reader
/// (platform/system/process.h), and of what that work makes. A picture left out because it passed one of
/// them fails the run, naming the picture and the limit: a limit of ours is no fault of the file. So does one
/// that was read but that the SVG renderer then failed to draw. One whose file cannot be decoded is left out
/// without a word. kMaxImagePixels (kavina/image.h) bounds every picture,
/// built-in ones too.
namespace kavina {

/// Of each copy of the process that reads or renders a picture. The memory is beside the raster that it
/// renders, which a group or a filter may take twice more.
inline constexpr std::chrono::milliseconds kPictureProcessorTime{10'000};
inline constexpr std::size_t kPictureMemory = std::size_t{512} << 20;

/// The longest text of a user's SVG picture, and of the SVG that a metafile plays as: what the SVG renderer
/// is given to read.
inline constexpr std::size_t kMostSvgBytes = std::size_t{32} << 20;

/// The pixels that the bitmaps of one metafile may take as they are made larger, and that one of them may
/// take: GDI stretches a bitmap by repeating its pixels, which the SVG renderer would smooth.
inline constexpr std::int64_t kMostMetafileBitmapPixels = std::int64_t{64} << 20;
inline constexpr std::int64_t kMostEnlargedBitmapPixels = std::int64_t{1} << 20;

/// What all the pictures of one run or template run take together, which each starts afresh.
inline constexpr IsolationBudget kReportPictureBudget{.time = std::chrono::seconds(60),
                                                      .output = std::size_t{1} << 30};

/// The limits of a copy whose result is at most `output` bytes.
IsolationLimits PictureReaderLimits(std::size_t output);

/// The error of a picture whose isolated work ended so.
ImageError ImageErrorOf(IsolationEnd end);

/// Whether the picture was left out for a limit of ours, or for a library that cannot serve or that failed on
/// a picture that it read, rather than for its file.
bool IsPastLimit(ImageError error);

/// Whether the picture was left out for the budget that the pictures of a report share, which the next run
/// starts afresh, so that the same work may then succeed.
bool IsPastReportBudget(ImageError error);

/// The limit that the error names, as the end of a sentence: "přesáhlo 10 s procesorového času", or the
/// library and the function that it lacks, or that it read the picture but did not render it. Empty for an
/// error that is no fault of ours.
CString DescribePictureLimit(ImageError error);

} // namespace kavina
