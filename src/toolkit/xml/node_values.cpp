/*
 * Reads and writes the text of a node as numbers, dates, currency and flags. The Get methods call
 * their TryGet counterparts through Required, which turns a missing node into an exception;
 * GetShort has no counterpart and reads directly. The TryGet methods rest on ReadTypedValue, which
 * finds the target, parses its text and returns a variant for Found to convert. The Set methods
 * format the value and leave the write to WriteValueText.
 */
#include "kavina/variant.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"
#include "toolkit/dates.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/dom/editing.h"
#include "toolkit/xml/dom/xpath.h"
#include "toolkit/xml/value_text.h"

namespace kavina::CsXml {

namespace {

using DateTimeZone = std::pair<COleDateTime, COleDateTimeSpan>;

// The text is read as a 64-bit number and then narrowed, so 40000 parses but is refused for a
// 16-bit type rather than wrapped.
template <typename Integer>
std::optional<COleVariant> ParseInteger(const CString& text) {
    if (const auto number = ParseInt64(text))
        if (const auto fitting = TryNarrow<Integer>(*number))
            return *fitting;
    return std::nullopt;
}

std::optional<COleVariant> ParseMoment(const CString& isoText) {
    COleDateTime moment;
    COleDateTimeSpan zone;
    return ParseIso8601(isoText, moment, zone) ? std::optional<COleVariant>(moment) : std::nullopt;
}

std::optional<COleVariant> ParseValue(enValueType type, const CString& text) {
    constexpr int kDateLength = 10;
    const CString trimmed = text.Trimmed();
    switch (type) {
    case enValueType::Float: return ParseDouble(text);
    case enValueType::Int: return ParseInteger<std::int32_t>(text);
    case enValueType::Short: return ParseInteger<std::int16_t>(text);
    // A zone may follow either; it is checked and not used.
    case enValueType::Date:
        // "2024-03-01+01:00" is split after ten characters and becomes
        // "2024-03-01T00:00:00+01:00", a complete ISO 8601 moment.
        return ParseMoment(trimmed.Left(kDateLength) + "T00:00:00" + trimmed.Mid(kDateLength));
    // 1899-12-30 is day zero of an OLE date, so "08:30:00" yields a value with only a time part.
    case enValueType::Time: return ParseMoment("1899-12-30T" + trimmed);
    case enValueType::String: break;
    }
    // Strings keep their surrounding blanks; the trimmed text serves dates and times only.
    return text;
}

[[noreturn]] void RefuseValue() {
    throw CsXmlException(enOperation::ReadTypedValue);
}

// The TryGet method returns false only for a missing node, so that is the one case refused here; a
// bad text has already thrown inside it.
template <typename Value>
Value Required(const CsXmlNode& node, bool (CsXmlNode::*tryGet)(const CString&, Value&) const,
               const CString& path) {
    Value value{};
    if (!(node.*tryGet)(path, value))
        RefuseValue();
    return value;
}

// A null variant means the node was missing and leaves the output alone. Value is deduced from
// both the conversion and the output, so the two must have exactly the same type.
template <typename Value>
bool Found(const COleVariant& read, std::optional<Value> (COleVariant::*convert)() const, Value& value) {
    if (read.IsNull())
        return false;
    std::optional<Value> converted = (read.*convert)();
    if (!converted)
        RefuseValue();
    value = std::move(*converted);
    return true;
}

} // namespace

COleVariant CsXmlNode::ReadTypedValue(enValueType type, const CString& path, bool quiet) const {
    const xmlNode* target = SelectTarget(Dom(enOperation::ReadTypedValue), path, enOperation::ReadTypedValue);
    if (!target && !quiet)
        RefuseValue();
    if (!target)
        return COleVariant::Null();
    const CString text = TextOf(target);
    const std::optional<COleVariant> value = ParseValue(type, text);
    // Unlike a missing node, a bad text is quoted in the message together with its path.
    if (!value)
        Fail(enOperation::ReadTypedValue, u8"Neplatná hodnota '" + text + "' (" + path + ").");
    return *value;
}

void CsXmlNode::WriteValueText(const CString& text, const CString& path) {
    constexpr enOperation kOperation = enOperation::WriteValueText;
    const DomNode& dom = Dom(kOperation);
    xmlNode* target = SelectTarget(dom, path, kOperation);
    if (!target)
        throw CsXmlException(kOperation);
    // The text is converted before SetNodeText is entered, so a conversion that throws leaves the
    // node as it was.
    SetNodeText(dom.Tree(), target, ToUtf8(text, kOperation), kOperation);
}

bool CsXmlNode::TryGetFloat(const CString& path, double& value) const {
    return Found(ReadTypedValue(enValueType::Float, path, true), &COleVariant::ToDouble, value);
}

bool CsXmlNode::TryGetInt(const CString& path, int& value) const {
    return Found(ReadTypedValue(enValueType::Int, path, true), &COleVariant::ToLong, value);
}

bool CsXmlNode::TryGetString(const CString& path, CString& value) const {
    return Found(ReadTypedValue(enValueType::String, path, true), &COleVariant::ToText, value);
}

bool CsXmlNode::TryGetDate(const CString& path, COleDateTime& value) const {
    return Found(ReadTypedValue(enValueType::Date, path, true), &COleVariant::ToDate, value);
}

bool CsXmlNode::TryGetTime(const CString& path, COleDateTime& value) const {
    return Found(ReadTypedValue(enValueType::Time, path, true), &COleVariant::ToDate, value);
}

// No enValueType covers a date together with its time, so the string is read first and parsed
// here.
bool CsXmlNode::TryGetDateTime(const CString& path, COleDateTime& value) const {
    CString text;
    if (!TryGetString(path, text))
        return false;
    const COleDateTime read = ParseIsoDateTimeText(text);
    if (!read.IsValid())
        RefuseValue();
    value = read;
    return true;
}

bool CsXmlNode::TryGetDateTimeZone(const CString& path, DateTimeZone& value) const {
    CString text;
    if (!TryGetString(path, text))
        return false;
    // Parsed into a local pair, because a refused text must leave the caller's value unchanged.
    DateTimeZone read;
    if (!ParseIso8601(text, read.first, read.second))
        RefuseValue();
    value = read;
    return true;
}

bool CsXmlNode::TryGetCurrency(const CString& path, COleCurrency& value) const {
    double amount = 0;
    if (!TryGetFloat(path, amount))
        return false;
    // The amount arrives as a double; one that gives no valid currency is refused before the
    // output is touched.
    const COleCurrency read = COleCurrency::FromDouble(amount);
    if (!read.IsValid())
        RefuseValue();
    value = read;
    return true;
}

bool CsXmlNode::TryGetBool(const CString& path, bool& value) const {
    CString text;
    if (!TryGetString(path, text))
        return false;
    // Any other text, such as "0" or "yes", is stored as false and does not fail; the return value
    // tells only whether the node was found.
    value = text == "1" || text.EqualsNoCase("true");
    return true;
}

double CsXmlNode::GetFloat(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetFloat, path);
}

int CsXmlNode::GetInt(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetInt, path);
}

short CsXmlNode::GetShort(const CString& path) const {
    // ParseValue has already limited the number to 16 bits, so the cast loses nothing. With quiet
    // off, a missing node throws before ToLong is called.
    return static_cast<short>(ReadTypedValue(enValueType::Short, path, false).ToLong().value());
}

CString CsXmlNode::GetString(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetString, path);
}

COleDateTime CsXmlNode::GetDate(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetDate, path);
}

COleDateTime CsXmlNode::GetDateTime(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetDateTime, path);
}

DateTimeZone CsXmlNode::GetDateTimeZone(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetDateTimeZone, path);
}

COleDateTime CsXmlNode::GetTime(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetTime, path);
}

COleCurrency CsXmlNode::GetCurrency(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetCurrency, path);
}

bool CsXmlNode::GetBool(const CString& path) const {
    return Required(*this, &CsXmlNode::TryGetBool, path);
}

void CsXmlNode::SetFloat(double value, const CString& path, int decimals) {
    // With two decimals, 2.5 is first formatted as "2.50" and then written as "2.5".
    WriteValueText(FormatXmlFloat(value, decimals), path);
}

void CsXmlNode::SetInt(int value, const CString& path) {
    WriteValueText(IntToText(value), path);
}

void CsXmlNode::SetString(const CString& value, const CString& path) {
    // Control characters are removed before the write, since XML 1.0 cannot hold most of them.
    WriteValueText(CsText::RemoveControlChars(value), path);
}

void CsXmlNode::SetDate(const COleDateTime& value, const CString& path) {
    WriteValueText(FormatXmlDate(value), path);
}

void CsXmlNode::SetDateTime(const COleDateTime& value, const CString& path) {
    // The text carries no offset; SetDateTimeZone is the method that adds one.
    WriteValueText(FormatIsoDateTime(value), path);
}

void CsXmlNode::SetDateTimeZone(const COleDateTime& value, const COleDateTimeSpan& zone,
                                const CString& path) {
    WriteValueText(FormatXmlDateTimeZone(value, zone), path);
}

void CsXmlNode::SetTime(const COleDateTime& value, const CString& path) {
    WriteValueText(FormatXmlTime(value), path);
}

void CsXmlNode::SetCurrency(const COleCurrency& value, const CString& path) {
    WriteValueText(FormatXmlCurrency(value), path);
}

void CsXmlNode::SetBool(bool value, const CString& path) {
    // Writes "true" or "false", and TryGetBool reads both back.
    WriteValueText(FormatXmlBool(value), path);
}

} // namespace kavina::CsXml
