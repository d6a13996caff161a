/*
 * Turns evaluated values into the text of a Czech payment or invoice code. The constructor first
 * normalizes each value by its key's rule, so a value that breaks the rule becomes empty and later
 * counts as missing. The payload is then either a refusal message or a descriptor: the values that
 * belong to the type are collected as pairs, sorted, joined with '*' and closed by a CRC. A
 * payment with an invoice nests the whole invoice descriptor, escaped, as one value of the
 * payment.
 */
#include "objects/qr/czech_payload.h"

#include "objects/qr/qr_symbol.h"
#include "resources/string_ids.h"
#include "toolkit/dates.h"
#include "toolkit/numbers/decimal.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"
#include "toolkit/zip/crc32.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr int kLongestPaymentAmount = 10;

CString PlainText(const CString& text) {
    return CsText::RemoveChar(CsText::RemoveDiacritics(text), '*').Trimmed();
}

// A number that is too long is left out, not cut, because losing its last digits would state
// another amount. A zero survives only with keepZero.
CString AmountText(const CString& text, int decimals, int maxLength, bool keepZero) {
    CsDecimal amount;
    if (!amount.FromString(text) || !amount.Round(-decimals).IsValid() || (amount.IsZero() && !keepZero))
        return {};
    const CString written = amount.ToString(kInvariantLocale);
    return written.GetLength() <= maxLength ? written : CString();
}

// Needs value.definition to be set; NormalizeValues checks that before the call.
CString Normalized(const CsQrData& value, enQrType type) {
    const CString& text = value.data;
    const int length = value.definition->maxLength;
    const auto code = [&] { return PlainText(text).Upper().Left(length); };
    switch (value.definition->rule) {
    case QrValueRule::Text: return PlainText(text).Left(length);
    case QrValueRule::Digits: return QrDigits(text, length);
    case QrValueRule::Date: return QrDate(text);
    case QrValueRule::Amount:
        if (value.key == "AM")
            return AmountText(text, 2, type == enQrType::Invoice ? length : kLongestPaymentAmount, true);
        return AmountText(text, 2, length, false);
    case QrValueRule::Rate: return AmountText(text, 3, length, false);
    // Spaces go before the cut, so an account written in groups of four does not lose its end to
    // them.
    case QrValueRule::Account: return CsText::RemoveWhitespace(PlainText(text)).Left(length);
    // The text is cut first and then measured: with a length of 3, "czkx" becomes "CZK" and
    // passes, while "CZ" is too short and gives an empty value.
    case QrValueRule::Currency: return code().GetLength() == length ? code() : CString();
    // With a length of 1 only the first letter counts, so "e-mail" gives "E".
    case QrValueRule::Notification: return code() == "P" || code() == "E" ? code() : CString();
    }
    return {};
}

// The text passed in already ends with '*', and each pair adds its own, so the result ends with
// '*' too. The order in which pairs are collected does not matter, as they are sorted by key here.
CString Descriptor(CString text, std::vector<std::pair<CString, CString>> pairs) {
    std::ranges::sort(pairs, [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    for (const auto& [key, value] : pairs)
        text += key + ':' + value + '*';
    return CsQRCode::ModifyDataSafe(text);
}

CString WithCrc(const CString& text) {
    return text + FormatText("CRC32:%08X*", Crc32OfString(text, true));
}

CString Refusal(StringId message) {
    return CsQRCode::ModifyDataSafe(LoadResString(message));
}

} // namespace

CString QrDigits(const CString& text, int maxLength) {
    const CString digits = text.Trimmed().Left(maxLength);
    return CsText::IsDigitsOnly(digits) ? digits : CString();
}

// The fixed width makes these strings sort in date order, which DueDate in the Slovak payload
// relies on.
CString QrDate(const CString& text) {
    const COleDateTime date = GetDateOnly(COleDateTime::ParseDateTime(text));
    return IsNonZeroDate(date) ? date.Format("%Y%m%d") : CString();
}

QrPayloadBuilder::QrPayloadBuilder(enQrType type, CaQrData values)
    : m_type(type), m_values(std::move(values)) {
    NormalizeValues();
}

void QrPayloadBuilder::NormalizeValues() {
    for (const CsQrData& value : m_values) {
        // The key comes from the list itself, so SetData overwrites in place and the loop stays
        // valid.
        if (value.definition && !value.data.IsEmpty())
            m_values.SetData(value.key, Normalized(value, m_type));
    }
    // Joined only after both are normalized, so the account's length limit does not cut into the
    // BIC. The BIC is then cleared in any case and never becomes a field of its own.
    if (Has("ACC") && Has("BIC"))
        m_values.SetData("ACC", m_values.GetData("ACC") + '+' + m_values.GetData("BIC"));
    m_values.SetData("BIC", {});
}

bool QrPayloadBuilder::Has(const CString& key) const {
    return !m_values.GetData(key).IsEmpty();
}

std::optional<StringId> QrPayloadBuilder::GetRefusal() const {
    const bool canPay = Has("ACC");
    const bool canInvoice = Has("ID") && Has("DD") && Has("AM");
    switch (m_type) {
    case enQrType::Payment: return canPay ? std::nullopt : std::optional(StringId::QrPaymentIncomplete);
    case enQrType::Invoice: return canInvoice ? std::nullopt : std::optional(StringId::QrInvoiceIncomplete);
    case enQrType::PaymentWithInvoice:
        return canPay && canInvoice ? std::nullopt : std::optional(StringId::QrPaymentAndInvoiceIncomplete);
    default: return std::nullopt;
    }
}

CString QrPayloadBuilder::GetPayloadText() const {
    if (const std::optional<StringId> refusal = GetRefusal())
        return Refusal(*refusal);
    switch (m_type) {
    case enQrType::Payment: return WithCrc(BuildPaymentText({}));
    case enQrType::Invoice: return WithCrc(BuildInvoiceText());
    case enQrType::PaymentWithInvoice: return WithCrc(BuildPaymentWithInvoiceText());
    default: return {};
    }
}

// takesKey must reject values without a definition, since payloadKey is read through it. Both
// callers ask BelongsTo, which does.
QrPayloadBuilder::Pairs QrPayloadBuilder::PairsOf(auto takesKey) const {
    Pairs pairs;
    for (const CsQrData& value : m_values) {
        if (takesKey(value) && !value.data.IsEmpty()) {
            const bool isOwnSymbol = m_type == enQrType::Invoice && value.key == "X-VS";
            pairs.emplace_back(isOwnSymbol ? "VS" : value.definition->payloadKey, value.data);
        }
    }
    return pairs;
}

CString QrPayloadBuilder::BuildPaymentText(const CString& invoice) const {
    Pairs pairs = PairsOf([](const CsQrData& value) { return value.BelongsTo(enQrType::Payment); });
    if (!invoice.IsEmpty())
        pairs.emplace_back("X-INV", invoice);
    return Descriptor("SPD*1.0*", std::move(pairs));
}

CString QrPayloadBuilder::BuildInvoiceText() const {
    // Inside a payment, the invoice does not repeat what the payment holds.
    return Descriptor("SID*1.0*", PairsOf([&](const CsQrData& value) {
                          return value.BelongsTo(enQrType::Invoice) &&
                                 (m_type == enQrType::Invoice || !value.BelongsTo(enQrType::Payment));
                      }));
}

CString QrPayloadBuilder::BuildPaymentWithInvoiceText() const {
    // The closing '*' is dropped, so "SID*1.0*ID:5*" ends up as "SID%2A1.0%2AID:5" inside X-INV.
    // The nested invoice has no CRC of its own; the one added to the payment covers it.
    CString invoice = BuildInvoiceText().TrimmedRight("*");
    // A value must not spell the escaped separator, not even once another has been cut out of it.
    while (invoice.Replace("%2A", "") + invoice.Replace("%2a", "") > 0) {
    }
    // Has to follow the loop, which would otherwise delete these separators as well. The loop
    // repeats because cutting "%2A" out of "%2%2AA" leaves another "%2A".
    invoice.Replace("*", "%2A");
    return BuildPaymentText(invoice);
}

} // namespace kavina
