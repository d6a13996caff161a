/*
 * Holds the named values of a payment code and the table that says how each Czech key is treated.
 * A value list starts with an empty entry for every Czech key, each pointing to its table row; PAY
 * by square values have no row and are added when first set. Reading from an archive or XML goes
 * through the same setter as other code, so stored keys are matched by name and unknown ones are
 * dropped.
 */
#include "objects/qr/qr_data.h"

#include "formula/field_reference.h"
#include "platform/storage/archive.h"
#include "resources/string_ids.h"
#include "toolkit/archive_version.h"
#include "toolkit/xml/base_xml.h"

#include <algorithm>

namespace kavina {

namespace {

using enum QrKeyKind;
using enum QrValueRule;

// Each row gives the key, the kind of code, the caption, the rule and the longest length; a last
// string gives the key to write where it differs, so MSG_F and MSG_P are both written as MSG.
// Dates need no length because their rule ignores it. The keys are also what is stored, so after a
// rename, values saved under the old key are dropped on loading. The row order does not reach the
// payload, which is sorted.
constexpr CsQrKey kCzechKeys[] = {
    {"ID", Invoice, StringId::QrKeyInvoiceId, Text, 40},
    {"DD", Invoice, StringId::QrKeyIssueDate, Date},
    {"DT", Both, StringId::QrKeyDueDate, Date},
    {"DUZP", Invoice, StringId::QrKeySupplyDate, Date},
    {"DPPD", Invoice, StringId::QrKeyTaxDate, Date},
    {"TP", Invoice, StringId::QrKeySupplyType, Digits, 1},
    {"TD", Invoice, StringId::QrKeyDocumentType, Digits, 1},
    {"SA", Invoice, StringId::QrKeyAdvances, Digits, 1},
    {"TB0", Invoice, StringId::QrKeyTaxBase0, Amount, 18},
    {"T0", Invoice, StringId::QrKeyTax0, Amount, 18},
    {"TB1", Invoice, StringId::QrKeyTaxBase1, Amount, 18},
    {"T1", Invoice, StringId::QrKeyTax1, Amount, 18},
    {"TB2", Invoice, StringId::QrKeyTaxBase2, Amount, 18},
    {"T2", Invoice, StringId::QrKeyTax2, Amount, 18},
    {"NTB", Invoice, StringId::QrKeyExemptAmount, Amount, 18},
    {"AM", Both, StringId::QrKeyAmount, Amount, 18},
    {"CC", Both, StringId::QrKeyCurrency, Currency, 3},
    {"FX", Invoice, StringId::QrKeyExchangeRate, Rate, 18},
    {"FXA", Invoice, StringId::QrKeyExchangeUnits, Digits, 5},
    {"VII", Invoice, StringId::QrKeyIssuerVatId, Text, 18},
    {"INI", Invoice, StringId::QrKeyIssuerId, Text, 15},
    {"VIR", Invoice, StringId::QrKeyRecipientVatId, Text, 18},
    {"INR", Invoice, StringId::QrKeyRecipientId, Text, 15},
    {"MSG_F", Invoice, StringId::QrKeyInvoiceMessage, Text, 40, "MSG"},
    {"ON", Invoice, StringId::QrKeyOrderNumber, Text, 20},
    {"ACC", Both, StringId::QrKeyIban, Account, 34},
    {"BIC", Both, StringId::QrKeyBic, Text, 11},
    {"RF", Payment, StringId::QrKeyPayeeReference, Digits, 16},
    {"RN", Payment, StringId::QrKeyPayeeName, Text, 35},
    {"X-VS", Both, StringId::QrKeyVariableSymbol, Digits, 10},
    {"X-SS", Payment, StringId::QrKeySpecificSymbol, Digits, 10},
    {"X-KS", Payment, StringId::QrKeyConstantSymbol, Digits, 4},
    {"MSG_P", Payment, StringId::QrKeyPaymentMessage, Text, 60, "MSG"},
    {"PT", Payment, StringId::QrKeyPaymentType, Text, 3},
    {"NT", Payment, StringId::QrKeyNotificationType, Notification, 1},
    {"NTA", Payment, StringId::QrKeyNotificationAddress, Text, 320},
    {"X-PER", Payment, StringId::QrKeyRetryDays, Digits, 2},
    {"X-ID", Payment, StringId::QrKeyPayerReference, Text, 20},
    {"X-URL_P", Payment, StringId::QrKeyPaymentUrl, Text, 140, "X-URL"},
    {"X-SW", Invoice, StringId::QrKeySoftware, Text, 30},
    {"X-URL_F", Invoice, StringId::QrKeyInvoiceUrl, Text, 70, "X-URL"},
};

// The only keys without a table row that SetData accepts. Their missing definition is how CoQRcode
// recognizes them.
constexpr std::string_view kPayBySquareKeys[] = {"PBS_CISLFAK", "PBS_CASTKA", "PBS_MENA", "PBS_DATSPLAT",
                                                 "PBS_VS",      "PBS_KS",     "PBS_SS",   "PBS_ORGREFINF",
                                                 "PBS_POZN",    "PBS_IBAN",   "PBS_BIC",  "PBS_BENFNAME"};

} // namespace

// CC, of kind Both, belongs to all three types, while X-KS belongs to a payment with or without an
// invoice, but not to an invoice alone. A value without a definition belongs to none of them.
bool CsQrData::BelongsTo(enQrType type) const {
    switch (type) {
    case enQrType::Payment: return definition && definition->kind != Invoice;
    case enQrType::Invoice: return definition && definition->kind != Payment;
    case enQrType::PaymentWithInvoice: return definition != nullptr;
    default: return false;
    }
}

CaQrData::CaQrData() {
    m_values.reserve(std::size(kCzechKeys));
    // The entries keep pointers into the static table, so a copy of the list can use them as well.
    for (const CsQrKey& key : kCzechKeys)
        m_values.push_back({key.key, {}, &key});
}

// The pointer is good until SetData adds an entry, which may move the elements.
const CsQrData* CaQrData::Find(const CString& key) const {
    const auto found = std::ranges::find(m_values, key, &CsQrData::key);
    return found == m_values.end() ? nullptr : &*found;
}

// A missing key and an empty value look the same to the caller.
CString CaQrData::GetData(const CString& key) const {
    const CsQrData* value = Find(key);
    return value ? value->data : CString();
}

// A key in the list is overwritten in place, a PAY by square key is added on first use, and any
// other is ignored. Only adding can move elements, so a loop over the list may set keys it took
// from that list.
void CaQrData::SetData(const CString& key, const CString& data) {
    if (const auto found = std::ranges::find(m_values, key, &CsQrData::key); found != m_values.end())
        found->data = data;
    else if (std::ranges::count(kPayBySquareKeys, key.View()) > 0)
        m_values.push_back({key, data});
}

void CaQrData::RenameReferences(const CString& itemKey, const CString& newItemKey) {
    // The namespace is spelled out because the member of the same name hides the free function.
    for (CsQrData& value : m_values)
        value.data = kavina::RenameReferences(value.data, itemKey, newItemKey);
}

void CaQrData::Serialize(CArchive& archive) {
    constexpr int kVersion = 1;
    ExchangeVersion(archive, kVersion, kVersion);
    if (archive.IsStoring()) {
        // Empty values are written too, so the count is the length of the whole list.
        archive.WriteDword(m_values.size());
        for (const CsQrData& value : m_values) {
            archive.WriteString(value.key);
            archive.WriteString(value.data);
        }
        return;
    }
    // Loading merges: a key that the archive lacks keeps its present data, and an unknown key is
    // still read, so that the next pair starts at the right place.
    for (std::size_t count = archive.ReadDwordCount(); count > 0; --count) {
        // Read in a statement of its own, since the order in which arguments are evaluated is not
        // fixed and key and data could be swapped.
        const CString key = archive.ReadString();
        SetData(key, archive.ReadString());
    }
}

void CaQrData::XmlExchange(CsBaseXML& xml, const XmlElement& parent) {
    // One lambda serves both directions, so reading and writing cannot drift apart in their names.
    const auto exchange = [&](const XmlElement& element, CsQrData& value) {
        xml.Exchange(element, "sKey", value.key);
        xml.Exchange(element, "sData", value.data);
    };
    const XmlElement list = xml.ChildElement(parent, "aQrData");
    if (xml.IsStoring()) {
        for (CsQrData& value : m_values)
            exchange(xml.AddElement(list, "sQrData"), value);
        return;
    }
    for (const XmlElement& element : CsBaseXML::Children(list, "sQrData")) {
        // Read into a temporary first, because the key decides which entry, if any, takes the
        // data.
        CsQrData value;
        exchange(element, value);
        SetData(value.key, value.data);
    }
}

} // namespace kavina
