/*
 * Sends pages of bands through a spool and compares them with pages built again from the same
 * number, so nothing has to be kept for the comparison. Within a round all pages are added before
 * the first is read, and they are read in the order in which they were added.
 */
#include "output/spreadsheet/band_spool.h"
#include "platform/system/file_error.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

/// A page whose every field differs from its neighbours', and that spills to the file after a few dozen.
std::vector<SheetBand> PageOf(int number) {
    // Pages 3, 10, 17 and so on have no bands at all.
    if (number % 7 == 3)
        return {};
    SheetBand band{.height = 100 + number, .narrow = number % 2 == 0, .skipped = number % 3 == 0};
    // The 2000 characters make the page bulky enough to fill the spool's memory soon.
    band.texts.push_back({.rect = {number, 2, 300, 45},
                          .text = CString(static_cast<char>('a' + number % 26), 2000) + u8"\nčá",
                          .markup = number % 4 == 0 ? CString("<b>x</b>") : CString(),
                          .style = {.face = "Arial",
                                    .height = 90 + number,
                                    .bold = number % 2 == 1,
                                    .italic = number % 3 == 1,
                                    .underline = number % 5 == 1,
                                    .strikeOut = number % 7 == 1,
                                    .color = static_cast<COLORREF>(number * 1000),
                                    .alignment = TextAlignment::Right,
                                    .wraps = number % 11 == 1},
                          .decimalSeparator = '.',
                          .thousandsSeparator = '\xA0'});
    // Negative coordinates, with the other fields left at their defaults.
    band.texts.push_back({.rect = {-5, -6, -7, -8}});
    band.lines.push_back({{0, number, 1800, number}, {PenWeight::Thick, 0x123456}});
    band.fills.push_back({{1, 2, 3, number}, 0xABCDEF});
    return {band, SheetBand{.height = number}};
}

TEST(BandSpool, GivesBackEveryPageAsItCameFromMemoryOrTheFile) {
    for (const int pages : {0, 1, 2, 200}) {
        SCOPED_TRACE(pages);
        CsBandSpool spool;
        for (int number = 0; number < pages; ++number)
            spool.AddPage(PageOf(number));
        for (int number = 0; number < pages; ++number)
            ASSERT_EQ(spool.NextPage(), PageOf(number)) << number;
        // Asking past the last page throws, also when no page was added.
        EXPECT_THROW(spool.NextPage(), CsFileException);
    }
}

} // namespace
} // namespace kavina
