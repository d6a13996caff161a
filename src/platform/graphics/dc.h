#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/shape.h"
#include "platform/graphics/text/font.h"
#include "platform/graphics/text/text_format.h"
#include "platform/graphics/units.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

class QImage;

namespace kavina {

class ICanvas;
struct Paragraph;

struct DeviceInfo {
    int resolution = 96; ///< Device units (pixels) to the inch.
    CSize size;          ///< In device units; empty when the device has no bounds.
    bool printing = false;
    /// Pictures that are rendered for the device, such as drawings, need no more pixels to the inch;
    /// 0 or less is the device's resolution.
    int pictureResolution = 0;
};

/// What a page is recorded for, and what text is measured for when nothing is drawn.
inline const DeviceInfo kRecordingDevice{.resolution = 600, .printing = true};

/// What the gaps of a hatch and the boxes of text lines show.
enum class BkMode { Transparent, Opaque };

struct TextMetrics {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
};

/// The one surface that report objects draw on. It maps their logical coordinates, lays their text out
/// and hands the result to a canvas, which must outlive it.
///
/// It starts in print units at true size, with (0, 0) at the device's top left corner and y pointing up;
/// with a black hairline, a white brush, black text and a transparent background. Rectangles may be given
/// in either direction. Pens, brushes and fonts are copied; each setter returns the previous value.
class CDC {
public:
    /// Measures text and draws nothing.
    CDC();
    CDC(ICanvas& canvas, const DeviceInfo& device);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    const DeviceInfo& GetDevice() const { return m_device; }
    bool IsPrinting() const { return m_device.printing; }

    /// Pushes and pops all that the setters set. Prefer CsSavedDC.
    void SaveDC();
    void RestoreDC();

    // Mapping: device = (logical - window origin) * viewport extent / window extent + viewport origin.

    /// Says how long a logical unit is on paper, which sizes fonts and hatches, and resets the extents to
    /// true size with y pointing up. Changing the extents afterwards zooms everything, text included.
    void SetLogicalUnit(int unitsPerInch);
    /// One logical unit is one device unit, y points down, and both origins are (0, 0).
    void MapToPixels();
    CPoint SetWindowOrg(CPoint origin) { return std::exchange(m_state.windowOrg, origin); }
    CPoint SetViewportOrg(CPoint origin) { return std::exchange(m_state.viewportOrg, origin); }
    /// An extent with a zero in it is ignored.
    CSize SetWindowExt(CSize extent);
    CSize SetViewportExt(CSize extent);
    int GetLogicalUnit() const { return m_state.unitsPerInch; }
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    CSize GetWindowExt() const { return m_state.windowExt; }
    CSize GetViewportExt() const { return m_state.viewportExt; }
    CPoint LPtoDP(CPoint point) const;
    CRect LPtoDP(const CRect& rect) const;
    CPoint DPtoLP(CPoint point) const;
    CRect DPtoLP(const CRect& rect) const;

    /// Narrows the clip until the state is restored.
    void IntersectClipRect(const CRect& rect);
    /// What can be seen of the device; `top` is the upper edge. Huge when the device has no bounds.
    CRect GetClipBox() const;
    bool RectVisible(const CRect& rect) const;

    CPen SelectObject(const CPen& pen) { return std::exchange(m_state.pen, pen); }
    CBrush SelectObject(const CBrush& brush) { return std::exchange(m_state.brush, brush); }
    CFont SelectObject(const CFont& font) { return std::exchange(m_state.font, font); }
    COLORREF SetTextColor(COLORREF color) { return std::exchange(m_state.textColor, color); }
    COLORREF SetBkColor(COLORREF color) { return std::exchange(m_state.bkColor, color); }
    BkMode SetBkMode(BkMode mode) { return std::exchange(m_state.bkMode, mode); }
    /// The logical point that hatches start from.
    CPoint SetBrushOrg(CPoint origin) { return std::exchange(m_state.brushOrg, origin); }
    COLORREF GetBkColor() const { return m_state.bkColor; }

    void MoveTo(CPoint point) { m_state.position = point; }
    void LineTo(CPoint point);
    void Rectangle(const CRect& rect);
    /// `corner` is the size of the whole ellipse that rounds a corner.
    void RoundRect(const CRect& rect, CSize corner);
    void Ellipse(const CRect& rect);
    /// Counter-clockwise on the page, from the ray through `start` to the ray through `end`.
    void Pie(const CRect& rect, CPoint start, CPoint end);
    void FillSolidRect(const CRect& rect, COLORREF color);
    void SetPixel(CPoint point, COLORREF color);
    /// Upright, stretched over the rectangle and blended by its alpha.
    void DrawImage(const QImage& image, const CRect& rect, bool smooth = true);

    // Text. Extents are in logical units and positive, rounded up so that the text fits them.

    TextMetrics GetTextMetrics() const;
    /// Of the text as one line.
    CSize GetTextExtent(const CString& text) const;

    /// Draws from the top of the rectangle, clipped to it, and returns the text's height.
    ///
    /// CR, LF and CR LF each end a line, and a final break adds one. An empty text has no height, except
    /// with DT_SINGLELINE. Tabs have no width and "&" is an ordinary character. With an escapement, each
    /// line is placed as if unrotated and then turned about its top left point.
    int DrawText(const CString& text, const CRect& rect, TextFormat format);
    /// The same; only this form can return the rectangle of DT_CALCRECT.
    int DrawText(const CString& text, CRect& rect, TextFormat format);
    /// The lines that DrawText makes in a rectangle of this width.
    std::vector<TextLine> MeasureLines(const CString& text, int width, TextFormat format) const;

    /// Draws paragraphs of mixed styles from the top of the rectangle, clipped to it. Of the format only
    /// DT_CENTER and DT_RIGHT count.
    void DrawParagraphs(std::span<const Paragraph> paragraphs, const CRect& rect, TextFormat format);
    /// Their lines in a rectangle of this width; the last line's bottom is the height of them all.
    std::vector<TextLine> MeasureLines(std::span<const Paragraph> paragraphs, int width) const;

private:
    friend class CsSavedDC;

    struct State {
        int unitsPerInch = kPrintUnitsPerInch;
        CPoint windowOrg;
        CPoint viewportOrg;
        CSize windowExt;
        CSize viewportExt;
        double scaleX = 1; ///< Canvas units for each logical unit, with the direction's sign.
        double scaleY = -1;
        std::optional<PageRect> clip;
        CPen pen;
        CBrush brush;
        CFont font;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        BkMode bkMode = BkMode::Transparent;
        CPoint brushOrg;
        CPoint position;
    };

    void UpdateScale();
    double PixelSize() const;
    double Zoom() const;
    PagePoint ToPage(CPoint point) const;
    PageRect ToPage(const CRect& rect) const;
    CPoint FromPage(PagePoint point) const;
    std::optional<PageRect> VisibleArea() const;
    int ToPrintUnits(std::int64_t logical) const;
    int FromPrintUnits(std::int64_t length) const;
    void FromPrintUnits(std::vector<TextLine>& lines) const;

    /// The canvas, clipped as the state says and also to `box`; null when nothing can be drawn.
    ICanvas* Canvas(const std::optional<PageRect>& box = std::nullopt);
    void DrawShape(Shape shape);
    CSize MeasureText(const CString& text, int width, TextFormat format) const;

    ICanvas* m_canvas = nullptr;
    DeviceInfo m_device;
    State m_state;
    std::vector<State> m_saved;
    std::optional<PageRect> m_canvasClip;
};

/// Gives a CDC its present state back when the scope ends.
class [[nodiscard]] CsSavedDC {
public:
    explicit CsSavedDC(CDC& dc) : m_dc(dc), m_state(dc.m_state) {}
    ~CsSavedDC() { m_dc.m_state = m_state; }
    CsSavedDC(const CsSavedDC&) = delete;
    CsSavedDC& operator=(const CsSavedDC&) = delete;

private:
    CDC& m_dc;
    CDC::State m_state;
};

} // namespace kavina
