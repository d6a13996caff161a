#pragma once

#include "kavina/cstring.h"

/// Questions about markup and clean-ups of it. The markup is "<B>", "<I>", "<U>" with their closing tags,
/// "<BR>", "<TAB>", "<FSn>" (n in half-points), "&lt;" and "&amp;". Tags need not be balanced.
/// Inserted fields and HTML tags are left as they are.

namespace kavina {

inline constexpr char kMarkupLineBreak[] = "<BR>";

bool ContainsMarkupTags(const CString& text);

/// Whether the text holds a markup tag, or an HTML tag that a formatted text obeys.
bool ContainsHtmlTags(const CString& text);

[[nodiscard]] CString RemoveMarkupTags(const CString& text);

/// Without "\r\n" and "\n". A lone "\r" stays.
[[nodiscard]] CString RemoveLineBreaks(CString text);

/// "&lt;" and "&amp;" become their characters.
[[nodiscard]] CString UnescapeMarkup(CString text);

/// "<BR>" becomes a line feed and the other tags go. Only the plain form decodes the entities.
[[nodiscard]] CString MarkupToText(CString text);
[[nodiscard]] CString MarkupToPlainText(const CString& text);

/// What a formatted text becomes when it is made plain: the same, with its tabs and with "\r\n".
[[nodiscard]] CString MarkupToEditableText(CString text);

/// Drops tabs and sizes, and writes line feeds as "<BR>".
[[nodiscard]] CString SimplifyMarkup(CString text);

} // namespace kavina
