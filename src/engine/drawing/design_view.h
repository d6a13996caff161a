#pragma once

#include "objects/object_view.h"

#include <span>

namespace kavina {

class CoSekce;

/// What drawing a layout needs of the designer's view.
class IDesignView : public IObjectView {
public:
    /// Only the active view shows its selection.
    virtual bool IsActive() const = 0;
    virtual std::span<CoObj* const> GetSelection() const = 0;

    /// The grid within a section's band, when the view shows one.
    virtual void DrawGrid(CDC& dc, const CoSekce& section) = 0;

protected:
    ~IDesignView() = default;
};

} // namespace kavina
