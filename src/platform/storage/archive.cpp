/*
 * Moves values between memory and a compact byte form through one buffer and two pairs of
 * pointers. When storing, m_write and m_writeEnd bound the free part of m_buffer, and Grow()
 * enlarges it. When loading, m_read and m_readEnd bound the unread bytes, which lie in the
 * caller's memory or in the piece that Fetch() last got from the source. The pair for the other
 * direction is empty, so an access of one byte or more in the wrong direction ends up in Grow() or
 * Fetch(), which throw.
 */
#include "platform/storage/archive.h"

#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <QString>

#include <algorithm>

namespace kavina {
namespace {

constexpr std::size_t kFirstBufferSize = 4096;
constexpr std::size_t kFetchSize = 64 * 1024;

// A length or count that needs a wider field starts with the largest value of the narrower one.
constexpr std::uint8_t kWiderThanByte = 0xFF;
constexpr std::uint16_t kWiderThanWord = 0xFFFF;
constexpr std::uint16_t kUtf16Mark = 0xFFFE;

CString Describe(ArchiveError cause) {
    switch (cause) {
    case ArchiveError::EndOfFile: return u8"Data předčasně končí";
    case ArchiveError::BadClass: return u8"Data obsahují neznámý nebo neočekávaný objekt";
    case ArchiveError::BadIndex: return u8"Data obsahují neplatný odkaz";
    case ArchiveError::BadValue: return u8"Data obsahují neplatnou hodnotu";
    case ArchiveError::TooDeep: return u8"Objekty jsou vnořeny příliš hluboko";
    case ArchiveError::WrongDirection: return u8"Archiv není otevřen pro tuto operaci";
    }
    return {};
}

/// Fails for a size that 32 bits cannot hold.
void WriteDwordSize(CArchive& archive, std::size_t size) {
    if (!std::in_range<std::uint32_t>(size))
        archive.Fail();
    archive.WriteDword(size);
}

/// Nothing when the mark of a UTF-16 text stands in place of the length.
std::optional<std::size_t> ReadLength(CArchive& archive) {
    if (const std::uint8_t length = archive.ReadByte(); length != kWiderThanByte)
        return length;
    const std::uint16_t length = archive.ReadWord();
    if (length == kUtf16Mark)
        return std::nullopt;
    return length == kWiderThanWord ? archive.ReadDword() : length;
}

} // namespace

CArchiveException::CArchiveException(ArchiveError cause, std::uint64_t position)
    : CsException(Describe(cause) + " (pozice " + IntToText(Saturate<std::int64_t>(position)) + ")."),
      m_cause(cause), m_position(position) {}

// Bytes given directly count as fetched, so an archive over memory has m_unfetched 0, and one over
// a source starts with its whole size there.
CArchive::CArchive(bool storing, std::string_view bytes, Source source, std::uint64_t size,
                   CsArchiveClasses classes)
    : m_storing(storing), m_read(bytes.begin()), m_readEnd(bytes.end()), m_source(std::move(source)),
      m_size(size), m_unfetched(size - bytes.size()), m_tables{classes} {}

CArchive CArchive::ForStoring(CsArchiveClasses classes) {
    return {true, {}, {}, 0, classes};
}

CArchive CArchive::ForLoading(std::string_view bytes, CsArchiveClasses classes) {
    return {false, bytes, {}, bytes.size(), classes};
}

CArchive CArchive::ForLoading(Source source, std::uint64_t size, CsArchiveClasses classes) {
    return {false, {}, std::move(source), size, classes};
}

std::uint64_t CArchive::GetPosition() const {
    return m_storing ? m_size + GetBytes().size() : m_size - GetBytesLeft();
}

std::string_view CArchive::GetBytes() const {
    // m_write is null before the first write and after TakeBytes, and then there is no range to
    // form.
    return m_write ? std::string_view(m_buffer.data(), m_write) : std::string_view();
}

std::string CArchive::TakeBytes() {
    if (!m_storing)
        Fail(ArchiveError::WrongDirection);
    // Cuts off the unused tail of the buffer. The size must be taken before the pointers are
    // cleared; the null pointers then make the next write call Grow() for a new buffer.
    m_buffer.resize(GetBytes().size());
    m_size += m_buffer.size();
    m_write = m_writeEnd = nullptr;
    return std::exchange(m_buffer, {});
}

void CArchive::Fail(ArchiveError cause) const {
    throw CArchiveException(cause, GetPosition());
}

void CArchive::Grow(std::size_t size) {
    if (!m_storing)
        Fail(ArchiveError::WrongDirection);
    const std::size_t used = GetBytes().size();
    // Doubling keeps the number of copies low over many small writes: with 4096 bytes used, 10
    // more give 8192. The buffer may move, so both pointers are set anew.
    m_buffer.resize(std::max({used + size, 2 * used, kFirstBufferSize}));
    m_write = m_buffer.data() + used;
    m_writeEnd = m_buffer.data() + m_buffer.size();
}

void CArchive::Fetch(std::size_t size) {
    if (m_storing)
        Fail(ArchiveError::WrongDirection);
    // Comes before the allocation, so a damaged length cannot ask for more memory than the archive
    // has bytes. An archive over memory also stops here, before its empty source would be called.
    CheckCount(size);
    // The unread tail moves to the front of the new piece. With 3 bytes unread, 8 wanted and 1000
    // left in all, `next` becomes 1000 bytes long and the source fills 997. Views from earlier
    // reads are invalid once m_buffer is replaced.
    std::string next(m_read, m_readEnd);
    const std::size_t kept = next.size();
    next.resize(std::min<std::uint64_t>(std::max(size, kFetchSize), GetBytesLeft()));
    if (!m_source(std::span(next).subspan(kept)))
        Fail(ArchiveError::EndOfFile);
    m_unfetched -= next.size() - kept;
    m_buffer = std::move(next);
    m_read = m_buffer.data();
    m_readEnd = m_read + m_buffer.size();
}

void CArchive::SetContext(const std::type_info& type, void* context) {
    // Types are compared by value, not by address, and an older pointer for the same type is
    // replaced.
    std::erase_if(m_contexts, [&](const auto& entry) { return *entry.first == type; });
    m_contexts.emplace_back(&type, context);
}

void* CArchive::GetContext(const std::type_info& type) const {
    const auto found =
        std::ranges::find_if(m_contexts, [&](const auto& entry) { return *entry.first == type; });
    return found == m_contexts.end() ? nullptr : found->second;
}

void CArchive::WriteBytes(std::string_view bytes) {
    std::ranges::copy(bytes, Extend(bytes.size()));
}

void CArchive::WriteString(const CString& text) {
    const std::size_t length = text.View().size();
    WriteByte(std::min<std::size_t>(length, kWiderThanByte));
    // Compared with the mark and not with 0xFFFF: a length of 65534 written as a word would be
    // read as the mark of UTF-16 text, so it already takes the double word.
    if (length >= kUtf16Mark) {
        WriteWord(kWiderThanWord);
        WriteDwordSize(*this, length);
    } else if (length >= kWiderThanByte) {
        WriteWord(length);
    }
    WriteBytes(text.View());
}

CString CArchive::ReadString() {
    if (const auto length = ReadLength(*this))
        return CString(View(*length));
    // Behind the mark a second length follows in the same form, counting 16-bit units. Another
    // mark in its place is an error.
    const auto units = ReadLength(*this);
    if (!units)
        Fail();
    // Viewed before the string is allocated, so that the length has been checked against the bytes
    // left.
    const std::string_view bytes = View(*units * sizeof(QChar));
    QString text(static_cast<qsizetype>(*units), Qt::Uninitialized);
    std::ranges::copy(bytes, reinterpret_cast<char*>(text.data()));
    return CString::FromQString(text);
}

void CArchive::WriteCount(std::size_t count) {
    // Counts have no UTF-16 mark, so 65534 still fits the word; from 65535 on, the double word
    // follows.
    WriteWord(std::min<std::size_t>(count, kWiderThanWord));
    if (count >= kWiderThanWord)
        WriteDwordSize(*this, count);
}

std::size_t CArchive::ReadCount(std::size_t elementSize) {
    const std::uint16_t count = ReadWord();
    return CheckCount(count == kWiderThanWord ? ReadDword() : count, elementSize);
}

std::size_t CArchive::CheckCount(std::uint64_t count, std::size_t elementSize) const {
    // Dividing avoids the overflow that count * elementSize could cause. With 10 bytes left and
    // elements of 4, two pass and three fail.
    if (elementSize > 0 && count > GetBytesLeft() / elementSize)
        Fail(ArchiveError::EndOfFile);
    return count;
}

void CArchive::WritePoint(CPoint point) {
    WriteLong(point.x);
    WriteLong(point.y);
}

void CArchive::WriteSize(CSize size) {
    WritePoint({size.cx, size.cy});
}

void CArchive::WriteRect(const CRect& rect) {
    WritePoint(rect.TopLeft());
    WritePoint(rect.BottomRight());
}

// A braced list is evaluated from left to right.
CPoint CArchive::ReadPoint() {
    return {ReadLong(), ReadLong()};
}

CSize CArchive::ReadSize() {
    return {ReadLong(), ReadLong()};
}

CRect CArchive::ReadRect() {
    return {ReadPoint(), ReadPoint()};
}

void CArchive::ExchangeString(CString& field) {
    if (m_storing)
        WriteString(field);
    else
        field = ReadString();
}

void CArchive::ExchangeRect(CRect& field) {
    if (m_storing)
        WriteRect(field);
    else
        field = ReadRect();
}

} // namespace kavina
