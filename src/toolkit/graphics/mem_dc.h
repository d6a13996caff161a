#pragma once

#include "platform/graphics/dc.h"

#include <memory>

namespace kavina::CsGDI {

/// Collects drawing for a rectangle of a target and copies it there at once when it goes. The rectangle
/// starts filled with the target's background colour. A printing target is drawn on directly.
class CsMemDC {
public:
    /// The rectangle is in the target's logical coordinates; the default is its clip box.
    explicit CsMemDC(CDC& target, const std::optional<CRect>& rect = std::nullopt);
    ~CsMemDC();
    CsMemDC(const CsMemDC&) = delete;
    CsMemDC& operator=(const CsMemDC&) = delete;

    /// Mapped as the target is.
    CDC& GetDC();

private:
    struct Buffer;

    CDC& m_target;
    std::unique_ptr<Buffer> m_buffer; ///< Null when drawing directly.
};

} // namespace kavina::CsGDI
