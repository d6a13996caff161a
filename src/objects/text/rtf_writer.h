#pragma once

#include "kavina/cstring.h"

#include <functional>

/// What the two converters to RTF share.

namespace kavina {

/// A document's start through its font table.
inline constexpr char kRtfFonts[] = R"({\rtf1\ansi\ansicpg1250\deff0\deflang1029)"
                                    R"({\fonttbl{\f0\fnil\fcharset238{\*\fname Arial;}Arial CE;}})";

/// The control word of a size in half-points; for 0 it has no number.
CString RtfFontSize(double halfPoints);

/// Completes and closes the document that `head` begins. `convertTag` gives RTF that ends in a space, or
/// nothing; that space is dropped where it delimits nothing.
CString WriteRtf(const CString& head, const CString& text,
                 const std::function<CString(std::string_view)>& convertTag,
                 std::string_view (*convertEntity)(std::string_view));

} // namespace kavina
