#pragma once

#include "objects/object.h"
#include "objects/ole/ole_item.h"

namespace kavina {

class ClSekce;

/// The place of an OLE item. It shows the item's stored bitmap, or else a frame. A print backup keeps the
/// object without its item, and XML cannot hold it at all.
class CoOle final : public CoObj {
public:
    using CoObj::CoObj;
    CoOle(const CoOle& other);

    /// May be null.
    CItemOle* GetItem() const { return m_item.get(); }
    void SetItem(std::unique_ptr<CItemOle> item) { m_item = std::move(item); }

    /// In hundredths of a millimetre; empty until the object has been sized.
    CSize GetExtent() const { return m_extent; }
    /// Takes the item's extent, and sizes the box by it the first time. True when it changed.
    bool UpdateExtent();

    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML&, const XmlElement&) override {}

    CString GetDescription() const override;
    CString GetKindName() const override;
    /// Tells the user that the item cannot be edited here.
    void OnOpen(IObjectView& view) override;

private:
    std::unique_ptr<CoObj> Copy() const override;

    std::unique_ptr<CItemOle> m_item;
    CSize m_extent;
};

/// The list of items that follows a layout's sections in the same archive. Reading drops those that no object
/// shows.
void SerializeOleItems(CArchive& archive, const ClSekce& sections);

} // namespace kavina
