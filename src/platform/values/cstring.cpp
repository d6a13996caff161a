/*
 * Keeps text as one code page 1250 byte per character and converts it to and from UTF-8 and
 * QString at its borders, where characters can be lost. Incoming UTF-8 takes the cheapest route
 * that fits: ASCII is copied, well-formed text goes through DecodeWellFormed, and the rest through
 * Qt and FromQString. Both decoders tell CsUnkeptTextWatch what the code page lacks, by position
 * in the resulting bytes. Searches and cuts take int positions and pass them through Clamp, so one
 * out of range moves to the nearer end instead of throwing.
 */
#include "kavina/cstring.h"

#include "platform/values/cp1250.h"
#include "platform/values/text_watch.h"
#include "platform/values/utf8.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace kavina {

namespace {

// TrimmedRight adds one to this -1 and relies on getting 0.
int ToPosition(std::size_t found) {
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

/// UTF-8 and the code page agree on these bytes, which most texts are made of.
bool IsAscii(std::string_view bytes) {
    constexpr unsigned char kFirstNonAscii = 0x80;
    return std::ranges::all_of(bytes,
                               [](char byte) { return static_cast<unsigned char>(byte) < kFirstNonAscii; });
}

/// Decodes well-formed UTF-8 straight into the code page, a character that it lacks becoming '?', and tells
/// the characters lost to a `CsUnkeptTextWatch`. Nothing for any other text, or one with a byte order mark,
/// which Qt decodes as it always has.
std::optional<std::string> DecodeWellFormed(std::string_view utf8) {
    constexpr char32_t kByteOrderMark = 0xFEFF;
    std::string bytes;
    bytes.reserve(utf8.size());
    // Losses are held back until the whole text has proved well-formed. Told at once, they would
    // be told again by FromQString when a later bad sequence sends the text through Qt.
    std::vector<UnkeptCharacter> unkept;
    for (std::size_t index = 0; index < utf8.size();) {
        if (const auto lead = static_cast<unsigned char>(utf8[index]); lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++index;
            continue;
        }
        const std::optional<Utf8Character> character = ReadUtf8Character(utf8.substr(index));
        if (!character || character->code == kByteOrderMark)
            return std::nullopt;
        // The position is taken before the substitute is appended, so it points at the substitute
        // itself. The list stops at one more than kMostPlaced, however many characters are lost.
        if (!cp1250::FromUnicode(character->code) && unkept.size() < CsUnkeptTextWatch::kMostPlaced + 1)
            unkept.push_back({bytes.size(), character->code});
        bytes += cp1250::FromUnicodeOrSubstitute(character->code);
        index += character->length;
    }
    for (const UnkeptCharacter& character : unkept)
        CsUnkeptTextWatch::NoteAt(character.position, character.code);
    return bytes;
}

} // namespace

CString::CString(const char8_t* utf8) : CString(FromUtf8(reinterpret_cast<const char*>(utf8))) {}

// A negative count gives an empty text; unclamped, it would turn into a huge size.
CString::CString(char byte, int count) : m_bytes(std::max(count, 0), byte) {}

CString CString::FromUtf8(std::string_view utf8) {
    if (IsAscii(utf8))
        return CString(utf8);
    if (std::optional<std::string> bytes = DecodeWellFormed(utf8))
        return std::move(*bytes);
    return FromQString(QString::fromUtf8(utf8.data(), std::ssize(utf8)));
}

// Takes bytes that may be UTF-8 or already in the code page. A byte order mark or a non-ASCII byte
// calls for an attempt at UTF-8, and if that fails the bytes are kept as code page text. A lone
// E8, for example, is not well-formed UTF-8, so it stays the single byte E8.
CString CString::FromSettingsBytes(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.starts_with(kByteOrderMark);
    const std::string_view text = marked ? bytes.substr(kByteOrderMark.size()) : bytes;
    if (marked || !IsAscii(text)) {
        if (std::optional<std::string> decoded = DecodeWellFormed(text))
            return std::move(*decoded);
    }
    // Plain ASCII comes here too, as it reads the same either way. After a failed attempt the
    // bytes of a mark are kept with the rest.
    return CString(bytes);
}

CString CString::FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text[index];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one.
        const bool pair =
            unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
        if (unit.isLowSurrogate()) {
            // The second half of a pair was told with the first; a lone one is dropped.
            if (index == 0 || !text[index - 1].isHighSurrogate())
                CsUnkeptTextWatch::NoteAt(bytes.size(), unit.unicode());
            continue;
        }
        if (!cp1250::FromUnicode(unit.unicode()))
            CsUnkeptTextWatch::NoteAt(bytes.size(), pair ? QChar::surrogateToUcs4(unit, text[index + 1])
                                                         : char32_t{unit.unicode()});
        // For a pair this runs once, on its first half, so a character outside the basic plane
        // leaves one substitute and not two.
        bytes += cp1250::FromUnicodeOrSubstitute(unit.unicode());
    }
    return bytes;
}

std::string CString::ToUtf8() const {
    if (IsAscii(m_bytes))
        return m_bytes;
    std::string utf8;
    utf8.reserve(m_bytes.size() + m_bytes.size() / 2);
    cp1250::AppendUtf8(utf8, m_bytes);
    return utf8;
}

// Each byte becomes exactly one UTF-16 unit, so positions in the CString and the QString agree.
QString CString::ToQString() const {
    QString text(GetLength(), Qt::Uninitialized);
    std::ranges::transform(m_bytes, text.begin(), cp1250::ToUnicode);
    return text;
}

// Brings a position or a count into 0 to the length, both ends included. The length itself is a
// valid start for substr, insert and erase, where a larger one would throw.
std::size_t CString::Clamp(int position) const {
    return std::clamp(position, 0, GetLength());
}

CString CString::Left(int count) const {
    return m_bytes.substr(0, Clamp(count));
}

CString CString::Right(int count) const {
    return m_bytes.substr(m_bytes.size() - Clamp(count));
}

CString CString::Mid(int first) const {
    return m_bytes.substr(Clamp(first));
}

// The count is clamped to the whole length and not to what follows `first`; substr cuts off the
// excess. Mid(3, 10) of "abcde" becomes substr(3, 5) and gives "de".
CString CString::Mid(int first, int count) const {
    return m_bytes.substr(Clamp(first), Clamp(count));
}

// An empty text is never found, whereas std::string would find it at the start position. Replace
// depends on this: with an empty `from` its loop would not advance.
int CString::Find(const CString& text, int start) const {
    return text.IsEmpty() ? -1 : ToPosition(m_bytes.find(text.m_bytes, Clamp(start)));
}

int CString::Find(char byte, int start) const {
    return ToPosition(m_bytes.find(byte, Clamp(start)));
}

int CString::FindOneOf(const CString& bytes, int start) const {
    return ToPosition(m_bytes.find_first_of(bytes.m_bytes, Clamp(start)));
}

int CString::ReverseFind(char byte) const {
    return ToPosition(m_bytes.rfind(byte));
}

// Compares by lower-case byte value, not by alphabet, and unsigned, so that accented letters come
// after the ASCII ones. When one text begins with the other, the difference in length decides:
// "ab" against "ABCD" gives -2.
int CString::CompareNoCase(const CString& other) const {
    const auto folded = [](char byte) { return static_cast<unsigned char>(cp1250::ToLower(byte)); };
    const auto [mine, theirs] = std::ranges::mismatch(m_bytes, other.m_bytes, {}, folded, folded);
    if (mine == end() || theirs == other.end())
        return GetLength() - other.GetLength();
    return folded(*mine) - folded(*theirs);
}

bool CString::EqualsNoCase(const CString& other) const {
    return GetLength() == other.GetLength() && CompareNoCase(other) == 0;
}

CString CString::Upper() const {
    CString result = *this;
    std::ranges::transform(m_bytes, result.m_bytes.begin(), cp1250::ToUpper);
    return result;
}

CString CString::Lower() const {
    CString result = *this;
    std::ranges::transform(m_bytes, result.m_bytes.begin(), cp1250::ToLower);
    return result;
}

CString CString::Trimmed(std::string_view bytes) const {
    return TrimmedLeft(bytes).TrimmedRight(bytes);
}

// When every byte is to be trimmed the search gives npos, which substr would reject; the length
// makes it an empty text.
CString CString::TrimmedLeft(std::string_view bytes) const {
    return m_bytes.substr(std::min(m_bytes.find_first_not_of(bytes), m_bytes.size()));
}

CString CString::TrimmedRight(std::string_view bytes) const {
    return Left(ToPosition(m_bytes.find_last_not_of(bytes)) + 1);
}

void CString::Insert(int index, const CString& text) {
    m_bytes.insert(Clamp(index), text.m_bytes);
}

void CString::Delete(int index, int count) {
    m_bytes.erase(Clamp(index), Clamp(count));
}

// Replaces from left to right without searching what it has put in: "aa" to "a" turns "aaa" into
// "aa" with one change. The text itself stays untouched until the loop ends, since Find and the
// copied stretches still read it.
int CString::Replace(const CString& from, const CString& to) {
    std::string result;
    int changes = 0;
    int copied = 0;
    for (int found = Find(from); found >= 0; found = Find(from, copied)) {
        result.append(m_bytes, copied, found - copied).append(to.m_bytes);
        copied = found + from.GetLength();
        ++changes;
    }
    if (changes > 0)
        m_bytes = std::move(result.append(m_bytes, copied));
    return changes;
}

int CString::Replace(char from, char to) {
    // Counted first, because afterwards the replaced bytes can't be told from those that equalled
    // `to` before.
    const auto changes = static_cast<int>(std::ranges::count(m_bytes, from));
    std::ranges::replace(m_bytes, from, to);
    return changes;
}

int CString::Remove(char byte) {
    return static_cast<int>(std::erase(m_bytes, byte));
}

CString& CString::operator+=(const CString& text) {
    m_bytes += text.m_bytes;
    return *this;
}

CString& CString::operator+=(char byte) {
    m_bytes += byte;
    return *this;
}

std::ostream& operator<<(std::ostream& stream, const CString& text) {
    return stream << text.ToUtf8();
}

} // namespace kavina
