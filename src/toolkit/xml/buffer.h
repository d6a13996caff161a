#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace kavina::CsXml {

/// The caller's storage for a document's bytes; a buffer only refers to it.
class CsBuffer {
public:
    virtual ~CsBuffer() = default;

    virtual std::string GetBytes() = 0;
    /// Replaces the content. False when the storage does not take it.
    [[nodiscard]] virtual bool SetBytes(std::string_view bytes) = 0;
};

class CsCByteArrayBuffer final : public CsBuffer {
public:
    explicit CsCByteArrayBuffer(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    std::string GetBytes() override;
    bool SetBytes(std::string_view bytes) override;

private:
    std::vector<std::uint8_t>& m_bytes;
};

/// What is stored ends at the first zero byte, so this form is not for UTF-16.
class CsCStringBuffer final : public CsBuffer {
public:
    explicit CsCStringBuffer(CString& text) : m_text(text) {}
    std::string GetBytes() override;
    bool SetBytes(std::string_view bytes) override;

private:
    CString& m_text;
};

/// Gives the rest of the stream and takes nothing.
class CsInputStreamBuffer final : public CsBuffer {
public:
    explicit CsInputStreamBuffer(std::istream& stream) : m_stream(stream) {}
    std::string GetBytes() override;
    bool SetBytes(std::string_view) override { return false; }

private:
    std::istream& m_stream;
};

/// Writes to the stream and gives nothing.
class CsOutputStreamBuffer final : public CsBuffer {
public:
    explicit CsOutputStreamBuffer(std::ostream& stream) : m_stream(stream) {}
    std::string GetBytes() override { return {}; }
    bool SetBytes(std::string_view bytes) override;

private:
    std::ostream& m_stream;
};

} // namespace kavina::CsXml
