#pragma once

#include "resources/strings.h"
#include "toolkit/xml/attributes.h"

#include <vector>

namespace kavina {

class CArchive;
class CsBaseXML;

/// The numbers are stored in layouts.
enum class enQrType { Text = 0, Payment = 1, Invoice = 2, PaymentWithInvoice = 3, PayBySquare = 4 };

/// Which Czech payloads take a key.
enum class QrKeyKind { Payment = 1, Invoice = 2, Both = 3 };

/// What is done to a value on its way into a payload.
enum class QrValueRule { Text, Digits, Date, Amount, Rate, Account, Currency, Notification };

/// A key of the Czech short payment and invoice descriptors.
struct CsQrKey {
    const char* key;
    QrKeyKind kind;
    StringId label;
    QrValueRule rule;
    int maxLength = 0;
    const char* payloadKey = key; ///< Both payloads have a message and a URL of their own.
};

struct CsQrData {
    CString key;
    CString data;
    const CsQrKey* definition = nullptr; ///< Null for a key of PAY by square.

    /// Whether the designer offers it for a code of that type.
    bool BelongsTo(enQrType type) const;
    friend bool operator==(const CsQrData&, const CsQrData&) = default;
};

/// The values of a payment code by key. It always holds the Czech keys, in the designer's order; a key of
/// PAY by square joins them when it is set. Keys are compared exactly, and an unknown one is ignored.
class CaQrData {
public:
    CaQrData();

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }
    const CsQrData* Find(const CString& key) const;
    CString GetData(const CString& key) const;
    void SetData(const CString& key, const CString& data);
    /// These keys are those of items, which the values refer to.
    void RenameReferences(const CString& itemKey, const CString& newItemKey);

    void Serialize(CArchive& archive);
    void XmlExchange(CsBaseXML& xml, const XmlElement& parent);

    friend bool operator==(const CaQrData&, const CaQrData&) = default;

private:
    std::vector<CsQrData> m_values;
};

} // namespace kavina
