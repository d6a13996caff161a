#pragma once

#include "kavina/geometry.h"

namespace kavina {

class CDC;
class CoObj;

enum class Selection { None, Selected, First };

/// What report objects need of the designer view that they are edited in. Lengths are in layout units.
class IObjectView {
public:
    virtual Selection IsSelected(const CoObj& object) const = 0;
    /// Half the side of a handle's square at the present zoom.
    virtual int GetHandleSize() const = 0;
    /// The point itself while snapping is off.
    virtual CPoint SnapToSectionGrid(CPoint point) const = 0;

    virtual void InvalidateObject(const CoObj& object) = 0;
    virtual void InvalidateAll() = 0;
    virtual void DrawSectionBand(CDC& dc, const CRect& strip) = 0;

    /// Opens the property sheet of the selection. True when the user confirmed it.
    virtual bool EditObjectProperties(bool newObject) = 0;

protected:
    ~IObjectView() = default;
};

} // namespace kavina
