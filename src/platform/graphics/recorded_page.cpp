/*
 * Stores drawing calls as typed records in one vector and plays them back on another canvas. The
 * drawing methods append a record with copies of their arguments, and Replay visits the records in
 * order and makes the matching call on the target. The characters of text records sit apart, in
 * one string that grows with the page, so a text record has meaning only together with that
 * string.
 */
#include "platform/graphics/recorded_page.h"

#include <QImage>

#include <variant>

namespace kavina {
namespace {

// A missing clip is recorded like a present one, so replay passes it to the target at the same
// place among the drawing calls.
struct ClipRecord {
    std::optional<PageRect> clip;

    void Play(ICanvas& target, std::string_view) const { target.SetClip(clip); }
};

struct LineRecord {
    PagePoint from;
    PagePoint to;
    Stroke stroke;

    void Play(ICanvas& target, std::string_view) const { target.DrawLine(from, to, stroke); }
};

struct ShapeRecord {
    Shape shape;
    std::optional<Stroke> stroke;
    std::optional<Fill> fill;

    void Play(ICanvas& target, std::string_view) const { target.DrawShape(shape, stroke, fill); }
};

struct FillRecord {
    PageRect rect;
    COLORREF color;

    void Play(ICanvas& target, std::string_view) const { target.FillRect(rect, color); }
};

// A slice of the page's text. It holds an offset and not a view, because the string may move its
// buffer as it grows. After "Total" and "12", the second record has offset 5 and length 2.
struct TextRecord {
    std::size_t offset;
    std::size_t length;
    TextPlacement placement;

    void Play(ICanvas& target, std::string_view texts) const {
        target.DrawText(texts.substr(offset, length), placement);
    }
};

struct ImageRecord {
    QImage image;
    PageRect rect;
    bool smooth;

    void Play(ICanvas& target, std::string_view) const { target.DrawImage(image, rect, smooth); }
};

} // namespace

struct CsRecordedPage::Record {
    std::variant<ClipRecord, LineRecord, ShapeRecord, FillRecord, TextRecord, ImageRecord> value;
};

// The special members are defined here, where Record is complete; the vector needs the full type
// to destroy its elements.
CsRecordedPage::CsRecordedPage() = default;
CsRecordedPage::CsRecordedPage(CsRecordedPage&&) noexcept = default;
CsRecordedPage& CsRecordedPage::operator=(CsRecordedPage&&) noexcept = default;
CsRecordedPage::~CsRecordedPage() = default;

// The target must be another canvas, since a record appended to this page would invalidate the
// loop's iterators.
void CsRecordedPage::Replay(ICanvas& target) const {
    for (const Record& record : m_records)
        std::visit([&](const auto& typed) { typed.Play(target, m_texts); }, record.value);
}

bool CsRecordedPage::IsEmpty() const {
    return m_records.empty();
}

void CsRecordedPage::Clear() {
    m_records.clear();
    m_texts.clear();
}

void CsRecordedPage::SetClip(const std::optional<PageRect>& clip) {
    m_records.push_back({ClipRecord{clip}});
}

void CsRecordedPage::DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) {
    m_records.push_back({LineRecord{from, to, stroke}});
}

void CsRecordedPage::DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                               const std::optional<Fill>& fill) {
    m_records.push_back({ShapeRecord{shape, stroke, fill}});
}

void CsRecordedPage::FillRect(const PageRect& rect, COLORREF color) {
    m_records.push_back({FillRecord{rect, color}});
}

void CsRecordedPage::DrawText(std::string_view text, const TextPlacement& placement) {
    // The offset is the string's size before the text is added, so the record must be made before
    // the append.
    m_records.push_back({TextRecord{m_texts.size(), text.size(), placement}});
    m_texts += text;
}

void CsRecordedPage::DrawImage(const QImage& image, const PageRect& rect, bool smooth) {
    // Copying a QImage shares its pixels until one of the copies is modified.
    m_records.push_back({ImageRecord{image, rect, smooth}});
}

} // namespace kavina
