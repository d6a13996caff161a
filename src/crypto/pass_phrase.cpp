#include "kavina/crypto/pass_phrase.h"

#include "crypto/cipher.h"
#include "crypto/openssl.h"
#include "kavina/crypto/codecs.h"

namespace kavina {

namespace {

constexpr std::size_t kLineLength = 64;

const char* NameOf(EvpCipher cipher) {
    switch (cipher) {
    case EvpCipher::Aes128Cbc: return "AES-128-CBC";
    case EvpCipher::Aes256Cbc: return "AES-256-CBC";
    case EvpCipher::Aes192Cbc: return "AES-192-CBC";
    case EvpCipher::Aes256Cfb: return "AES-256-CFB";
    }
    return "";
}

const char* NameOf(EvpKeyedCipher cipher) {
    switch (cipher) {
    case EvpKeyedCipher::Aes128Gcm: return "AES-128-GCM";
    case EvpKeyedCipher::Aes256Gcm: return "AES-256-GCM";
    default: return NameOf(EvpCipher::Aes256Cfb);
    }
}

/// Empty on failure.
std::string EvpCryptString(std::string_view bytes, const CString& passPhrase, EvpCipher index,
                           CipherDirection direction) {
    const CsOpenSslScope scope;
    const EVP_CIPHER* cipher = EVP_get_cipherbyname(NameOf(index));
    if (bytes.empty() || !cipher)
        return {};
    CipherSetup setup{NameOf(index), std::string(EVP_CIPHER_get_key_length(cipher), '\0'),
                      std::string(EVP_CIPHER_get_iv_length(cipher), '\0')};
    if (!EVP_BytesToKey(cipher, EVP_sha256(), nullptr, openssl::Data(passPhrase.View()),
                        passPhrase.GetLength(), 1, openssl::Buffer(setup.key), openssl::Buffer(setup.iv)))
        return {};
    return RunCipher(setup, direction, bytes).value_or("");
}

} // namespace

CString EvpEncryptString(const CString& text, const CString& passPhrase, EvpCipher cipher) {
    return Base64Encode(EvpCryptString(text.View(), passPhrase, cipher, CipherDirection::Encrypt),
                        kLineLength);
}

CString EvpDecryptString(const CString& base64, const CString& passPhrase, EvpCipher cipher) {
    return EvpCryptString(Base64Decode(base64), passPhrase, cipher, CipherDirection::Decrypt);
}

std::optional<std::string> EvpEncryptBytes(EvpCipher cipher, std::string_view bytes, std::string_view key,
                                           std::string_view iv) {
    return RunCipher({NameOf(cipher), std::string(key), std::string(iv)}, CipherDirection::Encrypt, bytes);
}

std::optional<std::string> EvpDecryptBytes(EvpCipher cipher, std::string_view bytes, std::string_view key,
                                           std::string_view iv) {
    return RunCipher({NameOf(cipher), std::string(key), std::string(iv)}, CipherDirection::Decrypt, bytes);
}

CString EvpDecryptBytesWithKey(std::string_view bytes, std::string_view key, std::string_view iv,
                               EvpKeyedCipher cipher) {
    const CipherSetup setup{NameOf(cipher), std::string(key), std::string(iv)};
    return RunCipher(setup, CipherDirection::Decrypt, bytes).value_or("");
}

} // namespace kavina
