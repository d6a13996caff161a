// The functions of text.h that build regular expressions.

#include "toolkit/text/text.h"

namespace kavina {
namespace {

CString EscapeWildcardPattern(const CString& pattern) {
    const CString special = R"(\^$.+(){}|)";
    CString escaped;
    for (const char byte : pattern.Lower())
        escaped += special.Contains(byte) ? '\\' + CString(byte) : CString(byte);
    escaped.Replace("[!", "[^");
    return escaped;
}

CString TranslateOutsideList(char byte) {
    switch (byte) {
    case '#': return "\\d";
    case '*': return ".*";
    case '?': return ".";
    case ']': return "\\]";
    default: return CString(byte);
    }
}

/// Translates the "-" at `at` inside a list, and moves `at` past the range's end when it uses that up.
/// Czech letters count as following "~" in their own order, and are spelled out.
CString TranslateRange(const CString& pattern, int& at) {
    static const CString kCzechLetters = u8"áäčďéěíĺľňóôřšťúůýž";
    const int first = kCzechLetters.Find(pattern[at - 1]);
    const int last = kCzechLetters.Find(pattern[at + 1]);
    const bool isLiteral = CString("\\!^[").Contains(pattern[at - 1]) || pattern[at + 1] == ']';
    if (isLiteral || (first < 0 && last < 0))
        return "-";
    if (last >= 0)
        ++at;
    const CString letters = (last < 0 ? kCzechLetters : kCzechLetters.Left(last + 1)).Mid(std::max(first, 0));
    return first < 0 ? "-~" + letters : letters;
}

} // namespace

CString CsText::MakeAccentInsensitivePattern(const CString& pattern) {
    CString result;
    int depth = 0;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char byte = pattern[i];
        if (byte == '[' || byte == ']')
            depth = std::max(depth + (byte == '[' ? 1 : -1), 0);
        if (depth > 0) {
            result += byte;
        } else if (byte == '\\' || pattern.Mid(i, 2).EqualsNoCase("ch")) {
            // An escape such as "\d" is no letter, and the Czech "ch" has no accented form.
            result += pattern.Mid(i++, 2);
        } else {
            const CString variants = GetLetterVariants(byte);
            result += variants.GetLength() > 1 ? '[' + variants + ']' : variants;
        }
    }
    return result;
}

CString WildcardToRegex(const CString& pattern, bool anchorStart, bool anchorEnd) {
    const CString escaped = EscapeWildcardPattern(pattern);
    CString regex = anchorStart ? "^" : "(.*)";
    bool inList = false;
    for (int i = 0; i < escaped.GetLength(); ++i) {
        const char byte = escaped[i];
        if (!inList)
            regex += TranslateOutsideList(byte);
        else if (byte == '-')
            regex += TranslateRange(escaped, i);
        else
            regex += byte == '[' ? CString("\\[") : CString(byte);
        inList = inList ? byte != ']' : byte == '[';
    }
    return regex + (anchorEnd ? "$" : "(.*)");
}

} // namespace kavina
