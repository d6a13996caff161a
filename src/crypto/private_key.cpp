#include "crypto/x509.h"
#include "kavina/prompts.h"
#include "platform/storage/archive.h"
#include "platform/system/file.h"

#include <openssl/core_names.h>
#include <openssl/pem.h>

namespace kavina {

using namespace openssl;

namespace {

/// Big-endian; empty when the key has no such number.
std::string KeyNumber(const EVP_PKEY* key, const char* name) {
    BIGNUM* number = nullptr;
    if (!EVP_PKEY_get_bn_param(key, name, &number))
        return {};
    const Owned<BIGNUM, BN_clear_free> owned(number);
    std::string bytes(BN_num_bytes(number), '\0');
    BN_bn2bin(number, Buffer(bytes));
    return bytes;
}

std::optional<std::string> RsaBlob(const EVP_PKEY* key, bool withPrimes) {
    // The blob has room for two primes.
    if (!EVP_PKEY_is_a(key, "RSA") || (withPrimes && !KeyNumber(key, OSSL_PKEY_PARAM_RSA_FACTOR3).empty()))
        return std::nullopt;
    const std::string numbers[] = {
        KeyNumber(key, OSSL_PKEY_PARAM_RSA_E),
        KeyNumber(key, OSSL_PKEY_PARAM_RSA_N),
        withPrimes ? KeyNumber(key, OSSL_PKEY_PARAM_RSA_FACTOR1) : "",
        withPrimes ? KeyNumber(key, OSSL_PKEY_PARAM_RSA_FACTOR2) : "",
    };
    CArchive blob = CArchive::ForStoring();
    blob.WriteBytes(withPrimes ? "RSA2" : "RSA1");
    blob.WriteDword(EVP_PKEY_get_bits(key));
    for (const std::string& number : numbers)
        blob.WriteDword(number.size());
    for (const std::string& number : numbers)
        blob.WriteBytes(number);
    return blob.TakeBytes();
}

/// Asks the prompts once for the key of one certificate, however often the reader wants the pass phrase.
struct PassPhraseRequest {
    const X509* certificate;
    std::optional<std::string> answer;
    bool asked = false;

    ~PassPhraseRequest() {
        if (answer)
            OPENSSL_cleanse(answer->data(), answer->size());
    }
};

int AskPassPhrase(char* buffer, int size, int /*writing*/, void* context) try {
    auto& request = *static_cast<PassPhraseRequest*>(context);
    if (!request.asked) {
        request.asked = true;
        if (const std::optional<CString> answer =
                GetPrompts().AskPassPhrase(X500Text(X509_get_subject_name(request.certificate))))
            request.answer = answer->Bytes();
    }
    if (!request.answer || request.answer->size() > static_cast<std::size_t>(size))
        return -1;
    std::ranges::copy(*request.answer, buffer);
    return static_cast<int>(request.answer->size());
} catch (...) {
    return -1;
}

/// A key with a pass phrase opens only when `mayAsk`.
CsCertPrivateKey AcquireKey(const CsCertContext& certificate, bool mayAsk) {
    if (!certificate)
        return {};
    const CsOpenSslScope scope;
    const std::string pem = TryReadWholeFile(certificate->keyPath).value_or("");
    const Bio stream = ReadingBio(pem);
    auto data = std::make_shared<CsCertPrivateKey::Data>();
    PassPhraseRequest request{certificate->x509.get(), {}};
    if (stream)
        data->key.reset(
            PEM_read_bio_PrivateKey(stream.get(), nullptr, mayAsk ? AskPassPhrase : NoPassPhrase, &request));
    if (!data->key || X509_check_private_key(certificate->x509.get(), data->key.get()) != 1)
        return {};
    return CsCertPrivateKey(std::move(data));
}

} // namespace

CsCertPrivateKey AcquireCertPrivateKey(const CsCertContext& certificate) {
    return AcquireKey(certificate, true);
}

CsCertPrivateKey AcquireCertInfoPrivateKey(const CsCertInfo& record) {
    return AcquireCertPrivateKey(record.GetCertContext());
}

std::optional<std::string> ExportCertKeyBlob(const CsCertContext& certificate, KeyBlobKind kind) {
    const CsOpenSslScope scope;
    // Exporting never asks for a pass phrase.
    const CsCertPrivateKey acquired = AcquireKey(certificate, false);
    if (!acquired.HasHandle())
        return std::nullopt;
    const EVP_PKEY* key = acquired->key.get();
    switch (kind) {
    case KeyBlobKind::Private: return RsaBlob(key, true);
    case KeyBlobKind::Public: return RsaBlob(key, false);
    case KeyBlobKind::CapiPrivate:
        return Collect([&](BIO* stream) { return i2b_PrivateKey_bio(stream, key); });
    case KeyBlobKind::CapiPublic: return Collect([&](BIO* stream) { return i2b_PublicKey_bio(stream, key); });
    }
    return std::nullopt;
}

std::optional<std::string> ExportCertInfoKeyBlob(const CsCertInfo& record, KeyBlobKind kind) {
    return ExportCertKeyBlob(record.GetCertContext(), kind);
}

std::optional<std::string> SignDataWithCert(HashIndex hash, const CsCertContext& certificate,
                                            std::string_view bytes) {
    const CsOpenSslScope scope;
    const CsCertPrivateKey acquired = AcquireCertPrivateKey(certificate);
    const EVP_MD* digest = DigestOf(hash);
    const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    if (!acquired.HasHandle() || !digest || !context)
        return std::nullopt;

    std::size_t size = EVP_PKEY_get_size(acquired->key.get());
    std::string signature(size, '\0');
    if (EVP_DigestSignInit(context.get(), nullptr, digest, nullptr, acquired->key.get()) != 1 ||
        EVP_DigestSign(context.get(), Buffer(signature), &size, Data(bytes), bytes.size()) != 1)
        return std::nullopt;
    signature.resize(size);
    return signature;
}

std::optional<std::string> SignDataWithCertInfo(HashIndex hash, const CsCertInfo& record,
                                                std::string_view bytes) {
    return SignDataWithCert(hash, record.GetCertContext(), bytes);
}

} // namespace kavina
