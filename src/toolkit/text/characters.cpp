// The functions of CsText that filter, trim and check characters.

#include "platform/values/cp1250.h"
#include "platform/values/locale.h"
#include "toolkit/text/text.h"

namespace kavina::CsText {
namespace {

CString KeepIf(const CString& text, const auto& keeps) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), keeps);
    return kept;
}

// Empty text passes, so callers that need a character test for that themselves.
bool ConsistsOf(const CString& text, std::string_view set) {
    return text.View().find_first_not_of(set) == std::string_view::npos;
}

// Reads the first character, so the text must not be empty. Only one sign goes: "+-5" leaves "-5",
// which then fails the digit check.
CString WithoutSign(const CString& text) {
    return text.Mid(text[0] == '+' || text[0] == '-' ? 1 : 0);
}

} // namespace

CString FilterCharacters(const CString& text, const CString& set, bool remove) {
    // With `remove` false a byte stays when the set has it, with true when the set lacks it.
    return KeepIf(text, [&](char byte) { return set.Contains(byte) != remove; });
}

CString KeepDigits(const CString& text) {
    return KeepIf(text, cp1250::IsDigit);
}

CString KeepHexDigits(const CString& text) {
    return FilterCharacters(text, kHexDigits, false);
}

CString KeepPrintable(const CString& text) {
    return KeepIf(text, [](char byte) {
        const char16_t character = cp1250::ToUnicode(byte);
        // Unicode has only control codes from U+0080 to U+009F, so a byte that maps there has
        // nothing to print.
        const bool isUndefined = character >= 0x80 && character < 0xA0;
        return !cp1250::IsControl(byte) && !isUndefined;
    });
}

CString RemoveChar(CString text, char character) {
    text.Remove(character);
    return text;
}

CString RemoveControlChars(const CString& text) {
    return KeepIf(text, [](char byte) {
        return !cp1250::IsControl(byte) || byte == '\t' || byte == '\n' || byte == '\r';
    });
}

CString RemoveWhitespace(const CString& text) {
    return FilterCharacters(text, kWhitespace, true);
}

CString ReplaceChars(const CString& text, const CString& set, const CString& replacement) {
    CString result;
    // The result is never scanned again, so a replacement may itself contain characters of the
    // set. An empty one deletes them.
    for (const char byte : text) {
        if (set.Contains(byte))
            result += replacement;
        else
            result += byte;
    }
    return result;
}

CString CollapseRepeats(const CString& text, const CString& set) {
    std::string result;
    // Only runs of the same character shrink: with "-" in the set, "a--bb" becomes "a-bb". Two
    // different characters of the set side by side both stay.
    std::ranges::unique_copy(text, std::back_inserter(result),
                             [&](char a, char b) { return a == b && set.Contains(a); });
    return result;
}

CString TrimLeftSet(const CString& text, const CString& set) {
    return text.TrimmedLeft(set.View());
}

CString TrimRightSet(const CString& text, const CString& set) {
    return text.TrimmedRight(set.View());
}

CString TrimSet(const CString& text, const CString& set) {
    return text.Trimmed(set.View());
}

CString LeadingDigits(const CString& text) {
    // When every character is a digit, the search gives npos and substr returns the whole text.
    return CString(text.View().substr(0, text.View().find_first_not_of(kDigits)));
}

CString TrailingDigits(const CString& text) {
    // The length without the digits at the end is the index where they begin: "AB12" trims to 2
    // characters, and Mid(2) gives "12".
    return text.Mid(text.TrimmedRight(kDigits).GetLength());
}

bool IsDigitsOnly(const CString& text) {
    return !text.IsEmpty() && ConsistsOf(text, kDigits);
}

bool IsHexDigitsOnly(const CString& text) {
    return !text.IsEmpty() && ConsistsOf(text, kHexDigits);
}

bool IsSingleChar(char character, const CString& text) {
    return text == CString(character);
}

bool IsInteger(const CString& text) {
    const CString number = text.Trimmed(kWhitespace);
    return !number.IsEmpty() && ConsistsOf(WithoutSign(number), kDigits);
}

bool IsNumber(const CString& text, bool dotDecimal) {
    // "1.5e-3" splits into "1.5" and "-3". A second exponent, or nothing on one side of the
    // letter, fails.
    const CsList<CString> parts = Split(text.Trimmed(kWhitespace), "eE");
    if (parts.GetSize() > 2 || std::ranges::any_of(parts, &CString::IsEmpty))
        return false;
    // The exponent may have a sign but no decimal point.
    if (parts.GetSize() == 2 && !ConsistsOf(WithoutSign(parts[1]), kDigits))
        return false;
    CString digits = WithoutSign(parts[0]);
    // Remove both deletes the decimal points and counts them, so it has to run before the digit
    // check, which && ensures: "1.5" counts 1 and leaves "15", while "1.2.3" counts 2 and fails.
    return digits.Remove(dotDecimal ? '.' : kUserLocale.decimalPoint) <= 1 && ConsistsOf(digits, kDigits);
}

} // namespace kavina::CsText
