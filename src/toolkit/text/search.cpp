// The functions of CsText that deal with case and diacritics, and search by them.

#include "toolkit/text/text.h"

namespace kavina::CsText {
namespace {

/// The plain form of each accented letter stands at the same place.
constexpr std::string_view kPlainLetters =
    "AaAaAaAaAaCcCcCcDdDdEeEeEeEeIiIiLlLlLlNnNnOoOoOoOoRrRrSsSsSsTtTtUuUuUuUuYyZzZzZz";

const CString& AccentedLetters() {
    static const CString kLetters =
        u8"ÂâÁáÄäĂăĄąĆćČčÇçĎďĐđÉéËëĚěĘęÍíÎîĹĺĽľŁłŃńŇňÓóÖöÔôŐőŔŕŘřŚśŠšŞşŤťŢţÚúÜüŮůŰűÝýŹźŽžŻż";
    return kLetters;
}

char ToPlainLetter(char letter) {
    const int index = AccentedLetters().Find(letter);
    return index < 0 ? letter : kPlainLetters[index];
}

} // namespace

CString ToLower(const CString& text) {
    return text.Lower();
}

CString ToUpper(const CString& text) {
    return text.Upper();
}

CString RemoveDiacritics(const CString& text) {
    std::string plain = text.Bytes();
    std::ranges::transform(plain, plain.begin(), ToPlainLetter);
    return plain;
}

CString GetLetterVariants(char letter) {
    const char plain = ToPlainLetter(letter);
    CString variants(plain);
    for (int i = 0; i < AccentedLetters().GetLength(); ++i) {
        if (kPlainLetters[i] == plain)
            variants += AccentedLetters()[i];
    }
    return variants;
}

CString NormalizeForSearch(const CString& text, SearchOptions options) {
    const CString cased = options.ignoreCase ? text.Lower() : text;
    return options.ignoreDiacritics ? RemoveDiacritics(cased) : cased;
}

int FindEx(const CString& text, const CString& what, int start, SearchOptions options) {
    return NormalizeForSearch(text, options).Find(NormalizeForSearch(what, options), start);
}

int FindFirst(const CString& text, const CString& what, SearchOptions options) {
    return FindEx(text, what, 0, options);
}

int FindLast(const CString& text, const CString& what, SearchOptions options) {
    const std::size_t at =
        NormalizeForSearch(text, options).View().rfind(NormalizeForSearch(what, options).View());
    return what.IsEmpty() || at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int FindNoCase(const CString& text, const CString& what) {
    return FindFirst(text, what, {.ignoreCase = true});
}

int CountOf(const CString& text, const CString& what) {
    int count = 0;
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at + what.GetLength()))
        ++count;
    return count;
}

int CountOfEx(const CString& text, const CString& what, bool caseSensitive) {
    return caseSensitive ? CountOf(text, what) : CountOf(text.Lower(), what.Lower());
}

CString ReplaceNoCase(const CString& text, const CString& what, const CString& with) {
    const CString lowerText = text.Lower();
    const CString lowerWhat = what.Lower();
    CString result;
    int first = 0;
    for (int at = lowerText.Find(lowerWhat); at >= 0; at = lowerText.Find(lowerWhat, first)) {
        result += text.Mid(first, at - first) + with;
        first = at + what.GetLength();
    }
    return result + text.Mid(first);
}

bool StartsWith(const CString& text, const CString& prefix) {
    return text.StartsWith(prefix);
}

bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return text.Left(prefix.GetLength()).EqualsNoCase(prefix);
}

} // namespace kavina::CsText
