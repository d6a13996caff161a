/*
 * Keeps certificates in folders named after their stores, searches them and builds chains from
 * them. Every look into a store goes through OpenCertStore, which reads the folder anew, so a
 * change on disk shows at the next call. The searches turn certificates into CsCertInfo records
 * and take the first that fits. BuildCertChain combines the system's roots with the Root, AuthRoot
 * and CA folders, and the name functions list the resulting chain from the certificate upwards.
 */
#include "kavina/crypto/cert_store.h"

#include "crypto/x509.h"
#include "platform/system/file.h"
#include "toolkit/files/file_search.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/special_folders.h"

#include <algorithm>

namespace kavina {

namespace {

/// By store number, from 1.
constexpr const char* kStoreNames[] = {
    "MY",         "Root",     "Trust",         "CA",     "addressbook", "TrustedPublisher",
    "Disallowed", "AuthRoot", "TrustedPeople", "UserDS", "UserDS"};
constexpr int kStoreCount = std::size(kStoreNames);

// An empty criterion fits every record, so three empty ones give the first record. The subject
// need only occur within issuedFor, while issuer and serial number must be equal; case never
// counts. No match gives an empty record.
CsCertInfo FirstMatch(const std::vector<CsCertInfo>& records, const CString& subject,
                      const CString& issuerName, const CString& serialNo) {
    const auto found = std::ranges::find_if(records, [&](const CsCertInfo& record) {
        return (subject.IsEmpty() || record.issuedFor.Lower().Contains(subject.Lower())) &&
               (issuerName.IsEmpty() || record.issuerName.EqualsNoCase(issuerName)) &&
               (serialNo.IsEmpty() || record.serialNo.EqualsNoCase(serialNo));
    });
    return found == records.end() ? CsCertInfo() : *found;
}

// Frees the list but not its certificates, which it borrows from the vector that filled it.
void FreeStack(STACK_OF(X509) * stack) {
    sk_X509_free(stack);
}

bool HasDisallowedMember(const CsCertChain& chain) {
    for (const CsCertContext& disallowed : OpenCertStore(enCertStore::Disallowed)) {
        for (const CsCertContext& member : chain.certificates) {
            if (X509_cmp(disallowed->x509.get(), member->x509.get()) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

CString GetCertStoreName(enCertStore store) {
    const int number = static_cast<int>(store);
    // Numbers start at 1 and indexes at 0: 1 gives MY, 11 the last name, 0 and 12 an empty text.
    return number >= 1 && number <= kStoreCount ? kStoreNames[number - 1] : "";
}

CString GetCertStoreFolder(enCertStore store) {
    const CString name = GetCertStoreName(store);
    return name.IsEmpty() ? name : JoinPath(GetCommonFilesFolder(), "kavina-report/certificates/" + name);
}

std::vector<CsCertContext> OpenCertStore(enCertStore store) {
    std::vector<CsCertContext> certificates;
    const CString folder = GetCertStoreFolder(store);
    if (folder.IsEmpty())
        return certificates;
    for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
        // A key file may hold a copy of its certificate, which must not be listed twice.
        if (FileExtensionIs(entry.path, "key"))
            continue;
        // A file that cannot be read or parsed is left out without an error. For a.cer the key
        // path is a.key, whether or not that file exists.
        const std::string bytes = TryReadWholeFile(entry.path).value_or("");
        if (auto certificate = openssl::ParseCertificate(bytes, ChangeFileExtension(entry.path, "key")))
            certificates.push_back(std::move(certificate));
    }
    return certificates;
}

std::vector<CsCertInfo> EnumCertificateStore(enCertStore store) {
    std::vector<CsCertInfo> records;
    for (const CsCertContext& certificate : OpenCertStore(store))
        records.emplace_back(certificate, store);
    return records;
}

std::vector<CsCertInfo> EnumAllCertificateStores() {
    std::vector<CsCertInfo> records;
    // Stores come in order of number, so a search over all of them prefers a match in MY.
    for (int number = 1; number <= kStoreCount; ++number)
        std::ranges::move(EnumCertificateStore(enCertStore{number}), std::back_inserter(records));
    return records;
}

CsCertInfo FindCertBySubject(const CString& subject, const CString& issuerName, const CString& serialNo,
                             enCertStore store) {
    return FirstMatch(EnumCertificateStore(store), subject, issuerName, serialNo);
}

CsCertInfo FindCertBySubject(const CString& subject, const CString& issuerName, enCertStore store) {
    return FindCertBySubject(subject, issuerName, {}, store);
}

CsCertInfo FindCertBySubject(const CString& subject, enCertStore store) {
    return FindCertBySubject(subject, {}, {}, store);
}

CsCertInfo FindCertBySubjectInAnyStore(const CString& subject, const CString& issuerName) {
    return FirstMatch(EnumAllCertificateStores(), subject, issuerName, {});
}

CsCertChain BuildCertChain(const CsCertContext& certificate) {
    using openssl::Owned;
    const CsOpenSslScope scope;
    const Owned<X509_STORE, X509_STORE_free> roots(X509_STORE_new());
    const Owned<STACK_OF(X509), FreeStack> untrusted(sk_X509_new_null());
    const Owned<X509_STORE_CTX, X509_STORE_CTX_free> check(X509_STORE_CTX_new());
    if (!certificate || !roots || !untrusted || !check)
        return {};

    X509_STORE_set_default_paths(roots.get());
    for (const enCertStore store : {enCertStore::Root, enCertStore::AuthRoot}) {
        for (const CsCertContext& root : OpenCertStore(store))
            X509_STORE_add_cert(roots.get(), root->x509.get());
    }
    // Unlike the root store, the stack takes no reference of its own, so this vector must live
    // until verification is done.
    const std::vector<CsCertContext> intermediates = OpenCertStore(enCertStore::CA);
    for (const CsCertContext& intermediate : intermediates)
        sk_X509_push(untrusted.get(), intermediate->x509.get());
    if (!X509_STORE_CTX_init(check.get(), roots.get(), certificate->x509.get(), untrusted.get()))
        return {};

    const bool verified = X509_verify_cert(check.get()) == 1;
    CsCertChain chain{{certificate}};
    const STACK_OF(X509)* members = X509_STORE_CTX_get0_chain(check.get());
    // Starts at 1 because the given certificate is already in front, with its own key path. A
    // missing list counts -1 members, so the loop then does nothing.
    for (int i = 1; i < sk_X509_num(members); ++i) {
        // The context keeps its reference to each member, so AdoptCertificate needs another one to
        // own.
        X509_up_ref(sk_X509_value(members, i));
        chain.certificates.push_back(openssl::AdoptCertificate(sk_X509_value(members, i)));
    }
    // A chain that fails is still returned with the members found so far, only with trusted false.
    chain.trusted = verified && !HasDisallowedMember(chain);
    return chain;
}

bool ChainContextToNames(const CsCertChain& chain, std::vector<CString>& names) {
    names.clear();
    for (const CsCertContext& member : chain.certificates)
        names.push_back(CsCertInfo(member).certificateName);
    return !names.empty();
}

bool CertChainToNames(const CsCertContext& certificate, std::vector<CString>& names) {
    const CsCertChain chain = BuildCertChain(certificate);
    // The names are filled before trust is looked at, so the caller gets them for an untrusted
    // chain too.
    return ChainContextToNames(chain, names) && chain.trusted;
}

bool CertChainFromBase64ToNames(const CString& text, std::vector<CString>& names) {
    return CertChainToNames(CertContextFromBase64(text), names);
}

} // namespace kavina
