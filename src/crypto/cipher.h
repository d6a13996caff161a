#pragma once

#include <optional>
#include <string>

namespace kavina {

enum class CipherDirection { Decrypt = 0, Encrypt = 1 };

struct CipherSetup {
    const char* name = ""; ///< As OpenSSL knows it.
    std::string key;
    std::string iv;
    std::size_t effectiveKeyBits = 0; ///< RC2 only.
};

/// Runs a cipher once over all the input, with PKCS #7 padding where it has blocks. Nothing when a step
/// fails or the cipher refuses the length of key or IV. GCM has no tag here, so it authenticates nothing.
std::optional<std::string> RunCipher(const CipherSetup& setup, CipherDirection direction,
                                     std::string_view input);

/// From the system's generator. Throws CsException when that fails.
std::string RandomBytes(std::size_t count);

} // namespace kavina
