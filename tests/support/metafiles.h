#pragma once

#include <string>

namespace kavina::test {

/// A WMF that draws this many lines at random across its window. 450,000 of them play as more SVG than the
/// reader of pictures reads.
std::string WmfOfLines(int lines, unsigned seed);

} // namespace kavina::test
