/*
 * Each buffer adapts storage owned by the caller to one pair of calls, so the storage must outlive
 * the buffer.
 */
#include "toolkit/xml/buffer.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace kavina::CsXml {

std::string CsCByteArrayBuffer::GetBytes() {
    return {m_bytes.begin(), m_bytes.end()};
}

bool CsCByteArrayBuffer::SetBytes(std::string_view bytes) {
    m_bytes.assign(bytes.begin(), bytes.end());
    return true;
}

std::string CsCStringBuffer::GetBytes() {
    return m_text.Bytes();
}

bool CsCStringBuffer::SetBytes(std::string_view bytes) {
    // Without a zero byte `find` gives `npos`, and `substr` then keeps everything; "ab\0c" is
    // stored as "ab".
    m_text = CString(bytes.substr(0, bytes.find('\0')));
    return true;
}

std::string CsInputStreamBuffer::GetBytes() {
    return {std::istreambuf_iterator<char>(m_stream), std::istreambuf_iterator<char>()};
}

bool CsOutputStreamBuffer::SetBytes(std::string_view bytes) {
    return m_stream.write(bytes.data(), std::ssize(bytes)).flush().good();
}

} // namespace kavina::CsXml
