#include "crypto/openssl.h"

#include <utility>

namespace kavina::openssl {

Bio ReadingBio(std::string_view bytes) {
    if (!std::in_range<int>(bytes.size()))
        return nullptr;
    return Bio(BIO_new_mem_buf(Data(bytes), static_cast<int>(bytes.size())));
}

std::string_view View(const ASN1_STRING* text) {
    return {reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
            static_cast<std::size_t>(ASN1_STRING_length(text))};
}

CString OidText(const ASN1_OBJECT* object) {
    const int length = OBJ_obj2txt(nullptr, 0, object, 1);
    if (length <= 0)
        return {};
    std::string text(length, '\0');
    OBJ_obj2txt(text.data(), length + 1, object, 1);
    return text;
}

const EVP_MD* DigestOf(HashIndex index) {
    const std::optional<CString> name = GetHashAlgorithmName(index);
    return name ? EVP_get_digestbyname(name->CStr()) : nullptr;
}

int NoPassPhrase(char*, int, int, void*) {
    return -1;
}

} // namespace kavina::openssl
