/*
 * Places an OLE item in a layout: CoOle owns the item, draws its picture or a frame, and stores it
 * after the object's common fields. Items are written as shared objects, first with their object
 * and again in the list that SerializeOleItems writes, so the sections must pass through the
 * archive before that list.
 */
#include "objects/ole/ole_object.h"

#include "objects/content_switch.h"
#include "objects/persistence.h"
#include "objects/section.h"
#include "platform/storage/archive.h"
#include "toolkit/error_processor.h"

namespace kavina {

namespace {

constexpr int kVersion = 0;

std::vector<CItemOle*> ListItems(const ClSekce& sections) {
    std::vector<CItemOle*> items;
    for (const auto& section : sections) {
        for (const auto& object : section->GetObjects()) {
            if (const auto* ole = dynamic_cast<const CoOle*>(object.get()); ole && ole->GetItem())
                items.push_back(ole->GetItem());
        }
    }
    return items;
}

} // namespace

CoOle::CoOle(const CoOle& other)
    : CoObj(other), m_item(other.m_item ? std::make_unique<CItemOle>(*other.m_item) : nullptr),
      m_extent(other.m_extent) {}

std::unique_ptr<CoObj> CoOle::Copy() const {
    return std::make_unique<CoOle>(*this);
}

bool CoOle::UpdateExtent() {
    const std::optional<CSize> extent = m_item ? m_item->GetExtent() : std::nullopt;
    if (!extent || *extent == m_extent)
        return false;
    // Only an object that has never been sized gets its box from the item; after that the box is
    // left alone. An extent of 2540 by 2540 gives 100 by -100, negative because y grows upwards.
    if (m_extent == CSize())
        Pos() = {Pos().TopLeft(), CSize{MulDiv(extent->cx, 10, 254), -MulDiv(extent->cy, 10, 254)}};
    m_extent = *extent;
    Invalidate();
    return true;
}

void CoOle::Draw(CDC& dc, CPoint origin, IObjectView*) {
    if (!m_item)
        return;
    const bool output = IsOutput(*this, dc);
    // Output shows the picture whatever g_bShowObjectContent says.
    if ((output || g_bShowObjectContent) && !m_item->GetImage().IsEmpty())
        m_item->GetImage().Draw(dc, Pos() + origin);
    else
        DrawEmptyFrame(dc, Pos() + origin, !output && m_item->IsLink());
}

// An item first met here becomes this object's own. A reference to one that was read earlier
// leaves m_item empty and is rejected, since two objects cannot own the same item.
void CoOle::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion);
    CoObj::Serialize(archive);
    if (GetModes().printBackup)
        return;
    archive.ExchangeLong(m_extent.cx);
    archive.ExchangeLong(m_extent.cy);
    // Shared, because the layout's list of items refers to it once more.
    if (archive.IsStoring())
        archive.WriteSharedObject(m_item.get());
    else if (const CItemOle* item = archive.ReadSharedObject(m_item); item && !m_item)
        archive.Fail(ArchiveError::BadIndex);
}

CString CoOle::GetDescription() const {
    return GetKindName() + ": " + (m_item ? m_item->GetUserType() : CString());
}

CString CoOle::GetKindName() const {
    return LoadResString(StringId::ObjectOle);
}

void CoOle::OnOpen(IObjectView&) {
    GetErrorProcessor()->MessageByText(
        u8"Objekt OLE nelze v tomto systému otevřít. V sestavě zůstane beze změny.");
}

void SerializeOleItems(CArchive& archive, const ClSekce& sections) {
    if (archive.IsStoring()) {
        const std::vector<CItemOle*> items = ListItems(sections);
        archive.WriteDword(items.size());
        for (CItemOle* item : items)
            archive.WriteSharedObject(item);
        return;
    }
    // An item that an object already owns leaves its slot null; one met here for the first time
    // belongs to its slot and goes with the vector.
    std::vector<std::unique_ptr<CItemOle>> unshown;
    for (std::size_t left = archive.ReadDwordCount(sizeof(std::uint16_t)); left > 0; --left)
        archive.ReadSharedObject(unshown.emplace_back());
}

} // namespace kavina
