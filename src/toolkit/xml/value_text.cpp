/*
 * Formats numbers, currency, dates, flags and the XML declaration as text. FormatXmlDouble does
 * the number work that FormatXmlFloat then trims and FormatXmlDeclaration reuses.
 */
#include "toolkit/xml/value_text.h"

#include "kavina/currency.h"
#include "platform/values/locale.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"
#include "toolkit/dates.h"

namespace kavina {

CString FormatXmlDouble(double value, int decimals) {
    constexpr int kGeneralDigits = 6;
    return decimals < 0 ? GeneralToText(value, kGeneralDigits) : FixedToText(value, decimals);
}

CString FormatXmlFloat(double value, int decimals) {
    CString text = FormatXmlDouble(value, decimals);
    // Zeros may go only from a plain fraction: trimming "100" would give "1", and "1.5e+10" would
    // become "1.5e+1".
    if (!text.Contains('.') || text.Contains('e'))
        return text;
    text = text.TrimmedRight("0");
    // By now "100.00" has become "100." and gets one zero back.
    return text.EndsWith(".") ? text + '0' : text;
}

CString FormatXmlCurrency(const COleCurrency& value) {
    CString text = value.Format();
    // Format uses the decimal separator of the user's locale, which must not reach the XML.
    text.Replace(kUserLocale.decimalPoint, '.');
    return text;
}

CString FormatXmlDate(const COleDateTime& value) {
    return FormatDateTime(value, "yyyy-MM-dd");
}

CString FormatXmlTime(const COleDateTime& value) {
    return FormatDateTime(value, "hh:mm:ss");
}

CString FormatXmlDateTimeZone(const COleDateTime& value, const COleDateTimeSpan& zone) {
    const CString text = FormatIsoDateTime(value);
    // The offset is cut to whole minutes; any seconds in the span are dropped.
    return zone.IsValid() ? text + FormatUtcOffset(TruncateToInt(zone.GetTotalMinutes())) : text;
}

CString FormatXmlBool(bool value) {
    return value ? "true" : "false";
}

CString FormatXmlDeclaration(double version, const CString& encoding) {
    return "version=\"" + FormatXmlDouble(version, 1) + "\" encoding=\"" + encoding + '"';
}

} // namespace kavina
