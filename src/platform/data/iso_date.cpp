/*
 * Converts between COleDateTime and the date texts of databases. Parsing takes pieces of fixed
 * shape off the front of the text and succeeds when nothing is left over.
 */
#include "platform/data/iso_date.h"

#include "platform/values/cp1250.h"

#include <algorithm>
#include <array>

namespace kavina {

namespace {

using Numbers = std::array<int, 3>;

/// Consumes a start that has the given shape, where "9" stands for a digit, into `numbers`.
bool Take(std::string_view& text, std::string_view shape, Numbers& numbers) {
    if (text.size() < shape.size())
        return false;
    // The numbers are gathered in a copy, so a failed match changes neither argument. TakeTime can
    // then try a shorter shape, and ParseIsoDate keeps its default day for a time alone.
    Numbers read{};
    int* number = read.data();
    for (std::size_t index = 0; index < shape.size(); ++index) {
        if (shape[index] == '9' ? !cp1250::IsDigit(text[index]) : text[index] != shape[index])
            return false;
        // A digit extends the current number and a separator moves to the next: "2024-03-05" gives
        // 2024, 3 and 5. Three numbers allow a shape at most two separators.
        if (shape[index] == '9')
            *number = *number * 10 + (text[index] - '0');
        else
            ++number;
    }
    numbers = read;
    text.remove_prefix(shape.size());
    return true;
}

bool TakeTime(std::string_view& text, Numbers& time) {
    // The longer shape goes first, because "99:99" also matches the start of "08:07:30" and would
    // leave ":30" behind.
    if (!Take(text, "99:99:99", time))
        return Take(text, "99:99", time);
    if (text.starts_with('.'))
        text.remove_prefix(std::min(text.find_first_not_of("0123456789", 1), text.size()));
    return true;
}

} // namespace

std::optional<COleDateTime> ParseIsoDate(std::string_view text) {
    Numbers day{1899, 12, 30};
    Numbers time{};
    const bool hasDay = Take(text, "9999-99-99", day);
    const bool timeFollows = hasDay && (text.starts_with(' ') || text.starts_with('T'));
    if (timeFollows)
        text.remove_prefix(1);
    // A blank or "T" after the day demands a time, so "2024-03-05 " is refused.
    if (((timeFollows || !hasDay) && !TakeTime(text, time)) || !text.empty())
        return std::nullopt;
    // Take checks digits but not ranges, so "2024-13-01" gets this far and is left to IsValid.
    const COleDateTime date(day[0], day[1], day[2], time[0], time[1], time[2]);
    return date.IsValid() ? std::optional(date) : std::nullopt;
}

std::optional<CString> FormatIsoDate(const COleDateTime& date) {
    const std::optional<DateTimeParts> parts = date.GetParts();
    if (!parts)
        return std::nullopt;
    const bool midnight = parts->hour == 0 && parts->minute == 0 && parts->second == 0;
    const CString text = date.Format(midnight ? "%Y-%m-%d" : "%Y-%m-%d %H:%M:%S");
    constexpr int kYearDigits = 4;
    // Fills a short year up to four digits: in "800-01-01" the first hyphen is at 3, so one zero
    // goes in front.
    return CString('0', kYearDigits - text.Find('-')) + text;
}

int AccessFullYear(int year) {
    constexpr int kCentury = 100;
    constexpr int kPivot = 30;
    return year < 0 || year >= kCentury ? year : year + (year < kPivot ? 2000 : 1900);
}

} // namespace kavina
