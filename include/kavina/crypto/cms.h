#pragma once

#include "kavina/crypto/certificate.h"
#include "kavina/crypto/hash.h"

/// Signed and enveloped messages (CMS, PKCS #7) in their DER form. A failure gives false or nothing.
namespace kavina {

/// The envelope uses RC4, which its readers expect and which is weak.
KAVINA_API std::optional<std::string> CmsEncryptForCert(const CsCertContext& recipient,
                                                        std::string_view bytes);
KAVINA_API std::optional<std::string> CmsEncryptForCertInfo(const CsCertInfo& recipient,
                                                            std::string_view bytes);

/// Opens an envelope with a key of the store "MY".
KAVINA_API std::optional<std::string> CmsDecrypt(std::string_view message);

/// With SHA-256, the signing time and the signer's certificate.
KAVINA_API std::optional<std::string> CmsSign(const CsCertContext& signer, std::string_view bytes,
                                              bool detached);
KAVINA_API std::optional<std::string> CmsSignWithCertInfo(const CsCertInfo& signer, std::string_view bytes,
                                                          bool detached);

/// The content, when the first signer's signature is right. This does NOT check that the signer is trusted:
/// see BuildCertChain.
KAVINA_API std::optional<std::string> CmsVerify(std::string_view message);

/// Whether the first signer signed the content; trust is not checked either. The content is known by its
/// digest if the list has one of the signer's algorithm, else it is `detachedContent`, else the message's
/// own. An empty content fails.
KAVINA_API bool CmsVerifySigner(std::string_view message, const std::vector<CsHashData>& digests = {},
                                std::optional<std::string_view> detachedContent = {});

/// The object identifiers that a signed message announces at its head, so that detached content can be
/// digested ahead.
KAVINA_API std::vector<CString> GetSignedDataDigestAlgorithms(std::string_view message);

} // namespace kavina
