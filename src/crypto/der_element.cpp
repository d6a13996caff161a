#include "crypto/der_element.h"

namespace kavina {

std::optional<CsDerElement> CsDerElement::At(std::string_view bytes) {
    constexpr unsigned char kLongForm = 0x80;

    CsDerElement element;
    element.m_rest = bytes;
    if (bytes.size() < element.m_headerSize)
        return std::nullopt;

    const unsigned char length = bytes[1];
    if (length < kLongForm) {
        element.m_contentSize = length;
    } else {
        const std::size_t octets = length - kLongForm;
        for (const unsigned char octet : bytes.substr(element.m_headerSize, octets)) {
            element.m_contentSize = element.m_contentSize << 8 | octet;
            if (element.m_contentSize > bytes.size())
                return std::nullopt;
        }
        element.m_headerSize += octets;
    }
    return element.GetSize() <= bytes.size() ? std::optional(element) : std::nullopt;
}

} // namespace kavina
