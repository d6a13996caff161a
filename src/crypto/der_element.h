#pragma once

#include <optional>
#include <string_view>

namespace kavina {

/// A cursor over DER bytes, which must outlive it. An element that would reach beyond them is not there.
class CsDerElement {
public:
    static constexpr unsigned char kSequence = 0x30;
    static constexpr unsigned char kSet = 0x31;

    /// The element that the bytes start with.
    static std::optional<CsDerElement> At(std::string_view bytes);

    unsigned char GetTag() const { return m_rest.front(); }
    std::size_t GetSize() const { return m_headerSize + m_contentSize; }
    std::string_view GetContent() const { return m_rest.substr(m_headerSize, m_contentSize); }
    std::string_view GetBytes() const { return m_rest.substr(0, GetSize()); }

    /// Neither stops at the end of the enclosing element, so an indefinite length can be entered.
    std::optional<CsDerElement> FirstChild() const { return At(m_rest.substr(m_headerSize)); }
    std::optional<CsDerElement> Next() const { return At(m_rest.substr(GetSize())); }

private:
    std::string_view m_rest; ///< From the tag to the end of all bytes.
    std::size_t m_headerSize = 2;
    std::size_t m_contentSize = 0;
};

} // namespace kavina
