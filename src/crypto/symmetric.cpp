#include "kavina/crypto/symmetric.h"

#include "crypto/cipher.h"
#include "kavina/crypto/codecs.h"

namespace kavina {

namespace {

constexpr std::size_t kAes128KeySize = 16;
constexpr std::size_t kAes256KeySize = 32;
constexpr std::size_t kDesKeySize = 8;
constexpr std::size_t kDesXKeySize = 24;
constexpr std::size_t kWeakRc2KeySize = 5;
constexpr std::size_t kPaddedRc2KeySize = 16;

std::optional<std::string> KeyMaterial(const std::string& digest, CipherIndex cipher) {
    switch (cipher) {
    case CipherIndex::Aes:
        return digest.substr(0, digest.size() >= kAes256KeySize ? kAes256KeySize : kAes128KeySize);
    case CipherIndex::Des: return digest.substr(0, kDesKeySize);
    case CipherIndex::DesX:
        return digest.size() >= kDesXKeySize ? std::optional(digest.substr(0, kDesXKeySize)) : std::nullopt;
    case CipherIndex::Rc2With40BitsPadded:
        return digest.substr(0, kWeakRc2KeySize).append(kPaddedRc2KeySize - kWeakRc2KeySize, '\0');
    case CipherIndex::Rc2With40Bits: return digest.substr(0, kWeakRc2KeySize);
    case CipherIndex::Rc2:
    case CipherIndex::Rc4: return digest;
    }
    return std::nullopt;
}

CipherSetup SetupOf(const CsCrypto::CsSymmetricKey& key) {
    const std::string shortIv(8, '\0');
    const std::string longIv(16, '\0');
    const std::string& material = key.material;
    switch (key.cipher) {
    case CipherIndex::Aes:
        return {material.size() == kAes256KeySize ? "AES-256-CBC" : "AES-128-CBC", material, longIv};
    case CipherIndex::Des: return {"DES-CBC", material, shortIv};
    case CipherIndex::DesX: return {"DESX-CBC", material, shortIv};
    case CipherIndex::Rc2: return {"RC2-CBC", material, shortIv, 8 * material.size()};
    case CipherIndex::Rc2With40BitsPadded:
    case CipherIndex::Rc2With40Bits: return {"RC2-CBC", material, shortIv, 8 * kWeakRc2KeySize};
    case CipherIndex::Rc4: return {"RC4", material};
    }
    return {};
}

std::optional<std::string> Crypt(CipherDirection direction, std::string_view bytes, const CString& passPhrase,
                                 HashIndex hash, CipherIndex cipher) {
    const auto key = DeriveSymmetricKey(passPhrase, hash, cipher);
    return key ? RunCipher(SetupOf(*key), direction, bytes) : std::nullopt;
}

} // namespace

std::optional<CString> GetCipherAlgorithmName(CipherIndex cipher) {
    switch (cipher) {
    case CipherIndex::Aes: return "AES";
    case CipherIndex::Des: return "DES";
    case CipherIndex::DesX: return "DESX";
    case CipherIndex::Rc2:
    case CipherIndex::Rc2With40BitsPadded:
    case CipherIndex::Rc2With40Bits: return "RC2";
    case CipherIndex::Rc4: return "RC4";
    }
    return std::nullopt;
}

std::optional<CsCrypto::CsSymmetricKey> DeriveSymmetricKey(const CString& passPhrase, HashIndex hash,
                                                           CipherIndex cipher) {
    const std::optional<CsHashData> digest = HashBytes(hash, passPhrase.View());
    const std::optional<std::string> material =
        digest ? KeyMaterial(digest->GetData(), cipher) : std::nullopt;
    if (!material)
        return std::nullopt;
    return CsCrypto::CsSymmetricKey{cipher, *material};
}

std::optional<std::string> EncryptBytes(std::string_view bytes, const CString& passPhrase, HashIndex hash,
                                        CipherIndex cipher) {
    return Crypt(CipherDirection::Encrypt, bytes, passPhrase, hash, cipher);
}

std::optional<std::string> DecryptBytes(std::string_view bytes, const CString& passPhrase, HashIndex hash,
                                        CipherIndex cipher) {
    return Crypt(CipherDirection::Decrypt, bytes, passPhrase, hash, cipher);
}

CString EncryptStringToText(const CString& text, const CString& passPhrase, HashIndex hash,
                            CipherIndex cipher) {
    return Base64Encode(EncryptBytes(text.View(), passPhrase, hash, cipher).value_or(""));
}

CString DecryptTextToString(const CString& base64, const CString& passPhrase, HashIndex hash,
                            CipherIndex cipher) {
    return DecryptBytes(Base64Decode(base64), passPhrase, hash, cipher).value_or("");
}

} // namespace kavina
