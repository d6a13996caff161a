#pragma once

#include <string>
#include <vector>

namespace kavina::test {

/// An example of a page of the documents: a block between two lines of three backticks.
struct DocBlock {
    std::string page;     ///< Relative to the source folder: "docs/layouts.md".
    int line;             ///< Of the opening backticks, from 1.
    std::string language; ///< The word after them; may be empty.
    std::string text;     ///< Every line ends in a line feed.
};

/// The blocks of a page, in order. Throws when a block is not closed.
std::vector<DocBlock> DocBlocks(const std::string& page);

/// The text of the only block of that language on the page whose text begins with `opening`. Throws unless
/// there is exactly one.
std::string DocBlockText(const std::string& page, const std::string& language,
                         const std::string& opening = {});

} // namespace kavina::test
