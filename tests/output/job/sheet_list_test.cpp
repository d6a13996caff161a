/*
 * Checks the sheets ListSheets yields for a document of nine pages: each table row pairs print
 * choices and a copy order with the expected page numbers, one loop runs the rows, and a last call
 * covers a document without pages.
 */
#include "output/job/sheet_list.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

tsPrintChoices Range(int from, int to, OddEven oddEven = OddEven::All, int copies = 1) {
    return {.range = true, .fromPage = from, .toPage = to, .copies = copies, .oddEven = oddEven};
}

TEST(SheetList, FollowsRangeParityAndCopies) {
    using enum CopyOrder;
    const struct {
        const char* name;
        tsPrintChoices choices;
        CopyOrder order;
        // Parity goes by page number, not by position, so Odd over 2 to 9 starts at 3. Collated
        // repeats the whole run for each copy, while ByDevice lists it once: five copies of 1 to 2
        // stay {1, 2}.
        std::vector<int> sheets;
    } cases[] = {
        {"all, whatever the range says", {.fromPage = 3, .toPage = 4}, Collated, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"odd of 2 to 9", Range(2, 9, OddEven::Odd), ByDevice, {3, 5, 7, 9}},
        {"even of a falling range", Range(6, 1, OddEven::Even), ByDevice, {6, 4, 2}},
        {"falling, with copies", Range(5, 3, OddEven::All, 2), Collated, {5, 4, 3, 5, 4, 3}},
        {"collated copies", Range(1, 3, OddEven::All, 2), Collated, {1, 2, 3, 1, 2, 3}},
        {"the printer's copies", Range(1, 2, OddEven::All, 5), ByDevice, {1, 2}},
        {"no copies count as one", Range(1, 2, OddEven::All, 0), Collated, {1, 2}},
        {"one sheet of the wrong parity", Range(4, 4, OddEven::Odd), Collated, {4}},
        {"clamped at the end", Range(8, 65535), Collated, {8, 9}},
        {"clamped at the start", Range(2, -4), Collated, {2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListSheets(c.choices, 9, c.order), c.sheets) << c.name;
    EXPECT_THAT(ListSheets(Range(1, 3), 0, Collated), testing::IsEmpty());
}

} // namespace
} // namespace kavina
