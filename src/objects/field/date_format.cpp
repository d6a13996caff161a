#include "objects/field/date_format.h"

#include "resources/strings.h"
#include "toolkit/dates.h"

namespace kavina {
namespace {

/// The letters of a pattern; a capital pads to two digits, and any other character stands for itself.
///
///     d D  day        m M  month    y  year       Y  year of the century
///     h H  hour       N    minute   S  second     A  name of the day    B  name of the month
///     V    week, and the year that it belongs to: g in full, G of the century
///     W    week of the date's own year, 0 before the first
///     k    quarter    K    the word for a quarter
struct DateMask {
    const char8_t* caption;
    std::string_view pattern;
};

constexpr DateMask kMasks[] = {
    {u8"dd.mm.rr", "D.M.Y"},
    {u8"dd.mm.rrrr", "D.M.y"},
    {u8"d.m.rr", "d.m.Y"},
    {u8"d.m.rrrr", "d.m.y"},
    {u8"tt/rr", "V/G"},
    {u8"tt/rrrr", "V/g"},
    {u8"mm.rr", "M.Y"},
    {u8"mm.rrrr", "M.y"},
    {u8"den", "A"},
    {u8"tt", "W"},
    {u8"mm", "M"},
    {u8"mes", "B"},
    {u8"rrrr", "y"},
    {u8"q", "k.q"},
    {u8"kvartál", "k.K"},
    {u8"dd.mm.", "D.M."},
    {u8"d.m.", "d.m."},
    {u8"rrrr-mm-dd", "y-M-D"},
    {u8"dd", "D"},
    {u8"dd.mm.rrrr hh:mm:ss", "D.M.y H:N:S"},
    {u8"d.m.rrrr h:mm", "d.m.y h:N"},
    {u8"hh:mm:ss", "H:N:S"},
    {u8"hh:mm", "H:N"},
    {u8"mm/rrrr", "M/y"},
    {u8"ddmmrrrr", "DMy"},
    {u8"mm,rrrr", "M,y"},
    {u8"rrrr-tt", "g-V"},
    {u8"dd.mm.rrrr hh:mm", "D.M.y H:N"},
};
static_assert(std::size(kMasks) == kDateMaskCount);

constexpr int kFallbackMask = 3;

constexpr const char8_t* CzechMonthNames[] = {u8"Leden",  u8"Únor",   u8"Březen",   u8"Duben",
                                              u8"Květen", u8"Červen", u8"Červenec", u8"Srpen",
                                              u8"Září",   u8"Říjen",  u8"Listopad", u8"Prosinec"};

const DateMask& MaskAt(int index) {
    return kMasks[index >= 0 && index < kDateMaskCount ? index : kFallbackMask];
}

/// Nothing for a letter that does not stand for a number.
std::optional<int> NumberFor(char letter, const COleDateTime& date, const DateTimeParts& parts) {
    switch (letter) {
    case 'd':
    case 'D': return parts.day;
    case 'm':
    case 'M': return parts.month;
    case 'y':
    case 'Y': return parts.year;
    case 'h':
    case 'H': return parts.hour;
    case 'N': return parts.minute;
    case 'S': return parts.second;
    case 'k': return (parts.month - 1) / 3 + 1;
    case 'W': return GetWeekNumber(date);
    case 'V':
    case 'g':
    case 'G': {
        int week = 0;
        int year = 0;
        GetWeekAndYear(date, week, year);
        return letter == 'V' ? week : year;
    }
    default: return std::nullopt;
    }
}

void AppendNumber(std::string& text, int number, bool twoDigits) {
    if (twoDigits) {
        text += static_cast<char>('0' + number / 10 % 10);
        text += static_cast<char>('0' + number % 10);
    } else {
        text += std::to_string(number);
    }
}

} // namespace

CString GetDateMaskCaption(int mask) {
    return MaskAt(mask).caption;
}

CString FormatDate(const COleDateTime& date, int mask) {
    const auto parts = date.GetParts();
    if (!parts)
        return {};
    std::string text;
    for (const char letter : MaskAt(mask).pattern) {
        if (const auto number = NumberFor(letter, date, *parts))
            AppendNumber(text, *number, letter <= 'Z');
        else if (letter == 'A')
            text += GetCzechDayName(date).View();
        else if (letter == 'B')
            text += CString(CzechMonthNames[parts->month - 1]).View();
        else if (letter == 'K')
            text += LoadResString(StringId::Quarter).View();
        else
            text += letter;
    }
    return text;
}

} // namespace kavina
