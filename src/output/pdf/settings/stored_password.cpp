/*
 * Converts PDF passwords to and from their stored text, using a pass phrase from the registry that
 * is made on first need. Both directions must use the same hash and cipher, or texts already
 * stored could no longer be read.
 */
#include "output/pdf/settings/stored_password.h"

#include "crypto/cipher.h"
#include "kavina/crypto/codecs.h"
#include "kavina/crypto/symmetric.h"
#include "kavina/error.h"
#include "platform/system/settings.h"

namespace kavina {
namespace {

constexpr HashIndex kHash = HashIndex::Sha1;
constexpr CipherIndex kCipher = CipherIndex::Des;

CString ReadPassPhrase() {
    return ReadRegistryString(kSettingsKey, kPdfPassPhraseSetting);
}

/// Empty when a new one could not be stored.
CString ReadOrMakePassPhrase() {
    constexpr std::size_t kRandomBytes = 27; // 36 characters of Base64.
    if (ReadPassPhrase().IsEmpty())
        WriteRegistryString(kSettingsKey, kPdfPassPhraseSetting, Base64Encode(RandomBytes(kRandomBytes)));
    // Read back after writing, so a write that failed shows up as an empty pass phrase.
    return ReadPassPhrase();
}

} // namespace

CString EncipherPassword(const CString& password) {
    if (password.IsEmpty())
        return {};
    const CString passPhrase = ReadOrMakePassPhrase();
    CString stored =
        passPhrase.IsEmpty() ? CString() : EncryptStringToText(password, passPhrase, kHash, kCipher);
    // An empty result must not be returned, as it would be stored as having no password.
    if (stored.IsEmpty())
        throw CsException(u8"Heslo PDF se nepodařilo zašifrovat.");
    return stored;
}

std::optional<CString> DecipherPassword(const CString& stored) {
    if (stored.IsEmpty())
        return CString();
    const std::string bytes = Base64Decode(stored);
    // Does not make a pass phrase: a new one could not decipher an old text.
    const CString passPhrase = ReadPassPhrase();
    if (bytes.empty() || passPhrase.IsEmpty())
        return std::nullopt;
    return DecryptBytes(bytes, passPhrase, kHash, kCipher);
}

} // namespace kavina
