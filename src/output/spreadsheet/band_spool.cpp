#include "output/spreadsheet/band_spool.h"

#include "platform/system/file_error.h"

#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace kavina {

namespace {

/// What a band holds besides its lists, and how long they are.
struct CsBandRecord {
    int height;
    bool narrow;
    bool skipped;
    std::size_t texts;
    std::size_t lines;
    std::size_t fills;
};

/// A text's fields but for its three texts, and their lengths.
struct CsTextRecord {
    CRect rect;
    int height;
    COLORREF color;
    TextAlignment alignment;
    std::array<bool, 5> flags;
    char decimalSeparator;
    char thousandsSeparator;
    std::size_t text;
    std::size_t markup;
    std::size_t face;
};

class CsPut {
public:
    explicit CsPut(std::string& bytes) : m_bytes(bytes) {}

    template <typename T>
    void Items(const T* items, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(items), count * sizeof(T));
    }

    template <typename T>
    void Item(const T& item) {
        Items(&item, 1);
    }

    void Text(const CString& text) { m_bytes += text.View(); }

private:
    std::string& m_bytes;
};

/// Throws CsFileException where the bytes end too early.
class CsTake {
public:
    explicit CsTake(std::string_view bytes) : m_bytes(bytes) {}

    template <typename T>
    void Items(T* items, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (count == 0)
            return; // an empty list may have no storage at all
        std::memcpy(static_cast<void*>(items), Bytes(count * sizeof(T)).data(), count * sizeof(T));
    }

    template <typename T>
    T Item() {
        T item;
        Items(&item, 1);
        return item;
    }

    CString Text(std::size_t length) { return CString(Bytes(length)); }

private:
    std::string_view Bytes(std::size_t count) {
        if (count > m_bytes.size())
            throw CsFileException(std::errc::io_error, {});
        const std::string_view bytes = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return bytes;
    }

    std::string_view m_bytes;
};

void PutPage(CsPut& put, const std::vector<SheetBand>& bands) {
    put.Item(bands.size());
    for (const SheetBand& band : bands) {
        // Set field by field, so that the padding stays zero.
        CsBandRecord record{};
        record.height = band.height;
        record.narrow = band.narrow;
        record.skipped = band.skipped;
        record.texts = band.texts.size();
        record.lines = band.lines.size();
        record.fills = band.fills.size();
        put.Item(record);
        for (const SheetText& text : band.texts) {
            const SheetStyle& style = text.style;
            CsTextRecord fields{};
            fields.rect = text.rect;
            fields.height = style.height;
            fields.color = style.color;
            fields.alignment = style.alignment;
            fields.flags = {style.bold, style.italic, style.underline, style.strikeOut, style.wraps};
            fields.decimalSeparator = text.decimalSeparator;
            fields.thousandsSeparator = text.thousandsSeparator;
            fields.text = text.text.View().size();
            fields.markup = text.markup.View().size();
            fields.face = style.face.View().size();
            put.Item(fields);
            put.Text(text.text);
            put.Text(text.markup);
            put.Text(style.face);
        }
        put.Items(band.lines.data(), band.lines.size());
        put.Items(band.fills.data(), band.fills.size());
    }
}

std::vector<SheetBand> TakePage(CsTake& take) {
    std::vector<SheetBand> bands(take.Item<std::size_t>());
    for (SheetBand& band : bands) {
        const auto record = take.Item<CsBandRecord>();
        band.height = record.height;
        band.narrow = record.narrow;
        band.skipped = record.skipped;
        band.texts.resize(record.texts);
        for (SheetText& text : band.texts) {
            const auto fields = take.Item<CsTextRecord>();
            SheetStyle& style = text.style;
            text.rect = fields.rect;
            style.height = fields.height;
            style.color = fields.color;
            style.alignment = fields.alignment;
            std::tie(style.bold, style.italic, style.underline, style.strikeOut, style.wraps) =
                std::tuple_cat(fields.flags);
            text.decimalSeparator = fields.decimalSeparator;
            text.thousandsSeparator = fields.thousandsSeparator;
            text.text = take.Text(fields.text);
            text.markup = take.Text(fields.markup);
            style.face = take.Text(fields.face);
        }
        band.lines.resize(record.lines);
        take.Items(band.lines.data(), band.lines.size());
        band.fills.resize(record.fills);
        take.Items(band.fills.data(), band.fills.size());
    }
    return bands;
}

} // namespace

void CsBandSpool::AddPage(const std::vector<SheetBand>& bands) {
    m_page.clear();
    CsPut put(m_page);
    put.Item(std::size_t());
    PutPage(put, bands);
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
    const auto length = read(sizeof(std::size_t)).Item<std::size_t>();
    CsTake page = read(length);
    return TakePage(page);
}

} // namespace kavina
