#pragma once

#include "kavina/cstring.h"

#include <optional>

/// The enciphering of values in a settings archive. Key and IV come from the pass phrase as with
/// `openssl enc -nosalt -md sha256`: no salt and one iteration, which is weak, and fixed because stored
/// values depend on it.
namespace kavina {

enum class EvpCipher { Aes128Cbc = 0, Aes256Cbc = 1, Aes192Cbc = 2, Aes256Cfb = 3 };

/// The enciphered form is Base64 in lines of 64 characters. An empty text, and any failure, gives an
/// empty text.
KAVINA_API CString EvpEncryptString(const CString& text, const CString& passPhrase, EvpCipher cipher);
KAVINA_API CString EvpDecryptString(const CString& base64, const CString& passPhrase, EvpCipher cipher);

/// Nothing when a step fails, or key or IV has a length that the cipher refuses.
KAVINA_API std::optional<std::string> EvpEncryptBytes(EvpCipher cipher, std::string_view bytes,
                                                      std::string_view key, std::string_view iv);
KAVINA_API std::optional<std::string> EvpDecryptBytes(EvpCipher cipher, std::string_view bytes,
                                                      std::string_view key, std::string_view iv);

/// Any other number means AES-256-CFB too.
enum class EvpKeyedCipher { Aes128Gcm = 0, Aes256Gcm = 1, Aes256Cfb = 2 };

/// It is given no tag, so it does NOT authenticate: changed GCM bytes decipher to a changed text.
/// Empty on failure.
KAVINA_API CString EvpDecryptBytesWithKey(std::string_view bytes, std::string_view key, std::string_view iv,
                                          EvpKeyedCipher cipher);

} // namespace kavina
