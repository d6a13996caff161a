#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

/// Message digests. A failure, such as an index that names no digest, gives false, nothing or an empty text.
namespace kavina {

enum class HashIndex { None = -1, Md5 = 0, Sha1 = 1, Sha256 = 3, Sha384 = 4, Sha512 = 5 };

enum class HashTextFormat { Base64 = 0, LowerHex = 1, UpperHex = 2 };

class KAVINA_API CsHashData {
public:
    CsHashData() = default;
    CsHashData(HashIndex index, std::string digest) : m_index(index), m_digest(std::move(digest)) {}

    HashIndex GetHashIndex() const { return m_index; }
    const std::string& GetData() const { return m_digest; }
    std::size_t GetSize() const { return m_digest.size(); }

    CString ToText(HashTextFormat format) const;
    CString ToBase64(bool urlSafe) const;
    CString ToHex(bool upperCase) const;

private:
    HashIndex m_index = HashIndex::None;
    std::string m_digest;
};

/// A digest of data that comes in pieces. A step that fails closes the context.
class KAVINA_API CsHashContext {
public:
    CsHashContext();
    ~CsHashContext();

    bool Open(HashIndex index);
    bool OpenByOid(const CString& oid);
    bool Update(std::string_view bytes);
    bool Finish();
    const std::optional<CsHashData>& GetResult() const { return m_result; }
    void Close();

private:
    struct Running;
    std::unique_ptr<Running> m_running;
    std::optional<CsHashData> m_result;
};

/// Several digests of the same data in one pass.
class KAVINA_API CsHashSet {
public:
    bool Add(HashIndex index);
    bool AddByOid(const CString& oid);
    bool UpdateAll(std::string_view bytes);
    bool FinishAll();

    std::optional<CsHashData> GetResult(HashIndex index) const;
    /// In the order of their indexes.
    std::vector<CsHashData> GetAllResults() const;

private:
    std::map<HashIndex, CsHashContext> m_contexts;
};

KAVINA_API std::optional<CsHashData> HashBytes(HashIndex index, std::string_view bytes);
KAVINA_API std::optional<CsHashData> HashFile(HashIndex index, const CString& path);
KAVINA_API CString HashToText(HashIndex index, std::string_view bytes, HashTextFormat format);
KAVINA_API CString HashFileToText(HashIndex index, const CString& path, HashTextFormat format);

KAVINA_API std::optional<CString> GetHashAlgorithmName(HashIndex index);
/// Takes the identifier of a digest, or of a signature or scheme that uses it.
KAVINA_API HashIndex OidToHashIndex(const CString& oid);
KAVINA_API CString HashIndexToXmlDsigUri(HashIndex index);
KAVINA_API HashIndex XmlDsigUriToHashIndex(const CString& uri);
/// The algorithm's number in key blobs of kinds 3 and 4; that of SHA-256 for an unknown index.
KAVINA_API std::uint32_t HashIndexToCapiAlgId(HashIndex index);

} // namespace kavina
