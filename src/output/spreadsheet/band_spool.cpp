#include "output/spreadsheet/band_spool.h"

#include "platform/system/file_error.h"

#include <array>
#include <cstring>

namespace kavina {

namespace {

constexpr std::size_t kBlock = 64 << 10;

class CsPut {
public:
    explicit CsPut(std::string& bytes) : m_bytes(bytes) {}

    void Int(int value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Color(COLORREF value) { Int(static_cast<int>(value)); }
    void Byte(char value) { m_bytes += value; }

    void Text(const CString& text) {
        Int(text.GetLength());
        m_bytes += text.View();
    }

    void Rect(const CRect& rect) {
        for (const int side : {rect.left, rect.top, rect.right, rect.bottom})
            Int(side);
    }

private:
    std::string& m_bytes;
};

/// Throws CsFileException where the bytes end too early.
class CsTake {
public:
    CsTake(std::string_view bytes, CString path) : m_bytes(bytes), m_path(std::move(path)) {}

    int Int() {
        int value = 0;
        std::memcpy(&value, Bytes(sizeof value).data(), sizeof value);
        return value;
    }
    COLORREF Color() { return static_cast<COLORREF>(Int()); }
    char Byte() { return Bytes(1).front(); }
    bool Flag() { return Byte() != 0; }
    CString Text() { return CString(Bytes(Count())); }
    std::size_t Count() { return static_cast<unsigned>(Int()); }

    CRect Rect() {
        CRect rect;
        for (int* side : {&rect.left, &rect.top, &rect.right, &rect.bottom})
            *side = Int();
        return rect;
    }

private:
    std::string_view Bytes(std::size_t count) {
        if (count > m_bytes.size())
            throw CsFileException(std::errc::io_error, m_path);
        const std::string_view bytes = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return bytes;
    }

    std::string_view m_bytes;
    CString m_path;
};

void PutPage(CsPut& put, const std::vector<SheetBand>& bands) {
    put.Int(static_cast<int>(bands.size()));
    for (const SheetBand& band : bands) {
        put.Int(band.height);
        put.Byte(band.narrow);
        put.Byte(band.skipped);
        put.Int(static_cast<int>(band.texts.size()));
        for (const SheetText& text : band.texts) {
            put.Rect(text.rect);
            put.Text(text.text);
            put.Text(text.markup);
            const SheetStyle& style = text.style;
            put.Text(style.face);
            put.Int(style.height);
            for (const bool flag : {style.bold, style.italic, style.underline, style.strikeOut, style.wraps})
                put.Byte(flag);
            put.Color(style.color);
            put.Int(static_cast<int>(style.alignment));
            put.Byte(text.decimalSeparator);
            put.Byte(text.thousandsSeparator);
        }
        put.Int(static_cast<int>(band.lines.size()));
        for (const SheetLine& line : band.lines) {
            put.Rect(line.rect);
            put.Int(static_cast<int>(line.border.weight));
            put.Color(line.border.color);
        }
        put.Int(static_cast<int>(band.fills.size()));
        for (const SheetFill& fill : band.fills) {
            put.Rect(fill.rect);
            put.Color(fill.color);
        }
    }
}

std::vector<SheetBand> TakePage(CsTake& take) {
    std::vector<SheetBand> bands(take.Count());
    for (SheetBand& band : bands) {
        band.height = take.Int();
        band.narrow = take.Flag();
        band.skipped = take.Flag();
        band.texts.resize(take.Count());
        for (SheetText& text : band.texts) {
            text.rect = take.Rect();
            text.text = take.Text();
            text.markup = take.Text();
            SheetStyle& style = text.style;
            style.face = take.Text();
            style.height = take.Int();
            for (bool* flag : {&style.bold, &style.italic, &style.underline, &style.strikeOut, &style.wraps})
                *flag = take.Flag();
            style.color = take.Color();
            style.alignment = static_cast<TextAlignment>(take.Int());
            text.decimalSeparator = take.Byte();
            text.thousandsSeparator = take.Byte();
        }
        band.lines.resize(take.Count());
        for (SheetLine& line : band.lines) {
            line.rect = take.Rect();
            line.border.weight = static_cast<PenWeight>(take.Int());
            line.border.color = take.Color();
        }
        band.fills.resize(take.Count());
        for (SheetFill& fill : band.fills) {
            fill.rect = take.Rect();
            fill.color = take.Color();
        }
    }
    return bands;
}

} // namespace

CsBandSpool::CsSpoolFile::CsSpoolFile()
    : path(CsTempPath::NewFile({}, ".bands")), name(path.Path()), file(name, CsFile::Mode::Append) {}

void CsBandSpool::AddPage(const std::vector<SheetBand>& bands) {
    const std::size_t start = m_block.size();
    CsPut put(m_block);
    put.Int(0);
    PutPage(put, bands);
    const auto length = static_cast<int>(m_block.size() - start - sizeof(int));
    std::memcpy(m_block.data() + start, &length, sizeof length);
    if (m_block.size() >= kBlock)
        Flush();
}

void CsBandSpool::Flush() {
    if (!m_spool)
        m_spool.emplace();
    m_spool->file.Write(m_block);
    m_block.clear();
}

std::vector<SheetBand> CsBandSpool::NextPage() {
    if (!m_reading) {
        m_reading = true;
        if (m_spool) {
            Flush();
            m_spool->file.Close();
            m_spool->file = CsFile(m_spool->name);
        }
    }
    std::string_view page;
    if (m_spool) {
        std::array<char, sizeof(int)> length{};
        if (m_spool->file.Read(length) < length.size())
            throw CsFileException(std::errc::io_error, m_spool->name);
        m_block.resize(CsTake(std::string_view(length.data(), length.size()), {}).Count());
        if (m_spool->file.Read(m_block) < m_block.size())
            throw CsFileException(std::errc::io_error, m_spool->name);
        page = m_block;
    } else {
        CsTake length(std::string_view(m_block).substr(m_read), {});
        page = std::string_view(m_block).substr(m_read + sizeof(int), length.Count());
        m_read += sizeof(int) + page.size();
    }
    CsTake take(page, m_spool ? m_spool->name : CString());
    return TakePage(take);
}

} // namespace kavina
