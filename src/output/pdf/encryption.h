#pragma once

#include "kavina/pdf_settings.h"

#include <optional>

namespace kavina {

/// How a file is to be encrypted with RC4, whichever library writes it.
struct PdfEncryption {
    std::string userPassword; ///< Bytes of code page 1250.
    std::string ownerPassword;
    int permissions = 0; ///< Only bits of PdfPermission.
    int keyBits = 0;     ///< 40 or 128.
};

/// Nothing when no encryption is asked. Throws CsException when a stored password was lost.
std::optional<PdfEncryption> MakePdfEncrypt(const tsPdfEncryptSettings& settings);

/// The password, or a random one in place of none: an empty owner's password would open the file to anyone.
std::string OwnerPasswordOrRandom(const CString& password);

} // namespace kavina
