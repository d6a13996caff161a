#include "kavina/crypto/hash.h"

#include <algorithm>

namespace kavina {

namespace {

struct Algorithm {
    HashIndex index;
    const char* name;
    std::uint32_t capiId;
    const char* xmlDsigUri;
    std::vector<std::string_view> oids;
};

const std::vector<Algorithm>& Algorithms() {
    // clang-format off
    static const std::vector<Algorithm> table = {
        {HashIndex::Md5, "MD5", 0x8003, "http://www.w3.org/2000/09/xmldsig#md5",
         {"1.2.840.113549.2.5", "1.2.840.113549.1.1.4", "1.3.14.3.2.3", "1.3.14.3.2.4", "1.3.14.3.2.25"}},
        {HashIndex::Sha1, "SHA1", 0x8004, "http://www.w3.org/2000/09/xmldsig#sha1",
         {"1.3.14.3.2.26", "1.2.840.113549.1.1.5", "1.2.840.10045.4.1", "1.2.840.10040.4.3", "1.3.14.3.2.27",
          "1.3.14.3.2.28", "1.3.14.3.2.29", "1.3.133.16.840.63.0.2"}},
        {HashIndex::Sha256, "SHA256", 0x800C, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         {"2.16.840.1.101.3.4.2.1", "1.2.840.113549.1.1.11", "1.2.840.10045.4.3.2", "1.2.840.10045.3.1.7",
          "2.16.840.1.101.3.4.1.42", "2.16.840.1.101.3.4.1.45", "1.3.132.1.11.1"}},
        {HashIndex::Sha384, "SHA384", 0x800D, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha384",
         {"2.16.840.1.101.3.4.2.2", "1.2.840.113549.1.1.12", "1.2.840.10045.4.3.3", "1.3.132.0.34",
          "1.3.132.1.11.2"}},
        {HashIndex::Sha512, "SHA512", 0x800E, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
         {"2.16.840.1.101.3.4.2.3", "1.2.840.113549.1.1.13", "1.2.840.10045.4.3.4"}},
    };
    // clang-format on
    return table;
}

const Algorithm* Find(HashIndex index) {
    const auto found = std::ranges::find(Algorithms(), index, &Algorithm::index);
    return found == Algorithms().end() ? nullptr : &*found;
}

HashIndex IndexWhere(auto matches) {
    const auto found = std::ranges::find_if(Algorithms(), matches);
    return found == Algorithms().end() ? HashIndex::None : found->index;
}

} // namespace

std::optional<CString> GetHashAlgorithmName(HashIndex index) {
    const Algorithm* algorithm = Find(index);
    return algorithm ? std::optional<CString>(algorithm->name) : std::nullopt;
}

HashIndex OidToHashIndex(const CString& oid) {
    return IndexWhere([&](const Algorithm& row) { return std::ranges::count(row.oids, oid.View()) > 0; });
}

CString HashIndexToXmlDsigUri(HashIndex index) {
    const Algorithm* algorithm = Find(index);
    return algorithm ? algorithm->xmlDsigUri : "";
}

HashIndex XmlDsigUriToHashIndex(const CString& uri) {
    return IndexWhere([&](const Algorithm& row) { return uri == row.xmlDsigUri; });
}

std::uint32_t HashIndexToCapiAlgId(HashIndex index) {
    const Algorithm* algorithm = Find(index);
    return (algorithm ? algorithm : Find(HashIndex::Sha256))->capiId;
}

} // namespace kavina
