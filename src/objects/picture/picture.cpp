/*
 * A picture object whose file is named either by the layout or by an item's value. For an item,
 * Evaluate first works out the path, CalcBottom then loads the file and adapts the box, and Draw
 * paints what was loaded; Draw itself loads nothing. Loading goes through the document's picture
 * cache. Limits passed while loading or drawing are noted as problems of the run, and other
 * failures leave the picture out.
 */
#include "objects/picture/picture.h"

#include "objects/content_switch.h"
#include "objects/item_rebinding.h"
#include "objects/items/item_array.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/picture/picture_cache.h"
#include "objects/property_page.h"
#include "objects/proportional_resize.h"
#include "platform/graphics/dc.h"
#include "platform/storage/archive.h"
#include "resources/strings.h"
#include "toolkit/files/paths.h"
#include "toolkit/graphics/picture_limits.h"
#include "toolkit/variants.h"

#include <algorithm>

namespace kavina {

namespace {

/// What each version added.
enum Version { kItemSource = 1, kPlacement = 2, kFolder = 3, kNewest = kFolder };

constexpr int kReservedDwords = 3;

// No separator follows the folder, so the value may also complete a ".." that the folder's text begins.
bool LeavesFolder(const CString& folder, const CString& value) {
    const std::vector<CString> parts = SplitPath(GetFileNameOfPath(folder, true) + value);
    // The joined text alone is not enough. With the folder "C:\Foto" and the value "..\a.bmp" it
    // gives the part "Foto..", which is not "..", so the value is also split by itself.
    return std::ranges::count(parts, "..") > 0 || std::ranges::count(SplitPath(value), "..") > 0;
}

} // namespace

CoObraz::CoObraz(const CRect& pos, IObjectDocument& document) : CoObj(pos, document) {
    Style().filled = false;
}

std::unique_ptr<CoObj> CoObraz::Copy() const {
    return std::make_unique<CoObraz>(*this);
}

void CoObraz::OnCloned() {
    // The path of an item's picture belongs to the record evaluated last, so the copy starts empty
    // and waits for its own evaluation.
    if (IsNamedByItem())
        m_image.Clear();
    else
        LoadImage();
}

CString CoObraz::GetFilePath() const {
    const CString& path = m_settings.path;
    return IsBareName(path) ? JoinPath(GetSuppliedFolder(GetDocument()), path) : path;
}

void CoObraz::NoteIfPastLimit(ImageError error) const {
    if (IsPastLimit(error))
        GetDocument().NoteRunProblem({.kind = RunProblemKind::PictureBeyondLimit,
                                      .name = GetFilePath(),
                                      .detail = DescribePictureLimit(error)});
}

bool CoObraz::LoadImage() {
    // The old picture is replaced even when loading fails, so a stale one is never drawn for a new
    // path.
    m_image = GetDocument().GetPictureCache().Load(GetFilePath());
    NoteIfPastLimit(m_image.GetLoadError());
    // True guarantees two sides above zero. CalcBottom and SetNaturalSize rely on this before they
    // divide by the picture's width or height.
    return m_image.GetWidth() > 0 && m_image.GetHeight() > 0;
}

void CoObraz::SetPictureSize() {
    // One and a half units a pixel: 100 pixels become 150 units. The height is negated because the
    // bottom lies below the top.
    const auto length = [](int pixels) { return MulDiv(pixels, 15, 10); };
    MoveTo({Pos().TopLeft(), CSize{length(m_image.GetWidth()), -length(m_image.GetHeight())}}, nullptr);
}

void CoObraz::Evaluate() {
    if (!IsNamedByItem())
        return;
    IObjectDocument& document = GetDocument();
    const CString value = VariantToString(document.GetPromValue(m_settings.item, nullptr));
    const CString folder = document.GetPictureFolder(m_settings.folder);
    if (m_settings.folder == PictureFolder::None)
        m_settings.path = value;
    else
        m_settings.path = LeavesFolder(folder, value) ? CString() : folder + value;
}

int CoObraz::GetProportionalBottom() const {
    // A picture one pixel wide could ask for a height that no sum of lengths survives.
    constexpr int kTallest = 1'000'000;
    // A box 400 wide with a picture of 200 x 100 pixels gets the height 400 * 100 / 200 = 200. The
    // picture must have a width, so call this after a successful LoadImage.
    return Pos().top - std::min(MulDiv(Pos().Width(), m_image.GetHeight(), m_image.GetWidth()), kTallest);
}

int CoObraz::CalcBottom() {
    using enum PicturePlacement;
    const PicturePlacement placement = m_settings.placement;
    CRect& box = Pos();
    // Loading comes first in the condition because Draw needs the picture even when the box keeps
    // its size. FixedSize and numbers outside the enumeration leave the box alone.
    if (!LoadImage() || placement < FixedWidth || placement > AlignRight)
        return box.bottom;

    // The width the picture takes at the box's full height. In a box of 300 x 200, a picture of
    // 100 x 200 takes 100, and the box is narrowed towards the chosen side. One of 400 x 100 would
    // take 800, more than 300, so the width stays and the height becomes 75.
    const int width = MulDiv(box.top - box.bottom, m_image.GetWidth(), m_image.GetHeight());
    if (placement == FixedWidth || width > box.Width())
        box.bottom = GetProportionalBottom();
    else if (placement == AlignLeft)
        box.right = box.left + width;
    else
        box.left = box.right - width;
    return box.bottom;
}

void CoObraz::Draw(CDC& dc, CPoint origin, IObjectView*) {
    const CRect box = Pos() + origin;
    // Outside real output an item's picture is shown as a placeholder even if one is loaded, since
    // it would belong to some particular record.
    if (!IsOutput(*this, dc) && (!g_bShowObjectContent || m_image.IsEmpty() || IsNamedByItem()))
        return DrawCrossedPlaceholder(dc, box);
    if (m_image.IsEmpty())
        return;

    m_image.SetHighQuality(true);
    m_image.SetGrayscale(!GetModes().colorOutput);
    if (!m_image.Draw(dc, box))
        NoteIfPastLimit(m_image.GetDrawError());
    if (Style().pen == PenWeight::None && !IsFillPainted())
        return;
    const CsSavedDC saved(dc);
    dc.SetBkMode(BkMode::Transparent);
    if (SelectStyle(dc, {.join = LineJoin::Mitre}, IsFillPainted()))
        dc.Rectangle(box);
}

void CoObraz::Serialize(CArchive& archive) {
    // Fields are exchanged in a fixed order, and those newer than the archive's version keep the
    // values they have. A version 2 archive, for example, has a placement but no folder.
    const int version = ExchangeVersion(archive, kNewest);
    CoObj::Serialize(archive);
    if (version >= kFolder)
        archive.ExchangeDword(m_settings.folder);
    if (version >= kPlacement)
        archive.ExchangeDword(m_settings.placement);
    if (version >= kItemSource) {
        // The source must come before the item: IsNamedByItem reads it to decide how the key is
        // looked up.
        archive.ExchangeDword(m_settings.source);
        SerializeOptionalItem(archive, m_settings.item, IsNamedByItem());
    }
    archive.ExchangeString(m_settings.path);
    for (int count = 0; count < kReservedDwords; ++count) {
        std::uint32_t reserved = 0;
        // Written as zeros; on loading the values are read and dropped, which keeps the archive's
        // position right.
        archive.ExchangeDword(reserved);
    }
    if (archive.IsLoading())
        LoadImage();
}

void CoObraz::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oObraz", [&](const XmlElement& element) {
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
        xml.Exchange(element, "nDirKavinaRadio", m_settings.folder);
        xml.Exchange(element, "nPomerStranRadio", m_settings.placement);
        // As in the archive, the source is exchanged before the item that depends on it.
        xml.Exchange(element, "nZdrojRadio", m_settings.source);
        ExchangeOptionalItem(xml, element, m_settings.item, IsNamedByItem());
        xml.Exchange(element, "strPath", m_settings.path);
    });
    // Waits until the whole element has been read, because the path is its last attribute.
    if (xml.IsLoading())
        LoadImage();
}

void CoObraz::RebindItems(const CsItemRebinding& rebinding) {
    CoObj::RebindItems(rebinding);
    // An unused item is reset to 0 instead of being rebound, so a leftover index cannot point into
    // the new items.
    m_settings.item = IsNamedByItem() ? rebinding.RebindItem(m_settings.item) : 0;
}

void CoObraz::MoveHandleTo(Handle handle, CPoint point, IObjectView& view) {
    MoveTo(ResizeProportional(*this, handle, ToSectionPoint(point, view)), &view);
}

bool CoObraz::SetNaturalSize() {
    // An item's picture has no size of its own until a record is chosen, so the box is left
    // unchanged.
    if (IsNamedByItem() || !LoadImage())
        return false;
    MoveTo({Pos().TopLeft(), CPoint{Pos().right, GetProportionalBottom()}}, nullptr);
    FitToSection();
    return true;
}

CString CoObraz::GetKindName() const {
    return LoadResString(StringId::ObjectPicture);
}

CString CoObraz::GetDescription() const {
    const CString name = GetKindName();
    const CaProm& items = GetDocument().GetItems();
    // The index may lie outside the items, in which case the plain kind name is used.
    return IsNamedByItem() && items.IsValidIndex(m_settings.item) ? name + ": " + items[m_settings.item].key
                                                                  : name;
}

CsObjectMenu CoObraz::GetContextMenu() const {
    return MakeNaturalSizeMenu(GetDescription());
}

void CoObraz::LoadProperties(ObjectPageSet& pages) {
    // Loaded without regard to exclusion, unlike the Condition page, which is skipped when
    // excluded.
    pages.Load(ObjectPage::Picture, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
}

void CoObraz::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Picture, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
}

} // namespace kavina
