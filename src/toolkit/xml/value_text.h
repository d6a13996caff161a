#pragma once

#include "kavina/cstring.h"

/// The text forms of values in XML. None depends on a locale: the decimal separator is always a point.
namespace kavina {

class COleCurrency;
class COleDateTime;
class COleDateTimeSpan;

/// Exactly `decimals` digits after the point; six significant digits, as by "%g", when it is negative.
CString FormatXmlDouble(double value, int decimals);
/// The same without zeros at the end of the fraction, though one digit stays: "2.5", "100.0".
CString FormatXmlFloat(double value, int decimals);
CString FormatXmlCurrency(const COleCurrency& value);
CString FormatXmlDate(const COleDateTime& value);
CString FormatXmlTime(const COleDateTime& value);
/// "2024-03-01T08:30:00+01:00"; without the offset when `zone` is null.
CString FormatXmlDateTimeZone(const COleDateTime& value, const COleDateTimeSpan& zone);
CString FormatXmlBool(bool value);
/// version="1.0" encoding="UTF-8"
CString FormatXmlDeclaration(double version, const CString& encoding);

} // namespace kavina
