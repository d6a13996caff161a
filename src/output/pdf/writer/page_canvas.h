#pragma once

#include "output/pdf/vector_export.h"
#include "output/pdf/writer/resources.h"

namespace kavina {

/// Writes the operators of one PDF page, in print units. It repeats no setting that is in force already.
///
/// Text is set as exported reports have always had it, a little unlike the other devices: the font's height
/// over 17.6 is its size in points, the baseline lies one size below the line's top, and plain text is
/// tightened by a hundredth of the size for each character.
class CsPdfPageCanvas final : public ICanvas {
public:
    /// The operators are appended to `content`.
    CsPdfPageCanvas(std::string& content, CsPdfResources& resources, const ExportPage& page);

    /// Placed on the paper, whatever the margins and the clip.
    void DrawWatermark(const tsPdfExportSettings& settings);

    /// Closes what is open; nothing may be drawn afterwards.
    void FinishPage();

    void SetClip(const std::optional<PageRect>& clip) override { m_clip = clip; }
    void DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) override;
    void DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                   const std::optional<Fill>& fill) override;
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawText(std::string_view text, const TextPlacement& placement) override;
    void DrawImage(const QImage& image, const PageRect& rect, bool smooth) override;

private:
    /// What the reader has been told. The values of `cap` and `join` are those of PDF.
    struct State {
        std::optional<COLORREF> fill; ///< Nothing also while a pattern fills.
        std::optional<COLORREF> stroke;
        double lineWidth = 1;
        int cap = 0;
        int join = 0;
        const FontFace* face = nullptr;
        CsPdfFont* font = nullptr;
        double fontSize = 0;
        double spacing = 0;
    };

    /// A text in the page's own coordinates, with y pointing up.
    struct SetText {
        const FontFace* face = nullptr;
        double size = 0;
        double spacing = 0; ///< Added to each advance.
        PagePoint origin;
        PagePoint direction{1, 0}; ///< A unit vector along the baseline.
        COLORREF color = 0;
        double outlineWidth = 0; ///< Above 0 the letters are hollow.

        double WidthOf(std::string_view text) const { return WidthOf(face->Advance(text), text.size()); }
        /// Of so many bytes that advance so far in the face's units.
        double WidthOf(std::int64_t advance, std::size_t bytes) const;
        PagePoint At(double along, double above) const;
    };

    /// How the text drawn last differs from what the text engine measured; its underline must follow.
    struct Adjustment {
        double baseline = 0; ///< As the engine gave it.
        bool inParagraph = false;
        double drop = 0;
        PagePoint direction{1, 0};
        double widthChange = 0;
    };

    PagePoint ToPage(PagePoint point) const { return {m_origin.x + point.x, m_origin.y - point.y}; }
    void BeginPath();
    void ApplyClip(const std::optional<PageRect>& clip);
    void EndText();
    void AppendRect(const PageRect& rect);
    void AppendOutline(const Shape& shape);
    void StrokeLine(PagePoint from, PagePoint to, const Stroke& stroke);
    void SelectFill(COLORREF color);
    void SelectStroke(const Stroke& stroke);
    void SelectFont(const SetText& style);
    void ShowText(std::string_view text, const SetText& style);
    void ShowTransformedText(std::string_view text, const SetText& style);

    std::string& m_out;
    CsPdfResources& m_resources;
    CSize m_size;
    PagePoint m_origin;
    State m_state;
    State m_unclipped; ///< To return to when the clip is removed.
    std::optional<PageRect> m_clip;
    std::optional<PageRect> m_appliedClip;
    std::optional<CPoint> m_lineStart; ///< While a text object is open.
    Adjustment m_adjustment;
};

} // namespace kavina
