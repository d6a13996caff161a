/*
 * Turns the user's encryption settings into the parameters for writing a PDF, and replaces a
 * missing owner's password with a random one.
 */
#include "output/pdf/encryption.h"

#include "crypto/cipher.h"
#include "kavina/crypto/codecs.h"
#include "kavina/error.h"

namespace kavina {

std::optional<PdfEncryption> MakePdfEncrypt(const tsPdfEncryptSettings& settings) {
    constexpr int kShortKey = 40;
    constexpr int kLongKey = 128;
    constexpr int kAllPermissions = kPdfPrint | kPdfModify | kPdfCopy | kPdfAnnotate | kPdfFillForms |
                                    kPdfAccessibility | kPdfAssemble | kPdfPrintHighQuality;
    // Tested before PasswordLost, so a lost password matters only when encryption is wanted.
    if (!settings.Encrypt)
        return std::nullopt;
    if (settings.PasswordLost)
        throw CsException(u8"Uložené heslo PDF se nepodařilo rozšifrovat. Zadejte je v nastavení PDF znovu.");
    // Unknown permission bits are masked off, and any key length other than 40 becomes 128, so 56
    // gives 128.
    return PdfEncryption{settings.UserPassword.Bytes(), OwnerPasswordOrRandom(settings.OwnerPassword),
                         settings.Permissions & kAllPermissions,
                         settings.KeyLength == kShortKey ? kShortKey : kLongKey};
}

std::string OwnerPasswordOrRandom(const CString& password) {
    constexpr std::size_t kRandomBytes = 24; // As Base64 they fill the 32 characters that count.
    return (password.IsEmpty() ? Base64Encode(RandomBytes(kRandomBytes)) : password).Bytes();
}

} // namespace kavina
