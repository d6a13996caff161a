#pragma once

#include <string>

namespace kavina::test {

/// The archive of a small layout on "Rep1", put together field by field without the library's writer. Its
/// records are those that a file of that version has, and before version 6 its lengths are ten times larger.
///
/// The page is 2970 × 2100 in landscape on custom paper, with a design area of 2700. The section
/// "Hlavička sestavy" (300 high) holds the text "Příliš žluťoučký" and a frame from its y = -20 to y = -40
/// of the section "Položka" (50 high), which holds a line.
struct LayoutBytes {
    int version = 9;
    int dilu = 2;
    std::string textClass = "CoText";
    unsigned sectionCount = 2;
    unsigned oleItemCount = 0;

    std::string Make() const;
};

} // namespace kavina::test
