#pragma once

#include "crypto/library_context.h"
#include "kavina/crypto/hash.h"
#include "platform/values/scope.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>

/// What the sources of this layer share of OpenSSL. No other layer includes it.
namespace kavina::openssl {

template <typename T, auto Free>
using Owned = std::unique_ptr<T, CsFreeWith<Free>>;
using Bio = Owned<BIO, BIO_free>;
using KeyContext = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;

inline const unsigned char* Data(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

inline unsigned char* Buffer(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// Reads the bytes in place. Null when they are too many for OpenSSL's `int`.
Bio ReadingBio(std::string_view bytes);

/// What `write` puts into the stream it is given; nothing unless it returns a positive number.
template <typename Write>
std::optional<std::string> Collect(Write write) {
    const Bio stream(BIO_new(BIO_s_mem()));
    if (!stream || write(stream.get()) <= 0)
        return std::nullopt;
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(stream.get(), &bytes);
    return std::string(bytes, bytes + size);
}

std::string_view View(const ASN1_STRING* text);

/// In the dotted form.
CString OidText(const ASN1_OBJECT* object);

/// Null for an index that names no digest.
const EVP_MD* DigestOf(HashIndex index);

/// A pass phrase callback that has none. Without one OpenSSL would ask on the terminal.
int NoPassPhrase(char*, int, int, void*);

} // namespace kavina::openssl
