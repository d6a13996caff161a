/*
 * Encodes digits as EAN modules or as the wide and narrow elements of the 2 of 5 family. Each path
 * first normalises the text to digits of the needed count, so that the tables can be indexed by
 * digit value without further checks. Check digits are written into the text before encoding,
 * which keeps the printed digits and the bars the same. For EAN that is a separate call, which
 * must come before the encoding.
 */
#include "objects/barcode/patterns.h"
#include "platform/values/cp1250.h"

namespace kavina {

namespace {

constexpr int kEan8Length = 8;

/// Number set A. Set C is its negative, and set B is set C backward.
constexpr std::string_view kEanSetA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                         "0110001", "0101111", "0111011", "0110111", "0001011"};
// Indexed by the first of 13 digits. That digit has no modules of its own and is expressed only by
// the sets of the next six.
constexpr std::string_view kSetsByFirstDigit[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                  "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
constexpr std::string_view kSetsOfShortAddOn[] = {"AA", "AB", "BA", "BB"};
constexpr std::string_view kSetsOfLongAddOn[] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                 "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
constexpr std::string_view kNormalGuard = "101";
constexpr std::string_view kCentreGuard = "01010";
constexpr std::string_view kAddOnGuard = "01011";
constexpr std::string_view kAddOnSeparator = "01";

// Indexed by digit; a 1 is a wide element, and each digit has two of them.
constexpr std::string_view kTwoOfFive[] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};

/// Pads the text to `count` characters, makes those digits, and returns their values.
std::vector<int> NormalizeDigits(int count, CString& text) {
    // Zeros go to the end. For a count of 5, "12A" becomes "12A00" and then "12000". Characters
    // past the count are left as they are and yield no values.
    text += CString('0', count - text.GetLength());
    std::vector<int> digits;
    for (int i = 0; i < count; ++i) {
        if (!cp1250::IsDigit(text[i]))
            text.SetAt(i, '0');
        digits.push_back(text[i] - '0');
    }
    return digits;
}

/// Of the first `count` digits, weighted 3 and 1 in turn.
char Mod10CheckDigit(const std::vector<int>& digits, int count, bool firstIsTripled) {
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum = (sum + digits[i] * ((i % 2 == 0) == firstIsTripled ? 3 : 1)) % 10;
    // The outer remainder turns a sum of 0 into the digit 0 instead of 10. For 859123412345 with
    // the first digit weighted 1, the sum is 29 + 3 * 18 = 83, kept as 3, and the check digit is
    // 7.
    return static_cast<char>('0' + (10 - sum) % 10);
}

// The added zero makes the length odd, so the check digit makes it even, as interleaving needs
// pairs. "1234" becomes "01234", its sum is 22, and the result is "012348". An empty text becomes
// "00".
void AppendMod10CheckDigit(CString& text) {
    if (text.GetLength() % 2 == 0)
        text.Insert(0, "0");
    const int count = text.GetLength();
    text += Mod10CheckDigit(NormalizeDigits(count, text), count, true);
}

/// One digit for each letter of `sets`.
void AppendEanDigits(BarSequence& modules, const int* digits, std::string_view sets,
                     std::string_view separator = {}) {
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // The separator stands only between digits, not before the first or after the last.
        if (i > 0)
            AppendFlags(modules, separator);
        const std::string_view setA = kEanSetA[digits[i]];
        // B reads the pattern backward, and both B and C invert it. Digit 0 is 0001101 in A,
        // 0100111 in B and 1110010 in C.
        for (std::size_t k = 0; k < setA.size(); ++k)
            modules.push_back((setA[sets[i] == 'B' ? setA.size() - 1 - k : k] == '1') == (sets[i] == 'A'));
    }
}

// The choice of sets carries the add-on's check value. "13" gives 13 % 4 = 1 and AB; "12345" gives
// 3 * 9 + 9 * 6 = 81, so 1 and BABAA. A count other than 2 must be 5, since five digits are read.
std::string_view AddOnSets(const int* digits, int count) {
    if (count == 2)
        return kSetsOfShortAddOn[(10 * digits[0] + digits[1]) % 4];
    return kSetsOfLongAddOn[(3 * (digits[0] + digits[2] + digits[4]) + 9 * (digits[1] + digits[3])) % 10];
}

// Needs an even number of digits, which Encode2of5 provides. The first digit of a pair sets the
// bars and the second the spaces: "12" gives 10 01 00 00 11.
BarSequence EncodeInterleaved(const std::vector<int>& digits) {
    BarSequence elements;
    AppendFlags(elements, "000");
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::string_view bars = kTwoOfFive[digits[i]];
        const std::string_view spaces = kTwoOfFive[digits[i + 1]];
        for (std::size_t k = 0; k < bars.size(); ++k)
            elements.insert(elements.end(), {bars[k] == '1', spaces[k] == '1'});
    }
    AppendFlags(elements, "100");
    return elements;
}

BarSequence EncodeDiscrete(std::string_view start, const std::vector<int>& digits, std::string_view stop) {
    BarSequence elements;
    AppendFlags(elements, start);
    for (const int digit : digits)
        AppendFlags(elements, kTwoOfFive[digit]);
    AppendFlags(elements, stop);
    return elements;
}

} // namespace

bool KontrolaEAN(int length, int addOn, CString& text) {
    if (length < 1 || addOn < 0)
        return false;
    // The last data digit has weight 3 in both lengths: with 12 digits the first then weighs 1,
    // with 7 it weighs 3. The add-on is normalised too but not included in the sum.
    const char check =
        Mod10CheckDigit(NormalizeDigits(length + addOn, text), length - 1, length == kEan8Length);
    // Compares with the padded text, so a missing check digit counts as 0. The return value tells
    // whether the digit was right before it is replaced.
    const bool wasRight = text[length - 1] == check;
    text.SetAt(length - 1, check);
    return wasRight;
}

BarSequence EncodeEan(int length, int addOn, CString text) {
    const std::vector<int> digits = NormalizeDigits(length + addOn, text);
    const bool isShort = length == kEan8Length;
    const int half = length / 2;
    // Skips the leading digit of an odd length: 13 - 12 = 1, but 8 - 8 = 0.
    const int* left = &digits[length - 2 * half];

    // The main part has 3 + 42 + 5 + 42 + 3 = 95 modules for 13 digits and 67 for 8, the numbers
    // by which EanPainter finds the guards and the add-on.
    BarSequence modules;
    AppendFlags(modules, kNormalGuard);
    AppendEanDigits(modules, left, isShort ? "AAAA" : kSetsByFirstDigit[digits[0]]);
    AppendFlags(modules, kCentreGuard);
    AppendEanDigits(modules, left + half, std::string(half, 'C'));
    AppendFlags(modules, kNormalGuard);
    if (addOn > 0) {
        AppendFlags(modules, kAddOnGuard);
        AppendEanDigits(modules, &digits[length], AddOnSets(&digits[length], addOn), kAddOnSeparator);
    }
    return modules;
}

BarSequence Encode2of5(TwoOfFive variant, CString& text) {
    // Comes before the digits are read so that the check digit is encoded with them.
    if (variant == TwoOfFive::InterleavedChecksum)
        AppendMod10CheckDigit(text);
    // An odd text gains a zero at its end, so "123" is encoded as "1230". The variant with a check
    // digit is already even here, and the others encode each digit on its own.
    const int padding = variant == TwoOfFive::Interleaved ? text.GetLength() % 2 : 0;
    const std::vector<int> digits = NormalizeDigits(text.GetLength() + padding, text);
    switch (variant) {
    case TwoOfFive::Industrial: return EncodeDiscrete("110", digits, "101");
    case TwoOfFive::Iata: return EncodeDiscrete("00", digits, "10");
    case TwoOfFive::Matrix: return EncodeDiscrete("", digits, "");
    case TwoOfFive::Interleaved:
    case TwoOfFive::InterleavedChecksum: return EncodeInterleaved(digits);
    }
    return {};
}

} // namespace kavina
