#pragma once

#include "kavina/crypto/hash.h"

/// Enciphering with a key that is the digest of a pass phrase. Block ciphers run in CBC mode from a zero
/// IV, with PKCS #7 padding. There is no salt, so equal texts give equal results: this hides stored
/// passwords from a glance and no more.
namespace kavina {

enum class CipherIndex {
    Aes = 0, ///< With the longest key that the digest fills.
    Des = 1,
    DesX = 2, ///< Needs a digest of 24 bytes or more.
    Rc2 = 3,
    Rc2With40BitsPadded = 4,
    Rc2With40Bits = 5,
    Rc4 = 6,
};

namespace CsCrypto {

struct CsSymmetricKey {
    CipherIndex cipher;
    std::string material;
};

} // namespace CsCrypto

KAVINA_API std::optional<CString> GetCipherAlgorithmName(CipherIndex cipher);

KAVINA_API std::optional<CsCrypto::CsSymmetricKey> DeriveSymmetricKey(const CString& passPhrase,
                                                                      HashIndex hash, CipherIndex cipher);

KAVINA_API std::optional<std::string> EncryptBytes(std::string_view bytes, const CString& passPhrase,
                                                   HashIndex hash, CipherIndex cipher);
KAVINA_API std::optional<std::string> DecryptBytes(std::string_view bytes, const CString& passPhrase,
                                                   HashIndex hash, CipherIndex cipher);

/// The enciphered form is Base64 on one line. Both give an empty text on failure.
KAVINA_API CString EncryptStringToText(const CString& text, const CString& passPhrase, HashIndex hash,
                                       CipherIndex cipher);
KAVINA_API CString DecryptTextToString(const CString& base64, const CString& passPhrase, HashIndex hash,
                                       CipherIndex cipher);

} // namespace kavina
