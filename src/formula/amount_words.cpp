/*
 * Spells the whole part of an amount in Czech by cutting it into millions, thousands and units,
 * each said as a number up to 999 with its group's ending. The hundredths are made separately, as
 * two digits.
 */
#include "formula/amount_words.h"

#include "platform/values/number_text.h"

#include <cmath>

namespace kavina {
namespace {

// Nine digits fill the three groups exactly, and the number still fits the cast to int.
constexpr double kLargestAmountInWords = 999'999'999;

struct DigitWords {
    const char8_t* unit;
    const char8_t* ten;
    const char8_t* teen;
    const char8_t* hundred;
};

// Indexed by the digit. The teens go by the last digit, so row 0 holds the word for 10.
constexpr DigitWords kDigitWords[] = {
    {u8"", u8"", u8"deset", u8""},
    {u8"jedna", u8"deset", u8"jedenáct", u8"sto"},
    {u8"dva", u8"dvacet", u8"dvanáct", u8"dvěstě"},
    {u8"tři", u8"třicet", u8"třináct", u8"třista"},
    {u8"čtyři", u8"čtyřicet", u8"čtrnáct", u8"čtyřista"},
    {u8"pět", u8"padesát", u8"patnáct", u8"pětset"},
    {u8"šest", u8"šedesát", u8"šestnáct", u8"šestset"},
    {u8"sedm", u8"sedmdesát", u8"sedmnáct", u8"sedmset"},
    {u8"osm", u8"osmdesát", u8"osmnáct", u8"osmset"},
    {u8"devět", u8"devadesát", u8"devatenáct", u8"devětset"},
};

/// A group of three digits, and how it is said for 1, for 2 to 4 and for more.
struct Group {
    int unit;
    const char8_t* one;
    const char8_t* few;
    const char8_t* many;
};

constexpr Group kGroups[] = {
    {1'000'000, u8"jedenmilión ", u8"milióny ", u8"miliónů "},
    {1'000, u8"jedentisíc ", u8"tisíce ", u8"tisíc "},
    {1, u8"jedna", u8"", u8""},
};

CString GroupInWords(int count, const Group& group) {
    if (count == 0)
        return {};
    if (count == 1)
        return group.one;

    const int tens = count / 10 % 10;
    const DigitWords& last = kDigitWords[count % 10];
    CString words = kDigitWords[count / 100].hundred;
    // 10 to 19 are one word: 215 gives "dvěstě" and "patnáct".
    if (tens == 1)
        words += last.teen;
    else if (count % 100 == 1 && group.unit > 1)
        words += "jeden";
    else
        words += CString(kDigitWords[tens].ten) + last.unit;
    // 0 and 1 have returned above, so `few` means 2 to 4 here.
    return words + (count <= 4 ? group.few : group.many);
}

} // namespace

CString AmountInWords(double amount) {
    const double crowns = std::abs(std::trunc(amount));
    // Written as a negation so that NaN, which fails every comparison, also gives an empty text.
    if (!(crowns <= kLargestAmountInWords))
        return {};
    CString words;
    // 1200 splits into 0, 1 and 200, giving nothing, "jedentisíc " and "dvěstě".
    for (const Group& group : kGroups)
        words += GroupInWords(static_cast<int>(crowns) / group.unit % 1000, group);
    // Every group was zero, as for 0.75.
    if (words.IsEmpty())
        words = "nula";
    // Group endings carry a space, which is left over when the lower groups are zero, as in 2000.
    return words.Left(1).Upper() + words.Mid(1).TrimmedRight();
}

CString AmountHundredthsText(double amount) {
    return std::isfinite(amount) ? FixedToText(std::abs(amount), 2).Right(2) : CString();
}

} // namespace kavina
