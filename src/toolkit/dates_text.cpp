// The half of dates.h that writes and reads texts.

#include "platform/values/cp1250.h"
#include "platform/values/number_text.h"
#include "platform/values/status.h"
#include "toolkit/dates.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <Poco/DateTime.h>
#include <Poco/DateTimeParser.h>
#include <Poco/Exception.h>

namespace kavina {
namespace {

constexpr const char* kIsoPattern = "yyyy-MM-ddThh:mm:ss";

/// Whether the text starts like `shape`, in which "0" stands for any digit.
bool StartsWithShape(const CString& text, std::string_view shape) {
    return std::ranges::equal(text.View().substr(0, shape.size()), shape, [](char byte, char wanted) {
        return wanted == '0' ? cp1250::IsDigit(byte) : byte == wanted;
    });
}

} // namespace

CString FormatUtcOffset(int minutes) {
    return FormatText("%c%.2d:%.2d", minutes < 0 ? '-' : '+', std::abs(minutes / 60), std::abs(minutes % 60));
}

bool ParseUtcOffset(const CString& text, COleDateTimeSpan& offset) {
    constexpr std::string_view kShape = "00:00";
    offset = {};
    if (text.EqualsNoCase("Z"))
        return true;
    const CString time = text.Mid(1);
    const bool hasShape = (text[0] == '+' || text[0] == '-') && time.View().size() == kShape.size() &&
                          StartsWithShape(time, kShape);
    const COleDateTime parsed = hasShape ? COleDateTime::ParseDateTime(time) : MakeInvalidDate();
    offset = text[0] == '-' ? COleDateTime() - parsed : parsed - COleDateTime();
    return offset.IsValid();
}

CString FormatDateTime(const COleDateTime& date, const CString& pattern) {
    const DateTimeParts parts = date.GetParts().value_or(DateTimeParts{-1, -1, -1, -1, -1, -1});
    const auto number = [](int value) { return FormatText("%02d", value); };
    CString text = pattern;
    text.Replace("yyyy", number(parts.year));
    text.Replace("yy", number(parts.year).Right(2));
    text.Replace("MM", number(parts.month));
    text.Replace("dd", number(parts.day));
    text.Replace("hh", number(parts.hour));
    text.Replace("mm", number(parts.minute));
    text.Replace("ss", number(parts.second));
    return text;
}

CString FormatIsoDateTime(const COleDateTime& date) {
    return FormatDateTime(date, kIsoPattern);
}

COleDateTime ParseDateTimePattern(const CString& text, const CString& pattern, bool partial) {
    const CString tokens = pattern.Lower();
    // A part that is missing reads as -1, which no date or time accepts.
    const auto read = [&](const char* token, int length = 2) {
        const int at = tokens.Find(token);
        return at < 0 || at + length > text.GetLength() ? -1 : LeadingInt(text.Mid(at, length));
    };
    const COleDateTime date(read("yyyy", 4), read("mm-"), read("dd"));
    const DateTimeParts zero = *COleDateTime().GetParts();
    const COleDateTime time(zero.year, zero.month, zero.day, read("hh"), read("mm:"), read("ss"));
    if (date.IsValid() && time.IsValid())
        return date + (time - COleDateTime());
    if (tokens.Contains('t') && !partial)
        return MakeInvalidDate();
    return date.IsValid() ? date : time;
}

COleDateTime ParseIsoDateTimeText(const CString& text) {
    return ParseDateTimePattern(text, kIsoPattern);
}

bool ParseIso8601(const CString& text, COleDateTime& date, COleDateTimeSpan& zone) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    constexpr int kMaxFractionDigits = 9;
    zone = ZeroWithStatus<COleDateTimeSpan>(ValueStatus::Invalid);
    date = StartsWithShape(text, kShape) ? ParseIsoDateTimeText(text) : MakeInvalidDate();
    if (!date.IsValid())
        return false;

    CString rest = text.Mid(kShape.size());
    if (StartsWithShape(rest, ".0"))
        rest.Delete(0, 1 + std::min(CsText::LeadingDigits(rest.Mid(1)).GetLength(), kMaxFractionDigits));
    if (rest.IsEmpty())
        zone.SetStatus(ValueStatus::Null);
    else if (!ParseUtcOffset(rest, zone))
        date.SetStatus(ValueStatus::Invalid);
    return date.IsValid();
}

COleDateTime ParseDateTimeWithFormat(const CString& text, const CString& format, int* zoneSeconds) {
    Poco::DateTime parsed;
    int zone = 0;
    try {
        if (!Poco::DateTimeParser::tryParse(format.Bytes(), text.Bytes(), parsed, zone))
            return MakeInvalidDate();
    } catch (const Poco::Exception&) {
        return MakeInvalidDate();
    }
    if (zoneSeconds)
        *zoneSeconds = zone;
    return {parsed.year(), parsed.month(), parsed.day(), parsed.hour(), parsed.minute(), parsed.second()};
}

} // namespace kavina
