#pragma once

#include "platform/graphics/canvas.h"

#include <string>
#include <vector>

namespace kavina {

/// A canvas that keeps what is drawn on it and replays it on another, in the same order.
/// It shares the pixels of its pictures and refers to nothing else of the caller's.
///
///     CsRecordedPage page;
///     CDC dc(page, kRecordingDevice);
///     document.Draw(dc);
///     page.Replay(exporter);
class CsRecordedPage final : public ICanvas {
public:
    CsRecordedPage();
    CsRecordedPage(CsRecordedPage&&) noexcept;
    CsRecordedPage& operator=(CsRecordedPage&&) noexcept;
    ~CsRecordedPage() override;

    void Replay(ICanvas& target) const;
    bool IsEmpty() const;

    /// Keeps the memory for the next page, which needs a new CDC.
    void Clear();

    void SetClip(const std::optional<PageRect>& clip) override;
    void DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) override;
    void DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                   const std::optional<Fill>& fill) override;
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawText(std::string_view text, const TextPlacement& placement) override;
    void DrawImage(const QImage& image, const PageRect& rect, bool smooth) override;

private:
    struct Record;

    std::vector<Record> m_records;
    std::string m_texts; ///< Of all text records, so that a record allocates nothing.
};

} // namespace kavina
