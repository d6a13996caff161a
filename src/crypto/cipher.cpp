/*
 * Runs symmetric ciphers through OpenSSL in one pass and supplies random bytes. RunCipher picks
 * the cipher first, then SetLengths fits it to the given key and IV, and only then are these
 * loaded, because a key is read with the length set at that moment. A cipher step that fails gives
 * nothing, while missing random bytes throw.
 */
#include "crypto/cipher.h"

#include "crypto/openssl.h"
#include "kavina/error.h"

#include <openssl/core_names.h>
#include <openssl/rand.h>

#include <array>
#include <utility>

namespace kavina {

namespace {

/// A cipher whose length is fixed may ignore the request, so the lengths are read back.
bool SetLengths(EVP_CIPHER_CTX* context, const CipherSetup& setup) {
    std::size_t keySize = setup.key.size();
    std::size_t ivSize = setup.iv.size();
    std::size_t keyBits = setup.effectiveKeyBits;
    // The parameters hold pointers to the locals above, which must live until the values are set.
    // With effectiveKeyBits 0 the third parameter ends the list early.
    const std::array parameters = {
        OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_KEYLEN, &keySize),
        OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_IVLEN, &ivSize),
        keyBits > 0 ? OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_RC2_KEYBITS, &keyBits)
                    : OSSL_PARAM_construct_end(),
        OSSL_PARAM_construct_end(),
    };
    return EVP_CIPHER_CTX_set_params(context, parameters.data()) > 0 &&
           std::cmp_equal(EVP_CIPHER_CTX_get_key_length(context), keySize) &&
           std::cmp_equal(EVP_CIPHER_CTX_get_iv_length(context), ivSize);
}

} // namespace

std::optional<std::string> RunCipher(const CipherSetup& setup, CipherDirection direction,
                                     std::string_view input) {
    using namespace openssl;
    const CsOpenSslScope scope;
    const Owned<EVP_CIPHER, EVP_CIPHER_free> cipher(EVP_CIPHER_fetch(nullptr, setup.name, nullptr));
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    const int encrypt = static_cast<int>(direction);
    if (!cipher || !context || !std::in_range<int>(input.size() + EVP_MAX_BLOCK_LENGTH) ||
        !EVP_CipherInit_ex2(context.get(), cipher.get(), nullptr, nullptr, encrypt, nullptr) ||
        !SetLengths(context.get(), setup) ||
        !EVP_CipherInit_ex2(context.get(), nullptr, Data(setup.key), Data(setup.iv), encrypt, nullptr))
        return std::nullopt;

    // Padding can add a block: 16 bytes under AES-CBC encrypt to 16 in the update and 16 more in
    // the final step, within the 48 reserved.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int size = 0;
    if (!EVP_CipherUpdate(context.get(), Buffer(output), &size, Data(input), static_cast<int>(input.size())))
        return std::nullopt;
    int lastSize = 0;
    // The final step of GCM decryption would ask for a tag, and none is given, so lastSize stays
    // 0.
    if (EVP_CIPHER_get_mode(cipher.get()) != EVP_CIPH_GCM_MODE &&
        !EVP_CipherFinal_ex(context.get(), Buffer(output) + size, &lastSize))
        return std::nullopt;
    output.resize(size + lastSize);
    return output;
}

std::string RandomBytes(std::size_t count) {
    const CsOpenSslScope scope;
    std::string bytes(count, '\0');
    if (RAND_bytes_ex(nullptr, openssl::Buffer(bytes), count, 0) != 1)
        throw CsException(u8"Systém neposkytl náhodná čísla.");
    return bytes;
}

} // namespace kavina
