/*
 * Splits a page of the source folder into its fenced blocks, one line at a time, with a flag that
 * tells whether the current line is inside one. DocBlockText searches that list, so an unclosed
 * block anywhere on the page makes it throw too.
 */
#include "support/doc_blocks.h"

#include "support/files.h"

#include <sstream>
#include <stdexcept>

namespace kavina::test {

namespace {

constexpr std::string_view kFence = "```";

} // namespace

std::vector<DocBlock> DocBlocks(const std::string& page) {
    std::istringstream lines(ReadBytes(SourceFolder() / page));
    std::vector<DocBlock> blocks;
    bool inside = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Inside a block, a line that starts with the fence closes it, even with a word after it,
        // so blocks do not nest.
        if (!line.starts_with(kFence)) {
            if (inside)
                blocks.back().text += line + '\n';
        } else if (inside) {
            inside = false;
        } else {
            blocks.push_back({page, number, line.substr(kFence.size()), {}});
            inside = true;
        }
    }
    // The flag is set only after a block is added, so back() exists here.
    if (inside)
        throw std::runtime_error(page + ':' + std::to_string(blocks.back().line) +
                                 ": the block is not closed");
    return blocks;
}

std::string DocBlockText(const std::string& page, const std::string& language, const std::string& opening) {
    std::vector<std::string> found;
    for (const DocBlock& block : DocBlocks(page))
        if (block.language == language && block.text.starts_with(opening))
            found.push_back(block.text);
    if (found.size() != 1)
        throw std::runtime_error(page + " has " + std::to_string(found.size()) + " blocks of " + language +
                                 " that begin with \"" + opening + '"');
    return found.front();
}

} // namespace kavina::test
