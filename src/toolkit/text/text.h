#pragma once

#include "kavina/cstring.h"
#include "kavina/list.h"

/// Functions on text in code page 1250. None keeps state or fails. An empty search text or separator
/// matches nothing, and a position of -1 means "not found".
namespace kavina::CsText {

inline constexpr const char* kWhitespace = "\a\b\t\n\v\f\r ";
inline constexpr const char* kDigits = "0123456789";
inline constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";

struct SplitOptions {
    bool dropEmpty = false;
    bool wholeSeparator = false; ///< The separators are one text, not a set of characters.
    bool trim = false;           ///< Done before the test for emptiness.
};

/// Empty parts are kept, so an empty text gives one empty part.
CsList<CString> Split(const CString& text, const CString& separators);
CsList<CString> SplitEx(const CString& text, const CString& separators, SplitOptions options);
CsList<CString> Tokenize(const CString& text, const CsList<CString>& separators);
/// Where several separators start at one place, the shortest counts. Overlapping ones give an empty part.
CsList<CString> SplitByList(const CString& text, const CsList<CString>& separators, SplitOptions options);
CsList<CString> SplitAt(const CString& text, CsList<int> positions, SplitOptions options = {});
/// A width below 1 gives the whole text.
CsList<CString> SplitFixed(const CString& text, int width);
CsList<CString> WrapLines(const CString& text, int width, bool atWords);

CString Join(const CsList<CString>& items, const CString& separator, bool keepEmpty = false);
CString JoinNumbers(const CsList<int>& numbers, const CString& separator);
CString Concat(const CString& first, const CString& second);
/// An empty text stays empty.
CString AddAffix(const CString& text, const CString& affix, bool append);
/// The separator is left out while the destination is empty.
void AppendWithSeparator(CString& destination, const CString& separator, const CString& item);
/// The first item replaces the destination and clears the flag.
void AppendWithSeparator(CString& destination, const CString& separator, const CString& item, bool& isFirst);
CString Repeat(const CString& text, int count);
CString Enclose(const CString& text, const CString& wrapper);
CsList<CString> EncloseAll(CsList<CString> items, const CString& wrapper);
/// At most `length` characters that end in the suffix, which even a short text gets.
CString Abbreviate(const CString& text, const CString& suffix, int length);

/// Keeps only the characters of the set, or with `remove` drops them.
CString FilterCharacters(const CString& text, const CString& set, bool remove);
CString KeepDigits(const CString& text);
CString KeepHexDigits(const CString& text);
CString KeepPrintable(const CString& text);
CString RemoveChar(CString text, char character);
/// Tabs and line breaks stay.
CString RemoveControlChars(const CString& text);
CString RemoveWhitespace(const CString& text);
CString ReplaceChars(const CString& text, const CString& set, const CString& replacement);
CString CollapseRepeats(const CString& text, const CString& set);
CString TrimLeftSet(const CString& text, const CString& set);
CString TrimRightSet(const CString& text, const CString& set);
CString TrimSet(const CString& text, const CString& set);
CString LeadingDigits(const CString& text);
CString TrailingDigits(const CString& text);

struct SearchOptions {
    bool ignoreCase = false;
    bool ignoreDiacritics = false;
};

CString ToLower(const CString& text);
CString ToUpper(const CString& text);
CString RemoveDiacritics(const CString& text);
/// The plain letter and then each of its accented forms, in the same case.
CString GetLetterVariants(char letter);
CString NormalizeForSearch(const CString& text, SearchOptions options);
int FindEx(const CString& text, const CString& what, int start, SearchOptions options);
int FindFirst(const CString& text, const CString& what, SearchOptions options = {});
int FindLast(const CString& text, const CString& what, SearchOptions options = {});
int FindNoCase(const CString& text, const CString& what);
/// Occurrences that do not overlap.
int CountOf(const CString& text, const CString& what);
int CountOfEx(const CString& text, const CString& what, bool caseSensitive);
CString ReplaceNoCase(const CString& text, const CString& what, const CString& with);
bool StartsWith(const CString& text, const CString& prefix);
bool StartsWithNoCase(const CString& text, const CString& prefix);

/// False for an empty text.
bool IsDigitsOnly(const CString& text);
bool IsHexDigitsOnly(const CString& text);
bool IsSingleChar(char character, const CString& text);
/// These check the shape only: white space round it is allowed, and a lone sign passes.
bool IsInteger(const CString& text);
bool IsNumber(const CString& text, bool dotDecimal);

/// Whether a line holds the tag of a void element, or an element with its end tag.
bool ContainsHtml(const CString& text);
CString HtmlToText(const CString& html, bool unescape);

/// A regular expression whose letters outside brackets also match their accented forms.
CString MakeAccentInsensitivePattern(const CString& pattern);

} // namespace kavina::CsText

namespace kavina {

/// A lower-case regular expression from a pattern with "?", "*", "#" (a digit), "[list]" and "[!list]".
CString WildcardToRegex(const CString& pattern, bool anchorStart, bool anchorEnd);

} // namespace kavina
