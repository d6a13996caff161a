#pragma once

#include "kavina/crypto/pass_phrase.h"
#include "kavina/currency.h"
#include "kavina/date_time.h"
#include "kavina/decimal96.h"
#include "kavina/geometry.h"

#include <functional>
#include <map>
#include <vector>

namespace kavina {

class CArchive;
class CsArchive;

class KAVINA_API IKelArchivable {
public:
    virtual ~IKelArchivable() = default;

    /// Hands each field to the archive by name, for storing and for loading alike.
    virtual void Archive(CsArchive& archive) = 0;
};

/// Values by name, so that the records of older and newer versions of a class still load: a missing name
/// leaves its variable as it was. All values are read at construction or written by Close.
class KAVINA_API CsArchive {
public:
    /// Takes the stored form, and says whether it was written.
    using Sink = std::function<bool(std::string_view bytes)>;

    /// An empty archive that loads.
    CsArchive() = default;
    /// Stores or loads as the other archive does, which must outlive this one.
    explicit CsArchive(CArchive* archive);
    static CsArchive ForLoading(std::string_view bytes);
    static CsArchive ForStoring(Sink sink);

    /// Closes, but cannot tell of a failure.
    ~CsArchive();
    CsArchive(const CsArchive&) = delete;
    CsArchive& operator=(const CsArchive&) = delete;

    bool IsStoring() const { return m_storing; }

    /// Loading: the stored form was damaged, and only the values before the damage are there.
    /// Storing: a value could not be enciphered, or the write failed.
    bool HasFailed() const { return m_failed; }

    /// Writes the values, once, unless the archive has failed already. False when it has failed.
    bool Close();

    /// The prefixes and then the name, with nothing between them.
    CString MakeKey(const CString& name) const;
    static CString MakeIndexedName(const CString& name, int index);
    void PushPrefix(const CString& first, const CString& second);
    /// Throws std::logic_error when none was pushed.
    void PopPrefix();
    void SerializeObject(IKelArchivable& object, const CString& first, const CString& second);

    void SerializeByte(std::uint8_t& value, const CString& name);
    void SerializeInt(int& value, const CString& name);
    void SerializeInt(unsigned& value, const CString& name);
    void SerializeInt(bool& value, const CString& name);
    void SerializeLong(std::int32_t& value, const CString& name) { SerializeInt(value, name); }
    /// These three read back exactly. A text that is no number loads as 0.
    void SerializeFloat(float& value, const CString& name);
    void SerializeDouble(double& value, const CString& name);
    void SerializeCurrency(COleCurrency& value, const CString& name);
    void SerializeString(CString& value, const CString& name);
    void SerializeDate(COleDateTime& value, const CString& name);
    void SerializeRect(CRect& value, const CString& name);

    /// A value that cannot be deciphered loads as an empty text. The default pass phrase is the setting
    /// "ArchivePassPhrase".
    void SerializeEncrypted(CString& value, const CString& name, const CString& passPhrase, EvpCipher cipher);
    void SerializeEncryptedDefault(CString& value, const CString& name);
    /// The same, but a value that was stored in the clear loads too.
    void SerializeProtected(CString& value, const CString& name, const CString& passPhrase, EvpCipher cipher);
    void SerializeProtectedDefault(CString& value, const CString& name);

    static Decimal96 ParseDecimal(const CString& text, char decimalPoint, const Decimal96& fallback);

private:
    explicit CsArchive(Sink sink);
    explicit CsArchive(CArchive&& archive);

    void Load(CArchive& archive);
    template <typename T>
    void Exchange(T& value, const CString& name, auto toText, auto fromText);

    bool m_storing = false;
    bool m_failed = false;
    Sink m_sink;
    std::map<CString, CString> m_values;
    std::vector<CString> m_prefixes;
};

} // namespace kavina
