#include "kavina/crypto/hash.h"

#include "crypto/openssl.h"
#include "kavina/crypto/codecs.h"
#include "platform/system/file.h"

#include <algorithm>
#include <array>

namespace kavina {

CString CsHashData::ToText(HashTextFormat format) const {
    switch (format) {
    case HashTextFormat::Base64: return ToBase64(false);
    case HashTextFormat::LowerHex: return ToHex(false);
    case HashTextFormat::UpperHex: return ToHex(true);
    }
    return {};
}

CString CsHashData::ToBase64(bool urlSafe) const {
    return CsBase64Encoder().SetUrlSafe(urlSafe).Encode(m_digest);
}

CString CsHashData::ToHex(bool upperCase) const {
    return FormatBytesAsHex(m_digest, upperCase);
}

struct CsHashContext::Running {
    HashIndex index;
    openssl::Owned<EVP_MD_CTX, EVP_MD_CTX_free> state{EVP_MD_CTX_new()};
};

CsHashContext::CsHashContext() = default;
CsHashContext::~CsHashContext() = default;

bool CsHashContext::Open(HashIndex index) {
    Close();
    const CsOpenSslScope scope;
    const EVP_MD* digest = openssl::DigestOf(index);
    auto running = std::make_unique<Running>(Running{index});
    if (!digest || !running->state || !EVP_DigestInit(running->state.get(), digest))
        return false;
    m_running = std::move(running);
    return true;
}

bool CsHashContext::OpenByOid(const CString& oid) {
    return Open(OidToHashIndex(oid));
}

bool CsHashContext::Update(std::string_view bytes) {
    if (m_running && EVP_DigestUpdate(m_running->state.get(), bytes.data(), bytes.size()))
        return true;
    Close();
    return false;
}

bool CsHashContext::Finish() {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    if (!m_running || !EVP_DigestFinal(m_running->state.get(), openssl::Buffer(digest), &size)) {
        Close();
        return false;
    }
    m_result.emplace(m_running->index, digest.substr(0, size));
    m_running.reset();
    return true;
}

void CsHashContext::Close() {
    m_running.reset();
    m_result.reset();
}

bool CsHashSet::Add(HashIndex index) {
    const auto [entry, added] = m_contexts.try_emplace(index);
    if (!added || entry->second.Open(index))
        return true;
    m_contexts.erase(entry);
    return false;
}

bool CsHashSet::AddByOid(const CString& oid) {
    return Add(OidToHashIndex(oid));
}

bool CsHashSet::UpdateAll(std::string_view bytes) {
    return std::ranges::all_of(m_contexts, [&](auto& entry) { return entry.second.Update(bytes); });
}

bool CsHashSet::FinishAll() {
    return std::ranges::all_of(m_contexts, [](auto& entry) { return entry.second.Finish(); });
}

std::optional<CsHashData> CsHashSet::GetResult(HashIndex index) const {
    const auto found = m_contexts.find(index);
    return found == m_contexts.end() ? std::nullopt : found->second.GetResult();
}

std::vector<CsHashData> CsHashSet::GetAllResults() const {
    std::vector<CsHashData> results;
    for (const auto& [index, context] : m_contexts) {
        if (context.GetResult())
            results.push_back(*context.GetResult());
    }
    return results;
}

std::optional<CsHashData> HashBytes(HashIndex index, std::string_view bytes) {
    CsHashContext context;
    return context.Open(index) && context.Update(bytes) && context.Finish() ? context.GetResult()
                                                                            : std::nullopt;
}

std::optional<CsHashData> HashFile(HashIndex index, const CString& path) try {
    CsFile file(path);
    CsHashContext context;
    if (!context.Open(index))
        return std::nullopt;
    std::array<char, 4096> chunk{};
    while (const std::size_t size = file.Read(chunk)) {
        if (!context.Update({chunk.data(), size}))
            return std::nullopt;
    }
    return context.Finish() ? context.GetResult() : std::nullopt;
} catch (const CsFileException&) {
    return std::nullopt;
}

CString HashToText(HashIndex index, std::string_view bytes, HashTextFormat format) {
    return HashBytes(index, bytes).value_or(CsHashData()).ToText(format);
}

CString HashFileToText(HashIndex index, const CString& path, HashTextFormat format) {
    return HashFile(index, path).value_or(CsHashData()).ToText(format);
}

} // namespace kavina
