// The functions of CsText that take texts apart and put them together.

#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

namespace kavina::CsText {
namespace {

void AddPart(CsList<CString>& parts, CString part, SplitOptions options) {
    if (options.trim)
        part = part.Trimmed();
    if (!part.IsEmpty() || !options.dropEmpty)
        parts.Add(std::move(part));
}

/// The length of the shortest separator that the text starts with, or 0.
int SeparatorLength(std::string_view text, const CsList<CString>& separators) {
    // 0 doubles as "nothing found yet", which is why an empty separator must be skipped: every
    // text starts with it, and its length would read as no match.
    int shortest = 0;
    for (const CString& separator : separators) {
        const int length = separator.GetLength();
        if (length > 0 && (shortest == 0 || length < shortest) && text.starts_with(separator.View()))
            shortest = length;
    }
    return shortest;
}

} // namespace

CsList<CString> Split(const CString& text, const CString& separators) {
    return SplitEx(text, separators, {});
}

CsList<CString> SplitEx(const CString& text, const CString& separators, SplitOptions options) {
    // SplitFixed with width 1 turns the set into a list of one-character separators: ",;" becomes
    // "," and ";". An empty set becomes an empty list, so nothing matches and the whole text is
    // one part.
    return SplitByList(text, options.wholeSeparator ? CsList<CString>{separators} : SplitFixed(separators, 1),
                       options);
}

CsList<CString> Tokenize(const CString& text, const CsList<CString>& separators) {
    return SplitByList(text, separators, {});
}

CsList<CString> SplitByList(const CString& text, const CsList<CString>& separators, SplitOptions options) {
    CsList<CString> parts;
    int first = 0;
    // The scan moves on by one character even after a match, so a separator that begins inside the
    // previous one counts too. In "aaa" the separator "aa" matches at 0 and at 1, which with the
    // tail gives three empty parts.
    for (int at = 0; at < text.GetLength(); ++at) {
        if (const int length = SeparatorLength(text.View().substr(at), separators)) {
            AddPart(parts, text.Mid(first, at - first), options);
            first = at + length;
        }
    }
    // What follows the last separator is a part as well, so a text that ends in a separator ends
    // with an empty part unless dropEmpty is set.
    AddPart(parts, text.Mid(first), options);
    return parts;
}

CsList<CString> SplitAt(const CString& text, CsList<int> positions, SplitOptions options) {
    // The cuts are made from left to right, so the positions must ascend, and a repeated one would
    // add an empty part. For "abcdef" the positions 4, 2, 2 become 2, 4 and give "ab", "cd", "ef".
    // The list is the function's own copy, so the caller's order stays.
    std::ranges::sort(positions);
    CsList<CString> parts;
    int first = 0;
    for (const int position :
         std::ranges::subrange(positions.begin(), std::ranges::unique(positions).begin())) {
        const int end = std::max(position, 0);
        AddPart(parts, text.Mid(first, end - first), options);
        first = end;
    }
    AddPart(parts, text.Mid(first), options);
    return parts;
}

CsList<CString> SplitFixed(const CString& text, int width) {
    return WrapLines(text, width, false);
}

CsList<CString> WrapLines(const CString& text, int width, bool atWords) {
    // A width of 0 would take empty lines from the rest without ever shortening it, and the loop
    // would not end.
    if (width < 1)
        return {text};
    CsList<CString> lines;
    for (std::string_view rest = text.View(); !rest.empty();) {
        std::string_view line = rest.substr(0, width);
        if (atWords && std::ssize(line) == width) {
            // The line breaks after its last blank, which stays at the line's end, so the lines
            // put together give the text again. At width 6 "one two three" becomes "one ", "two ",
            // "three". Without a blank the word is cut at the width.
            if (const std::size_t blank = line.find_last_of(kWhitespace); blank != std::string_view::npos)
                line = line.substr(0, blank + 1);
        }
        lines.Add(CString(line));
        rest.remove_prefix(line.size());
    }
    return lines;
}

CString Join(const CsList<CString>& items, const CString& separator, bool keepEmpty) {
    CString text;
    for (const CString& item : items) {
        if (keepEmpty || !item.IsEmpty())
            text += item + separator;
    }
    // Each item taken brought a separator along, so the last one is cut off: "a" and "b" with ", "
    // make "a, b, ", and 6 - 2 characters leave "a, b".
    return text.Left(text.GetLength() - separator.GetLength());
}

CString JoinNumbers(const CsList<int>& numbers, const CString& separator) {
    CString text;
    for (const int number : numbers)
        AppendWithSeparator(text, separator, IntToText(number));
    return text;
}

CString Concat(const CString& first, const CString& second) {
    return first + second;
}

CString AddAffix(const CString& text, const CString& affix, bool append) {
    if (text.IsEmpty())
        return {};
    return append ? text + affix : affix + text;
}

void AppendWithSeparator(CString& destination, const CString& separator, const CString& item) {
    // Emptiness is the only sign of a first item, so after an empty item the next one still gets
    // no separator.
    destination += destination.IsEmpty() ? item : separator + item;
}

void AppendWithSeparator(CString& destination, const CString& separator, const CString& item, bool& isFirst) {
    // The exchange reads the flag and clears it in one step. The flag decides only whether old
    // content is replaced; later items go by the emptiness of the destination.
    if (std::exchange(isFirst, false))
        destination = item;
    else
        AppendWithSeparator(destination, separator, item);
}

CString Repeat(const CString& text, int count) {
    CString result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

CString Enclose(const CString& text, const CString& wrapper) {
    return wrapper + text + wrapper;
}

CsList<CString> EncloseAll(CsList<CString> items, const CString& wrapper) {
    for (CString& item : items)
        item = Enclose(item, wrapper);
    return items;
}

CString Abbreviate(const CString& text, const CString& suffix, int length) {
    // The outer cut matters when the suffix alone is too long: "..." at length 2 gives "..".
    // Otherwise the inner cut has made room: "abcdef" at length 5 gives "ab...".
    return (text.Left(length - suffix.GetLength()) + suffix).Left(length);
}

} // namespace kavina::CsText
