/*
 * Encrypts, decrypts, signs and checks CMS messages in DER form. Both writers open a partial
 * message, add the recipient or signer, and let Finish bring in the content and encode the whole.
 * Both checks parse the message, wrap it in a Signer and hand that a digest of the content,
 * computed here or given by the caller. A positive check says that the signature fits the
 * certificate in the message; whether that certificate is trusted is a question for
 * BuildCertChain. Failures come back as nothing or false.
 */
#include "kavina/crypto/cms.h"

#include "crypto/der_element.h"
#include "crypto/x509.h"
#include "kavina/crypto/cert_store.h"

#include <openssl/cms.h>
#include <openssl/rsa.h>

#include <algorithm>

namespace kavina {

using namespace openssl;

namespace {

using Message = Owned<CMS_ContentInfo, CMS_ContentInfo_free>;

Message Parse(std::string_view bytes) {
    const unsigned char* der = Data(bytes);
    return Message(d2i_CMS_ContentInfo(nullptr, &der, std::ssize(bytes)));
}

// The message must have been made with CMS_PARTIAL, since CMS_final does the hashing or encrypting
// that was put off. CMS_BINARY keeps line ends as they are.
std::optional<std::string> Finish(const Message& message, std::string_view content) {
    const Bio input = ReadingBio(content);
    if (!input || !CMS_final(message.get(), input.get(), nullptr, CMS_BINARY))
        return std::nullopt;
    return Collect([&](BIO* stream) { return i2d_CMS_bio(stream, message.get()); });
}

// Nothing for a detached signature. The view points into the message, which must outlive it.
std::optional<std::string_view> OwnContent(const Message& message) {
    ASN1_OCTET_STRING** content = message ? CMS_get0_content(message.get()) : nullptr;
    return content && *content ? std::optional(View(*content)) : std::nullopt;
}

/// The first signer of a message, with the certificate that the message carries for it.
class Signer {
public:
    // The pointers kept here belong to the message, so it must outlive the Signer.
    explicit Signer(const Message& message) : m_message(message.get()) {
        if (!message)
            return;
        // Links the signers with the certificates carried in the message; without this step no key
        // is found below and the hash stays None.
        CMS_set1_signers_certs(m_message, nullptr, 0);
        m_info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(m_message), 0);
        X509_ALGOR* digest = nullptr;
        if (m_info)
            CMS_SignerInfo_get0_algs(m_info, &m_key, nullptr, &digest, &m_signatureAlgorithm);
        if (m_key)
            m_hash = OidToHashIndex(AlgorithmOid(digest));
    }

    /// None also when there is no signer or no certificate.
    HashIndex GetHashIndex() const { return m_hash; }

    bool Signed(const std::optional<CsHashData>& digest) const {
        if (!digest || m_hash == HashIndex::None)
            return false;
        // A count below zero means that there are no signed attributes: the signature then covers
        // the content's digest itself. Otherwise it covers the attributes, and the digest stands
        // in one of them.
        return CMS_signed_get_attr_count(m_info) < 0 ? SignedDirectly(digest->GetData())
                                                     : SignedThroughAttributes(digest->GetData());
    }

private:
    const void* Attribute(int nid, int type) const {
        constexpr int kExactlyOneValue = -3;
        return CMS_signed_get0_data_by_OBJ(m_info, OBJ_nid2obj(nid), kExactlyOneValue, type);
    }

    // Three things must hold: the signature over the attributes, the content type they name, and
    // the digest they claim. The signature alone would say nothing about the content.
    bool SignedThroughAttributes(std::string_view digest) const {
        const auto* type = static_cast<const ASN1_OBJECT*>(Attribute(NID_pkcs9_contentType, V_ASN1_OBJECT));
        const auto* claimed =
            static_cast<const ASN1_STRING*>(Attribute(NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING));
        return type && claimed && CMS_SignerInfo_verify(m_info) == 1 &&
               OBJ_cmp(type, CMS_get0_eContentType(m_message)) == 0 && View(claimed) == digest;
    }

    bool SignedDirectly(std::string_view digest) const {
        const KeyContext context(EVP_PKEY_CTX_new(m_key, nullptr));
        const std::string_view signature = View(CMS_SignerInfo_get0_signature(m_info));
        const bool isPss = OBJ_obj2nid(m_signatureAlgorithm->algorithm) == NID_rsassaPss;
        return context && EVP_PKEY_verify_init(context.get()) == 1 &&
               EVP_PKEY_CTX_set_signature_md(context.get(), DigestOf(m_hash)) > 0 &&
               (!isPss || UsePss(context)) &&
               EVP_PKEY_verify(context.get(), Data(signature), signature.size(), Data(digest),
                               digest.size()) == 1;
    }

    // Without parameters the salt is as long as the digest, 32 bytes for SHA-256. With parameters,
    // absent fields stand for SHA-1 and 20 bytes, so a SHA-256 message whose parameters name no
    // hash is refused.
    bool UsePss(const KeyContext& context) const {
        constexpr int kDefaultSaltLength = 20;
        const Owned<RSA_PSS_PARAMS, RSA_PSS_PARAMS_free> parameters(static_cast<RSA_PSS_PARAMS*>(
            ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(RSA_PSS_PARAMS), m_signatureAlgorithm->parameter)));
        int saltLength = RSA_PSS_SALTLEN_DIGEST;
        if (parameters) {
            const X509_ALGOR* named = parameters->hashAlgorithm;
            saltLength = parameters->saltLength ? static_cast<int>(ASN1_INTEGER_get(parameters->saltLength))
                                                : kDefaultSaltLength;
            if (saltLength < 0 || (named ? OidToHashIndex(AlgorithmOid(named)) : HashIndex::Sha1) != m_hash)
                return false;
        }
        // The padding must be set before the salt length, which OpenSSL accepts only for PSS.
        return EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PSS_PADDING) > 0 &&
               EVP_PKEY_CTX_set_rsa_pss_saltlen(context.get(), saltLength) > 0;
    }

    CMS_ContentInfo* m_message;
    CMS_SignerInfo* m_info = nullptr;
    EVP_PKEY* m_key = nullptr;
    X509_ALGOR* m_signatureAlgorithm = nullptr;
    HashIndex m_hash = HashIndex::None;
};

std::optional<CsDerElement> FindDigestAlgorithms(std::string_view message) {
    constexpr std::size_t kShortestMessage = 50;
    constexpr std::array kSteps = {
        &CsDerElement::FirstChild, // content type
        &CsDerElement::Next,       // content
        &CsDerElement::FirstChild, // signed data
        &CsDerElement::FirstChild, // version
        &CsDerElement::Next,
    };
    std::optional<CsDerElement> element = CsDerElement::At(message);
    if (message.size() < kShortestMessage || !element || element->GetTag() != CsDerElement::kSequence)
        return std::nullopt;
    // Once a step finds nothing, the remaining ones pass that on, so a structure that breaks off
    // early ends as nothing.
    for (const auto step : kSteps)
        element = element ? ((*element).*step)() : std::nullopt;
    return element && element->GetTag() == CsDerElement::kSet ? element : std::nullopt;
}

} // namespace

std::optional<std::string> CmsEncryptForCert(const CsCertContext& recipient, std::string_view bytes) {
    const CsOpenSslScope scope;
    const Message message(CMS_encrypt(nullptr, nullptr, EVP_rc4(), CMS_BINARY | CMS_PARTIAL));
    if (!recipient || !message || !CMS_add1_recipient_cert(message.get(), recipient->x509.get(), 0))
        return std::nullopt;
    return Finish(message, bytes);
}

// A record whose certificate is no longer in its store gives a null recipient, and so nothing.
std::optional<std::string> CmsEncryptForCertInfo(const CsCertInfo& recipient, std::string_view bytes) {
    return CmsEncryptForCert(recipient.GetCertContext(), bytes);
}

std::optional<std::string> CmsDecrypt(std::string_view message) {
    const CsOpenSslScope scope;
    for (const CsCertContext& certificate : OpenCertStore(enCertStore::My)) {
        // Parsed again for each certificate, so that a failed attempt leaves no trace in the next
        // one.
        const Message envelope = Parse(message);
        const CsCertPrivateKey key = AcquireCertPrivateKey(certificate);
        if (!envelope || !key.HasHandle())
            continue;
        // Without CMS_DEBUG_DECRYPT a damaged content key is replaced by a random one, and RC4, which has no
        // padding to check, would then pass noise off as the content.
        auto content = Collect([&](BIO* stream) {
            return CMS_decrypt(envelope.get(), key->key.get(), certificate->x509.get(), nullptr, stream,
                               CMS_BINARY | CMS_DEBUG_DECRYPT);
        });
        // Tests for a result and not for its length, so empty content counts as decrypted.
        if (content)
            return content;
    }
    return std::nullopt;
}

std::optional<std::string> CmsSign(const CsCertContext& signer, std::string_view bytes, bool detached) {
    const CsOpenSslScope scope;
    const CsCertPrivateKey key = AcquireCertPrivateKey(signer);
    // A detached message leaves the content out, yet Finish still needs it for the digest.
    const unsigned flags = CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP | (detached ? CMS_DETACHED : 0);
    const Message message(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    if (!key.HasHandle() || !message ||
        !CMS_add1_signer(message.get(), signer->x509.get(), key->key.get(), EVP_sha256(), flags))
        return std::nullopt;
    return Finish(message, bytes);
}

std::optional<std::string> CmsSignWithCertInfo(const CsCertInfo& signer, std::string_view bytes,
                                               bool detached) {
    return CmsSign(signer.GetCertContext(), bytes, detached);
}

std::optional<std::string> CmsVerify(std::string_view message) {
    const CsOpenSslScope scope;
    const Message parsed = Parse(message);
    const Signer signer(parsed);
    const std::optional<std::string_view> content = OwnContent(parsed);
    // A detached message has no content of its own and ends here; CmsVerifySigner can take the
    // content separately.
    if (!content || !signer.Signed(HashBytes(signer.GetHashIndex(), *content)))
        return std::nullopt;
    return std::string(*content);
}

bool CmsVerifySigner(std::string_view message, const std::vector<CsHashData>& digests,
                     std::optional<std::string_view> detachedContent) {
    const CsOpenSslScope scope;
    const Message parsed = Parse(message);
    const Signer signer(parsed);
    const auto given = std::ranges::find(digests, signer.GetHashIndex(), &CsHashData::GetHashIndex);
    // A given digest with the signer's algorithm wins, and the content is then not looked at: from
    // a SHA-1 and a SHA-256 digest, a SHA-256 signer takes the second.
    if (given != digests.end())
        return signer.Signed(*given);
    // Detached content goes before the message's own, and empty content fails the check.
    const std::string_view content = detachedContent ? *detachedContent : OwnContent(parsed).value_or("");
    return !content.empty() && signer.Signed(HashBytes(signer.GetHashIndex(), content));
}

std::vector<CString> GetSignedDataDigestAlgorithms(std::string_view message) {
    const CsOpenSslScope scope;
    std::vector<CString> oids;
    const std::optional<CsDerElement> set = FindDigestAlgorithms(message);
    // The entries are siblings inside the set; one that does not parse is skipped and the rest
    // still count.
    for (auto entry = CsDerElement::At(set ? set->GetContent() : ""); entry; entry = entry->Next()) {
        const unsigned char* der = Data(entry->GetBytes());
        const Owned<X509_ALGOR, X509_ALGOR_free> algorithm(
            d2i_X509_ALGOR(nullptr, &der, std::ssize(entry->GetBytes())));
        if (algorithm)
            oids.push_back(AlgorithmOid(algorithm.get()));
    }
    return oids;
}

} // namespace kavina
