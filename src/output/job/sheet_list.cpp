/*
 * Lists the sheet numbers of one copy from the range and the odd or even choice, then repeats that
 * list as a whole for collated copies.
 */
#include "output/job/sheet_list.h"

#include <algorithm>

namespace kavina {
namespace {

bool IsChosen(int sheet, OddEven oddEven) {
    return oddEven == OddEven::All || (sheet % 2 == 1) == (oddEven == OddEven::Odd);
}

std::vector<int> ListOneCopy(const tsPrintChoices& choices, int sheetCount) {
    // `std::clamp` needs a lower bound that is not above the upper one, so zero sheets must leave
    // before it.
    if (sheetCount < 1)
        return {};
    const int first = choices.range ? std::clamp(choices.fromPage, 1, sheetCount) : 1;
    const int last = choices.range ? std::clamp(choices.toPage, 1, sheetCount) : sheetCount;
    const int step = last < first ? -1 : 1;

    std::vector<int> sheets;
    // Stopping one step past `last` serves both directions: 5 to 2 with `Odd` visits 5, 4, 3, 2
    // and keeps 5, 3.
    for (int sheet = first; sheet != last + step; sheet += step)
        if (first == last || IsChosen(sheet, choices.oddEven))
            sheets.push_back(sheet);
    return sheets;
}

} // namespace

std::vector<int> ListSheets(const tsPrintChoices& choices, int sheetCount, CopyOrder order) {
    const std::vector<int> once = ListOneCopy(choices, sheetCount);
    const int copies = order == CopyOrder::ByDevice ? 1 : std::max(choices.copies, 1);

    std::vector<int> sheets;
    for (int copy = 0; copy < copies; ++copy)
        sheets.insert(sheets.end(), once.begin(), once.end());
    return sheets;
}

} // namespace kavina
