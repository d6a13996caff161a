#include "output/spreadsheet/band_spool.h"

#include "platform/system/file_error.h"

#include <cstring>
#include <type_traits>

namespace kavina {

namespace {

/// Puts a page's fields into bytes, each as it lies in memory, and a text or a list after its length.
class CsPut {
public:
    explicit CsPut(std::string& bytes) : m_bytes(bytes) {}

    template <typename T>
    void Value(const T& value) {
        Items(&value, 1);
    }
    void Text(const CString& text) {
        Value(text.View().size());
        m_bytes += text.View();
    }
    template <typename T>
    void List(const std::vector<T>& items) {
        Value(items.size());
        Items(items.data(), items.size());
    }
    /// The length of a list whose items follow one by one.
    template <typename T>
    void Count(const std::vector<T>& items) {
        Value(items.size());
    }

private:
    template <typename T>
    void Items(const T* items, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(items), count * sizeof(T));
    }

    std::string& m_bytes;
};

/// Takes back what `CsPut` put, in the same order. Throws CsFileException where the bytes end too early.
class CsTake {
public:
    explicit CsTake(std::string_view bytes) : m_bytes(bytes) {}

    template <typename T>
    void Value(T& value) {
        Items(&value, 1);
    }
    void Text(CString& text) { text = CString(Bytes(Length(1))); }
    template <typename T>
    void List(std::vector<T>& items) {
        items.resize(Length(sizeof(T)));
        Items(items.data(), items.size());
    }
    template <typename T>
    void Count(std::vector<T>& items) {
        items.resize(Length(1));
    }

private:
    /// A length of items that each take at least `itemSize` of the bytes left.
    std::size_t Length(std::size_t itemSize) {
        std::size_t length = 0;
        Value(length);
        if (length > m_bytes.size() / itemSize)
            throw CsFileException(std::errc::io_error, {});
        return length;
    }

    template <typename T>
    void Items(T* items, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (count == 0)
            return; // an empty list may have no storage at all
        std::memcpy(static_cast<void*>(items), Bytes(count * sizeof(T)).data(), count * sizeof(T));
    }

    std::string_view Bytes(std::size_t count) {
        if (count > m_bytes.size())
            throw CsFileException(std::errc::io_error, {});
        const std::string_view bytes = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return bytes;
    }

    std::string_view m_bytes;
};

/// Names every field of a page once, for both directions: `Page` is const for a `CsPut`.
template <typename Stream, typename Page>
void ExchangePage(Stream& stream, Page& bands) {
    stream.Count(bands);
    for (auto& band : bands) {
        stream.Value(band.height);
        stream.Value(band.narrow);
        stream.Value(band.skipped);
        stream.Count(band.texts);
        for (auto& text : band.texts) {
            auto& style = text.style;
            stream.Value(text.rect);
            stream.Value(style.height);
            stream.Value(style.color);
            stream.Value(style.alignment);
            stream.Value(style.bold);
            stream.Value(style.italic);
            stream.Value(style.underline);
            stream.Value(style.strikeOut);
            stream.Value(style.wraps);
            stream.Value(text.decimalSeparator);
            stream.Value(text.thousandsSeparator);
            stream.Text(text.text);
            stream.Text(text.markup);
            stream.Text(style.face);
        }
        stream.List(band.lines);
        stream.List(band.fills);
    }
}

} // namespace

void CsBandSpool::AddPage(const std::vector<SheetBand>& bands) {
    m_page.clear();
    CsPut put(m_page);
    put.Value(std::size_t());
    ExchangePage(put, bands);
    const std::size_t length = m_page.size() - sizeof length;
    std::memcpy(m_page.data(), &length, sizeof length);
    m_spool.Write(m_page);
}

std::vector<SheetBand> CsBandSpool::NextPage() {
    const auto read = [this](std::uint64_t length) {
        if (length > m_spool.GetSize() - m_read)
            throw CsFileException(std::errc::io_error, {});
        m_page.clear();
        m_spool.Read(m_read, length, [this](std::string_view bytes) { m_page += bytes; });
        m_read += length;
        return CsTake(m_page);
    };
    std::size_t length = 0;
    read(sizeof length).Value(length);
    CsTake page = read(length);
    std::vector<SheetBand> bands;
    ExchangePage(page, bands);
    return bands;
}

} // namespace kavina
