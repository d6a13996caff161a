#include "crypto/x509.h"

#include "kavina/crypto/codecs.h"
#include "toolkit/text/text.h"

#include <openssl/pem.h>

namespace kavina {

namespace openssl {

namespace {

CString EntryText(const X509_NAME_ENTRY* entry) {
    unsigned char* utf8 = nullptr;
    const int size = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
    const CsScopeExit release([&] { OPENSSL_free(utf8); });
    return size > 0 ? CString::FromUtf8({reinterpret_cast<char*>(utf8), static_cast<std::size_t>(size)})
                    : CString();
}

CString EntryLabel(const X509_NAME_ENTRY* entry) {
    const ASN1_OBJECT* kind = X509_NAME_ENTRY_get_object(entry);
    const int nid = OBJ_obj2nid(kind);
    return nid == NID_undef ? OidText(kind) : CString(OBJ_nid2sn(nid));
}

} // namespace

CsCertContext AdoptCertificate(X509* x509, const CString& keyPath) {
    CsCertContext::Data data{Owned<X509, X509_free>(x509), keyPath};
    return x509 ? CsCertContext(std::make_shared<CsCertContext::Data>(std::move(data))) : CsCertContext();
}

CsCertContext ParseCertificate(std::string_view bytes, const CString& keyPath) {
    const CsOpenSslScope scope;
    const unsigned char* der = Data(bytes);
    X509* x509 = d2i_X509(nullptr, &der, std::ssize(bytes));
    if (const Bio pem = ReadingBio(bytes); !x509 && pem)
        x509 = PEM_read_bio_X509(pem.get(), nullptr, NoPassPhrase, nullptr);
    return AdoptCertificate(x509, keyPath);
}

CString NameAttribute(const X509_NAME* name, int nid) {
    const int position = X509_NAME_get_index_by_NID(name, nid, -1);
    return position < 0 ? CString() : EntryText(X509_NAME_get_entry(name, position));
}

CString DisplayName(const X509_NAME* name) {
    for (const int nid :
         {NID_commonName, NID_organizationalUnitName, NID_organizationName, NID_pkcs9_emailAddress}) {
        if (CString text = NameAttribute(name, nid); !text.IsEmpty())
            return text;
    }
    return {};
}

CString X500Text(const X509_NAME* name) {
    CString text;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        CsText::AppendWithSeparator(text, ", ", EntryLabel(entry) + '=' + EntryText(entry));
    }
    return text;
}

CString AlgorithmOid(const X509_ALGOR* algorithm) {
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
    return OidText(object);
}

} // namespace openssl

CsCertContext CertContextFromBase64(const CString& text) {
    return openssl::ParseCertificate(Base64Decode(text));
}

CString GetCertThumbprint(const CsCertContext& certificate) {
    if (!certificate)
        return {};
    const auto der =
        openssl::Collect([&](BIO* stream) { return i2d_X509_bio(stream, certificate->x509.get()); });
    return der ? HashToText(HashIndex::Sha1, *der, HashTextFormat::LowerHex) : CString();
}

} // namespace kavina
