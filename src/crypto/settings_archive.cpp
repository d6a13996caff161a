#include "kavina/crypto/settings_archive.h"

#include "platform/storage/archive.h"
#include "platform/system/settings.h"
#include "platform/values/number_text.h"
#include "platform/values/scope.h"
#include "toolkit/dates.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <array>
#include <charconv>

namespace kavina {

namespace {

constexpr EvpCipher kDefaultCipher = EvpCipher::Aes256Cbc;

CString DefaultPassPhrase() {
    constexpr const char* kShipped = "QmR7#vLx2&Np9+Kt5!Wz8*Hd3%Jc6^Bf";
    return ReadRegistryString(kSettingsKey, "ArchivePassPhrase", kShipped);
}

CString FloatToText(float value) {
    std::array<char, 32> text{};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

template <typename Real>
Real RealFromText(const CString& stored) {
    const std::string text = CsText::ReplaceChars(stored, ",", ".").Trimmed().TrimmedLeft("+").Bytes();
    Real value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

CString CurrencyToText(const COleCurrency& value) {
    return value.IsValid() ? CsText::ReplaceChars(value.Format(), CString(kUserLocale.decimalPoint), ".")
                           : "0";
}

COleCurrency CurrencyFromText(const CString& text) {
    const auto value =
        COleCurrency::ParseCurrency(CsText::ReplaceChars(text, ".", CString(kUserLocale.decimalPoint)));
    return value.IsValid() ? value : COleCurrency();
}

std::vector<int> ToNumbers(const CsList<CString>& parts) {
    std::vector<int> numbers;
    std::ranges::transform(parts, std::back_inserter(numbers), LeadingInt);
    return numbers;
}

COleDateTime DateFromText(const CString& text) {
    const std::vector<int> parts = ToNumbers(CsText::Split(text.Trimmed(), ". :"));
    if (parts.size() == 3)
        return {parts[2], parts[1], parts[0]};
    if (parts.size() == 6)
        return {parts[2], parts[1], parts[0], parts[3], parts[4], parts[5]};
    return MakeNullDate();
}

} // namespace

CsArchive::CsArchive(CArchive* archive) : m_storing(archive && archive->IsStoring()) {
    if (m_storing) {
        m_sink = [archive](std::string_view bytes) {
            archive->WriteBytes(bytes);
            return true;
        };
    } else if (archive) {
        Load(*archive);
    }
}

CsArchive::CsArchive(Sink sink) : m_storing(true), m_sink(std::move(sink)) {}

CsArchive::CsArchive(CArchive&& archive) : CsArchive(&archive) {}

CsArchive CsArchive::ForLoading(std::string_view bytes) {
    return CsArchive(CArchive::ForLoading(bytes));
}

CsArchive CsArchive::ForStoring(Sink sink) {
    return CsArchive(std::move(sink));
}

CsArchive::~CsArchive() {
    Close();
}

void CsArchive::Load(CArchive& archive) try {
    if (archive.GetBytesLeft() == 0)
        return;
    // The count is not checked against the bytes left, so that the pairs before a cut are kept.
    for (std::size_t count = archive.ReadCount(0); count > 0; --count) {
        const CString key = archive.ReadString();
        m_values.insert_or_assign(key, archive.ReadString());
    }
} catch (const CArchiveException&) {
    m_failed = true;
}

bool CsArchive::Close() try {
    const Sink sink = std::exchange(m_sink, nullptr);
    if (sink && !m_failed) {
        CArchive archive = CArchive::ForStoring();
        archive.WriteCount(m_values.size());
        for (const auto& [key, text] : m_values) {
            archive.WriteString(key);
            archive.WriteString(text);
        }
        m_failed = !sink(archive.GetBytes());
    }
    return !m_failed;
} catch (const std::exception&) {
    m_failed = true;
    return false;
}

CString CsArchive::MakeKey(const CString& name) const {
    return CsText::Join(m_prefixes, "") + name;
}

CString CsArchive::MakeIndexedName(const CString& name, int index) {
    return FormatText("%s_%d", name, index);
}

void CsArchive::PushPrefix(const CString& first, const CString& second) {
    m_prefixes.push_back(first + second);
}

void CsArchive::PopPrefix() {
    if (m_prefixes.empty())
        throw std::logic_error("CsArchive::PopPrefix without PushPrefix");
    m_prefixes.pop_back();
}

void CsArchive::SerializeObject(IKelArchivable& object, const CString& first, const CString& second) {
    const CsScopedValue restored(m_prefixes, m_prefixes);
    PushPrefix(first, second);
    object.Archive(*this);
}

template <typename T>
void CsArchive::Exchange(T& value, const CString& name, auto toText, auto fromText) {
    if (m_storing)
        m_values[MakeKey(name)] = toText(value);
    else if (const auto found = m_values.find(MakeKey(name)); found != m_values.end())
        value = static_cast<T>(fromText(found->second));
}

void CsArchive::SerializeByte(std::uint8_t& value, const CString& name) {
    Exchange(value, name, IntToText, LeadingInt);
}

void CsArchive::SerializeInt(int& value, const CString& name) {
    Exchange(value, name, IntToText, LeadingInt);
}

void CsArchive::SerializeInt(unsigned& value, const CString& name) {
    Exchange(
        value, name, [](unsigned bits) { return IntToText(static_cast<int>(bits)); }, LeadingInt);
}

void CsArchive::SerializeInt(bool& value, const CString& name) {
    Exchange(value, name, IntToText, LeadingInt);
}

void CsArchive::SerializeFloat(float& value, const CString& name) {
    Exchange(value, name, FloatToText, RealFromText<float>);
}

void CsArchive::SerializeDouble(double& value, const CString& name) {
    Exchange(
        value, name, [](double real) { return ShortestToText(real); }, RealFromText<double>);
}

void CsArchive::SerializeCurrency(COleCurrency& value, const CString& name) {
    Exchange(value, name, CurrencyToText, CurrencyFromText);
}

void CsArchive::SerializeString(CString& value, const CString& name) {
    Exchange(value, name, std::identity(), std::identity());
}

void CsArchive::SerializeDate(COleDateTime& value, const CString& name) {
    Exchange(
        value, name, [](const COleDateTime& date) { return date.Format("%d.%m.%Y %H:%M:%S"); }, DateFromText);
}

void CsArchive::SerializeRect(CRect& value, const CString& name) {
    const auto toText = [](const CRect& rect) {
        return FormatText("%d;%d;%d;%d", rect.left, rect.top, rect.right, rect.bottom);
    };
    const auto fromText = [&](const CString& text) {
        const std::vector<int> edges = ToNumbers(CsText::Split(text, ";"));
        return edges.size() == 4 ? CRect{edges[0], edges[1], edges[2], edges[3]} : value;
    };
    Exchange(value, name, toText, fromText);
}

void CsArchive::SerializeEncrypted(CString& value, const CString& name, const CString& passPhrase,
                                   EvpCipher cipher) {
    const auto encipher = [&](const CString& text) {
        CString enciphered = EvpEncryptString(text, passPhrase, cipher);
        m_failed |= enciphered.IsEmpty() && !text.IsEmpty();
        return enciphered;
    };
    Exchange(value, name, encipher,
             [&](const CString& text) { return EvpDecryptString(text, passPhrase, cipher); });
}

void CsArchive::SerializeEncryptedDefault(CString& value, const CString& name) {
    SerializeEncrypted(value, name, DefaultPassPhrase(), kDefaultCipher);
}

void CsArchive::SerializeProtected(CString& value, const CString& name, const CString& passPhrase,
                                   EvpCipher cipher) {
    bool enciphered = m_storing;
    SerializeInt(enciphered, name + "_IsEncrypted");
    if (enciphered)
        SerializeEncrypted(value, name, passPhrase, cipher);
    else
        SerializeString(value, name);
}

void CsArchive::SerializeProtectedDefault(CString& value, const CString& name) {
    SerializeProtected(value, name, DefaultPassPhrase(), kDefaultCipher);
}

Decimal96 CsArchive::ParseDecimal(const CString& text, char decimalPoint, const Decimal96& fallback) {
    return Decimal96::Parse(text.View(), decimalPoint).value_or(fallback);
}

} // namespace kavina
