/*
 * Turns a text into the bars of Code 39, Codabar, Code 93 and Code 128. Each encoder fits the text
 * to its alphabet, turns the characters into row numbers, adds the start, stop and check
 * characters that it uses and appends the table rows. The text is changed in place, so that the
 * caller can show what the bars really hold. Code 39 and Codabar return one flag for each bar or
 * space, set when it is wide; Code 93 and Code 128 return one for each module, set when it is
 * dark.
 */
#include "objects/barcode/patterns.h"
#include "platform/values/cp1250.h"
#include "toolkit/text/text.h"

#include <algorithm>

namespace kavina {

namespace {

// A character's value is its place in its alphabet.
constexpr std::string_view kCode39Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
// The last four are the shifts, with the numbers 43 to 46. The table has one more row, 47, for the
// start and stop character.
constexpr std::string_view kCode93Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\1\2\3\4";
constexpr std::string_view kCodabarAlphabet = "0123456789-$:/.+";
constexpr std::string_view kCodabarEnds = "ABCD";
/// In the order of Code 93's shift characters, which a text holds as the bytes 1 to 4.
constexpr std::string_view kShifts = "$%/+";

// clang-format off
constexpr std::string_view kCode39[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010010100",
    "010101000", "010100010", "010001010", "000101010"};

constexpr std::string_view kCode93[] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141"};

constexpr std::string_view kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111"};

// Rows 16 to 19 are the ends A to D, after the 16 characters of the alphabet.
constexpr std::string_view kCodabar[] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100", "0110000", "1001000",
    "0001100", "0011000", "1000101", "1010001", "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};
// clang-format on

/// A run of characters that full ASCII writes as a shift and the letters from `letter` on.
struct ShiftedRange {
    char first;
    char last;
    char shift;
    char letter;
};

// Digits, capitals, the space, "-" and "." are in no range and stay single, as do control
// characters. "," comes 11 after "!" and so becomes "/L".
constexpr ShiftedRange kFullAscii[] = {
    {'!', ',', '/', 'A'}, {'/', '/', '/', 'O'}, {':', ':', '/', 'Z'},
    {';', '?', '%', 'F'}, {'@', '@', '%', 'V'}, {'`', '`', '%', 'W'},
    {'[', '_', '%', 'K'}, {'{', '~', '%', 'P'}, {'a', 'z', '+', 'A'},
};

/// Only Czech and Slovak letters; other accented ones cannot be encoded.
CString WithoutAccents(const CString& text) {
    static const CString kAccented = u8"ÁČĎÉĚÍĽŇÓŘŠŤÚŮÝŽ";
    CString plain;
    for (const char character : text) {
        const CString letter(character);
        // The look-up uses the capital, so the list needs no small letters; the letter itself
        // keeps its case.
        plain += kAccented.Contains(cp1250::ToUpper(character)) ? CsText::RemoveDiacritics(letter) : letter;
    }
    return plain;
}

CString FullAsciiOf(char character) {
    for (const ShiftedRange& range : kFullAscii) {
        if (character >= range.first && character <= range.last)
            return CString(range.shift) + static_cast<char>(range.letter + character - range.first);
    }
    return CString(character);
}

// Accents go first, because an accented small letter matches no range, while its plain form takes
// the "+" shift.
CString Code39FullAscii(const CString& text) {
    CString result;
    for (const char character : WithoutAccents(text))
        result += FullAsciiOf(character);
    return result;
}

// Unlike the Code 39 form, this keeps "$", "%", "/" and "+" single: the shifts have bytes of their
// own and cannot be mistaken for them. "!" becomes the byte 3 and "A".
CString Code93FullAscii(const CString& text) {
    CString result;
    for (const char character : text) {
        CString form =
            kShifts.find(character) == std::string_view::npos ? FullAsciiOf(character) : CString(character);
        if (form.GetLength() == 2)
            form.SetAt(0, static_cast<char>(kShifts.find(form[0]) + 1));
        result += form;
    }
    return result;
}

/// A character outside the alphabet becomes "0", which is the first of every alphabet.
std::vector<int> TextToCodes(CString& text, std::string_view alphabet) {
    std::vector<int> codes;
    for (int i = 0; i < text.GetLength(); ++i) {
        const std::size_t found = alphabet.find(text[i]);
        codes.push_back(found == std::string_view::npos ? 0 : static_cast<int>(found));
        text.SetAt(i, alphabet[codes.back()]);
    }
    return codes;
}

// Weights run from the right, from 1 up to the heaviest, and then start at 1 again. "AB" has the
// codes 10 and 11, so the first check is 11 + 2 * 10 = 31; the second counts that one too: 31 + 2
// * 11 + 3 * 10 = 83, which leaves 36.
int Code93Check(const std::vector<int>& codes, int heaviest) {
    constexpr int kModulus = 47;
    int sum = 0;
    for (int i = 0; i < std::ssize(codes); ++i)
        sum = (sum + codes.rbegin()[i] * (i % heaviest + 1)) % kModulus;
    return sum;
}

int CountLeadingDigits(const CString& text, int from) {
    int end = from;
    // There is no bound here: the loop counts on text[GetLength()] being readable and not a digit.
    while (cp1250::IsDigit(text[end]))
        ++end;
    return end - from;
}

/// Code set B, with set C for the pairs of a run of digits that is long enough to gain by it.
std::vector<int> Code128TextToCodes(CString& text) {
    enum : int { kCodeC = 99, kCodeB = 100, kModulus = 103, kStartB = 104, kStartC = 105, kStop = 106 };
    constexpr int kShortestRun = 4;

    std::vector<int> codes = {CountLeadingDigits(text, 0) >= kShortestRun ? kStartC : kStartB};
    // Set B is in force at the top of each round, except when the text opens in set C. "AB12345"
    // gives 104, 33, 34, 99, 12, 34, 100, 21, then the check 25 and 106; the odd last digit goes
    // out in set B.
    for (int i = 0; i < text.GetLength();) {
        if (int run = CountLeadingDigits(text, i); run >= kShortestRun) {
            if (i > 0)
                codes.push_back(kCodeC);
            for (; run >= 2; run -= 2, i += 2)
                codes.push_back(10 * (text[i] - '0') + text[i + 1] - '0');
            if (i < text.GetLength())
                codes.push_back(kCodeB);
        } else {
            if (text[i] < ' ' || text[i] > '~')
                text.SetAt(i, '0');
            codes.push_back(text[i++] - ' ');
        }
    }

    // The start code counts once and each later one by its place. An empty text skips the loop,
    // and its 104 is reduced to 1 only by the last modulo.
    std::size_t check = codes.front();
    for (std::size_t i = 1; i < codes.size(); ++i)
        check = (check + codes[i] * i) % kModulus;
    codes.insert(codes.end(), {static_cast<int>(check % kModulus), kStop});
    return codes;
}

// "A12-B" gives 16, 1, 2, 10, 17. A missing end is encoded as A, but the text does not show it:
// "12" gives 16, 1, 2, 16 and stays "12". Only capitals count as ends.
std::vector<int> CodabarTextToCodes(CString& text) {
    const auto letterAmong = [](const CString& end) {
        return kCodabarEnds.find(end[0]) == std::string_view::npos ? CString() : end;
    };
    const auto codeOf = [](const CString& letter) {
        return static_cast<int>(kCodabarAlphabet.size()) +
               (letter.IsEmpty() ? 0 : letter[0] - kCodabarEnds.front());
    };
    const CString start = letterAmong(text.Left(1));
    const CString stop = letterAmong(text.Right(1));
    // The one letter is both ends at once, and without this the length passed to Mid would be -1.
    if (text.GetLength() == 1 && !start.IsEmpty())
        return {codeOf(start)};

    CString data = text.Mid(start.GetLength(), text.GetLength() - start.GetLength() - stop.GetLength());
    std::vector<int> codes = TextToCodes(data, kCodabarAlphabet);
    codes.insert(codes.begin(), codeOf(start));
    codes.push_back(codeOf(stop));
    text = start + data + stop;
    return codes;
}

} // namespace

// Full ASCII comes first: it turns "*" into the pair "/J", which the asterisk steps below leave
// alone, and small letters into pairs before Upper folds them. In the plain set "*AB*" becomes
// "AB" and "A*B" becomes "A0B".
BarSequence EncodeCode39(CharacterSet set, CString& text) {
    if (set == CharacterSet::FullAscii)
        text = Code39FullAscii(text);
    // "*" starts and stops the symbol, so one among the data would end the scan.
    if (text.GetLength() >= 2 && text.StartsWith("*") && text.EndsWith("*"))
        text = text.Mid(1, text.GetLength() - 2);
    text = WithoutAccents(text).Upper();
    // The alphabet holds "*" for the look-up of the start character, so TextToCodes would let it
    // through.
    text.Replace('*', '0');

    const std::string_view startStop = kCode39[kCode39Alphabet.find('*')];
    BarSequence elements;
    AppendFlags(elements, startStop);
    for (const int code : TextToCodes(text, kCode39Alphabet))
        AppendFlags(elements, kCode39[code]);
    AppendFlags(elements, startStop);
    return elements;
}

BarSequence EncodeCodabar(CString& text, int& width) {
    constexpr int kWideExtra = 2;
    const std::vector<int> codes = CodabarTextToCodes(text);
    BarSequence elements;
    for (const int code : codes)
        AppendFlags(elements, kCodabar[code]);
    const auto gaps = std::ssize(codes) - 1;
    // A wide element counts three modules, a narrow one counts one, and so does each gap between
    // characters, which the elements leave out. "12" has 28 elements, 10 of them wide, and 3 gaps:
    // 28 + 20 + 3 = 51.
    width = static_cast<int>(std::ssize(elements) + kWideExtra * std::ranges::count(elements, true) + gaps);
    return elements;
}

BarSequence EncodeCode93(CharacterSet set, CString& text) {
    constexpr int kHeaviestOfC = 20;
    constexpr int kHeaviestOfK = 15;
    text = WithoutAccents(set == CharacterSet::FullAscii ? Code93FullAscii(text) : text).Upper();
    std::vector<int> codes = TextToCodes(text, kCode93Alphabet);
    // This check must be in the list before the next one is worked out, because the next covers
    // it.
    codes.push_back(Code93Check(codes, kHeaviestOfC));
    codes.push_back(Code93Check(codes, kHeaviestOfK));

    const std::string_view startStop = kCode93[kCode93Alphabet.size()];
    BarSequence modules;
    AppendWidths(modules, startStop);
    for (const int code : codes)
        AppendWidths(modules, kCode93[code]);
    AppendWidths(modules, startStop);
    return modules;
}

BarSequence EncodeCode128(CString& text) {
    text = WithoutAccents(text);
    BarSequence modules;
    for (const int code : Code128TextToCodes(text))
        AppendWidths(modules, kCode128[code]);
    return modules;
}

} // namespace kavina
