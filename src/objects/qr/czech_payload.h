#pragma once

#include "objects/qr/qr_data.h"
#include "resources/string_ids.h"

#include <optional>

namespace kavina {

/// Makes the Czech short payment descriptor ("SPD*1.0*") and invoice descriptor ("SID*1.0*") from
/// evaluated values. A value that breaks its key's rule is cut or left out.
class QrPayloadBuilder {
public:
    QrPayloadBuilder(enQrType type, CaQrData values);

    /// In ASCII, closed by its CRC. When a mandatory value is missing it is a message that says so; for a
    /// type that is not Czech it is empty.
    CString GetPayloadText() const;
    /// The message of that text when a mandatory value is missing.
    std::optional<StringId> GetRefusal() const;

private:
    using Pairs = std::vector<std::pair<CString, CString>>;

    void NormalizeValues();
    bool Has(const CString& key) const;
    Pairs PairsOf(auto takesKey) const;
    CString BuildPaymentText(const CString& invoice) const;
    CString BuildInvoiceText() const;
    CString BuildPaymentWithInvoiceText() const;

    enQrType m_type;
    CaQrData m_values;
};

// What the Slovak payload shares with these.

/// The first characters of the trimmed text; empty unless all are digits.
CString QrDigits(const CString& text, int maxLength);
/// Day, month and year as YYYYMMDD; empty when the text is no date.
CString QrDate(const CString& text);

} // namespace kavina
