/*
 * Implements a report section, which owns its objects and an optional group field, and the
 * searches over a list of sections. Y grows upwards, so content runs from 0 down to minus the
 * height, with the designer's strip right below it. The position is relative to the section
 * itself, while the band is the same area placed in the document; it has to be placed before hit
 * tests, visibility checks or the origin make sense. Changing the height or the width leaves the
 * band as it was until it is placed again.
 */
#include "objects/section.h"

#include "objects/field/field.h"
#include "objects/frame.h"
#include "objects/items/item_array.h"
#include "objects/object_view.h"
#include "objects/property_page.h"
#include "platform/graphics/dc.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

bool IsCustom(enSectionKind kind) {
    return kind == enSectionKind::Custom || kind == enSectionKind::DesignerCustom;
}

CString NewCaption(enSectionKind kind, int groupId) {
    struct Caption {
        enSectionKind kind;
        StringId text;
        bool numbered = false;
    };
    static constexpr Caption kCaptions[] = {
        {enSectionKind::ReportHeader, StringId::SectionReportHeader},
        {enSectionKind::PageHeader, StringId::SectionPageHeader},
        {enSectionKind::Item, StringId::SectionItem},
        {enSectionKind::PageFooter, StringId::SectionPageFooter},
        {enSectionKind::ReportFooter, StringId::SectionReportFooter},
        {enSectionKind::GroupHeader, StringId::SectionGroupHeader, true},
        {enSectionKind::GroupFooter, StringId::SectionGroupFooter, true},
        {enSectionKind::Page, StringId::SectionPage, true},
        {enSectionKind::Sender, StringId::SectionSender},
        {enSectionKind::Label, StringId::SectionLabel},
        {enSectionKind::Addressee, StringId::SectionAddressee},
    };
    // The last space is where the document puts the letter that tells equal sections apart.
    constexpr const char* kPadding = "  ";

    if (IsCustom(kind)) {
        // The counter is shared by all documents and lasts as long as the program, so a number is
        // not used twice in one session. A section made from a custom source does not get here and
        // uses up no number.
        static int customSections = 0;
        const CString caption =
            FormatText("%s%d  ", LoadResString(StringId::SectionCustom), ++customSections);
        return kind == enSectionKind::Custom ? caption + kPadding : caption;
    }
    const auto* row = std::ranges::find(kCaptions, kind, &Caption::kind);
    // A kind without a row still gets a caption, the general word for a section.
    if (row == std::end(kCaptions))
        return LoadResString(StringId::Section) + kPadding;
    // The group number appears only in numbered rows: a group header of group 2 gets its text, "
    // 2" and the padding.
    return LoadResString(row->text) + (row->numbered ? FormatText(" %d", groupId) : CString()) + kPadding;
}

// Also finds the texts that an object holds for others to print, as a component does.
void ResetSplitsOf(CoObj& object) {
    // A text is reset and its children are not visited; any other object hands its children back
    // to this function, to any depth.
    if (auto* text = dynamic_cast<CoText*>(&object))
        text->Split() = {};
    else
        object.ForEachChild(ResetSplitsOf);
}

} // namespace

CoSekce::CoSekce() {
    // A section counts as its own section; each constructor has to set this.
    SetSection(this);
}

CoSekce::CoSekce(enSectionKind kind, int groupId, int height, IObjectDocument& document,
                 const CoSekce* source)
    : CoObj({0, -height - kStripHeight, document.GetDesignArea().Width(), -height}, document) {
    // The rectangle above describes the strip, not the content: its bottom is at minus the height,
    // and its top is the lower edge.
    SetSection(this);
    Style().shape = enObjShape::Band;
    Style().pen = PenWeight::None;
    // The source matters only for a custom kind. Its settings then replace the kind and the group
    // number passed in, and its group field is cloned, but its objects are not taken over.
    if (source && IsCustom(kind)) {
        m_settings = source->m_settings;
        if (source->m_groupField)
            SetGroupField(CloneOf(*source->m_groupField));
    } else {
        m_settings = {.kind = kind, .groupId = groupId, .caption = NewCaption(kind, groupId)};
    }
}

// The objects, the band and the weak link are not copied. The copy starts empty and the caller
// fills it; a shared link would lead back to the original.
CoSekce::CoSekce(const CoSekce& other) : CoObj(other), m_settings(other.m_settings) {
    SetSection(this);
    if (other.m_groupField)
        SetGroupField(RuntimeCopyOf(*other.m_groupField));
}

CoSekce::~CoSekce() = default;

std::unique_ptr<CoObj> CoSekce::Copy() const {
    return std::make_unique<CoSekce>(*this);
}

// The field belongs to the section as its parent but is not among its objects, hence the null
// section. A null field removes the present one.
void CoSekce::SetGroupField(std::unique_ptr<CoField> field) {
    m_groupField = std::move(field);
    if (m_groupField) {
        m_groupField->SetSection(nullptr);
        m_groupField->SetParent(this);
    }
}

// Visits the group field alone; the section's objects have to be walked separately.
void CoSekce::ForEachChild(const std::function<void(CoObj&)>& visit) {
    if (m_groupField)
        visit(*m_groupField);
}

CoObj& CoSekce::AddObject(std::unique_ptr<CoObj> object) {
    object->SetSection(this);
    return m_objects.Add(std::move(object));
}

// Gives null when the object is not in this section. Ownership passes to the caller, and the link
// to the section is cut so that it cannot outlive it.
std::unique_ptr<CoObj> CoSekce::TakeObject(const CoObj& object) {
    auto taken = m_objects.Take(&object);
    if (taken)
        taken->SetSection(nullptr);
    return taken;
}

// The index counts without the moved object: in A, B, C, moving A to 2 gives B, C, A. The object
// keeps its section, and one from elsewhere is ignored.
void CoSekce::MoveObject(const CoObj& object, int index) {
    if (auto taken = m_objects.Take(&object))
        m_objects.InsertAt(index, std::move(taken));
}

std::weak_ptr<CoSekce> CoSekce::GetWeakLink() {
    // The deleter does nothing because the section is owned elsewhere. The link dies with the
    // section and its weak copies expire, but locking one does not keep the section alive.
    if (!m_link)
        m_link.reset(this, [](CoSekce*) {});
    return m_link;
}

void CoSekce::SetHeight(int height) {
    Pos().bottom = -height;
    Pos().top = -height - (GetModes().IsPrinting() ? kStripHeight * kPrintScale : kStripHeight);
}

void CoSekce::PlaceBand(int y) {
    // The band covers content and strip: at y -1000 and height 500 it runs from -1000 down to
    // -1500 less the strip. Its bottom is thus the upper edge.
    m_band = Pos() + CPoint{0, y};
    m_band.bottom = y;
}

CPoint CoSekce::GetOrigin() const {
    return {0, m_band.bottom};
}

bool CoSekce::IsBandVisible(const CDC& dc) const {
    const CRect clip = dc.GetClipBox().Normalized();
    return m_band.top <= clip.bottom && m_band.bottom >= clip.top;
}

// Gives the lowest y that content reaches, 0 for an empty section.
int CoSekce::GetContentBottom() const {
    int lowest = 0;
    for (const auto& object : m_objects) {
        // A frame may end in another section, where its bottom has other coordinates, so only its
        // top counts here.
        lowest = std::min(lowest, IsFrame(*object) ? object->Pos().top : object->Pos().bottom);
    }
    const ClSekce* sections = GetDocument().GetActiveSections();
    if (!sections)
        return lowest;
    for (const auto& section : *sections) {
        for (const auto& object : section->m_objects) {
            const auto* frame = dynamic_cast<const CoRamec*>(object.get());
            // Frames that end in this section, wherever they start, count with their end.
            if (frame && frame->GetEndSection() == this)
                lowest = std::min(lowest, frame->End().bottom);
        }
    }
    return lowest;
}

CSize CoSekce::ResizeBand(const CRect& strip, IObjectView* view) {
    // The strip may not rise above the content. If the content reaches -400 and the strip is
    // wanted at -300, the result is -100 and the height stays 400. The caller gets this shift
    // back.
    const CSize heldBack{0, std::min(0, GetContentBottom() - strip.bottom)};
    const CRect wanted(Pos().left, strip.top, Pos().right, strip.bottom);
    if (wanted == Pos())
        return heldBack;
    // Without a view the old area must be invalidated before the position changes, and the new one
    // after it.
    if (!view)
        Invalidate();
    Pos() = wanted + heldBack;
    if (view)
        GetDocument().UpdateDocSize(false);
    else
        Invalidate();
    // Frame bottoms depend on section heights, so they are recalculated once the new position is
    // set.
    GetDocument().RecalcFrameBottoms();
    GetDocument().SetModifiedFlag(true);
    return heldBack;
}

void CoSekce::ResetTextSplits() {
    for (const auto& object : m_objects)
        ResetSplitsOf(*object);
}

// Without a view, as on paper, the section draws nothing of its own.
void CoSekce::Draw(CDC& dc, CPoint origin, IObjectView* view) {
    if (view)
        view->DrawSectionBand(dc, Pos() + origin);
}

CString CoSekce::GetToolTipText() const {
    const CaProm& items = GetDocument().GetItems();
    CString text = m_settings.caption;
    // An item index may point to nothing, so it is checked before use. The group's key goes in
    // round brackets, and that of an enabled condition in square ones.
    if (m_groupField && items.IsValidIndex(m_groupField->GetItem()))
        text += FormatText("\n(%s)", items[m_groupField->GetItem()].key);
    if (m_settings.condition.enabled && items.IsValidIndex(m_settings.condition.item))
        text += FormatText("\n[%s]", items[m_settings.condition.item].key);
    return text;
}

CString CoSekce::GetDescription() const {
    return GetKindName() + ": " + m_settings.caption;
}

CString CoSekce::GetKindName() const {
    return LoadResString(StringId::ObjectSection);
}

CsObjectMenu CoSekce::GetContextMenu() const {
    using Command = ObjectCommand;
    CsObjectMenu menu{{Command::Caption, m_settings.caption}};
    const CaProm& items = GetDocument().GetItems();
    if (m_groupField && items.IsValidIndex(m_groupField->GetItem())) {
        const CiProm& item = items[m_groupField->GetItem()];
        menu.push_back({Command::Caption, "( " + item.key + " )"});
        menu.push_back({Command::Caption, "( " + item.label + " )"});
    }
    const bool form = GetDocument().GetReportKind() == ReportKind::Form;
    menu.insert(menu.end(), {
                                {},
                                {Command::Properties, "&Vlastnosti..."},
                                {},
                                {Command::InsertSection, u8"V&ložit sekci"},
                                {Command::DeleteSection, "&Smazat sekci"},
                                {Command::JoinSections, u8"Spojit s &další"},
                                {},
                                {Command::InsertGroup, form ? LoadResString(StringId::InsertPage)
                                                            : CString(u8"Vl&ožit skupinu...")},
                                {Command::DeleteGroup, "S&mazat skupinu"},
                            });
    // Depends on the field alone, so the command is offered even if the field's item is not valid
    // and its captions are left out above.
    if (m_groupField)
        menu.push_back({Command::ChangeGroup, LoadResString(StringId::ChangeGroup)});
    return menu;
}

void CoSekce::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Section, *this);
}

void CoSekce::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Section, *this);
}

// Looks only at the objects directly in the sections, not at their children or the group fields.
// With duplicate numbers the first in section order wins.
CoObj* ClSekce::FindObjectById(int id) const {
    for (const auto& section : *this) {
        for (const auto& object : section->GetObjects()) {
            if (object->GetId() == id)
                return object.get();
        }
    }
    return nullptr;
}

// Compares whole captions, so the one sought must include the trailing spaces that NewCaption
// adds.
CoSekce* ClSekce::FindCaption(const CString& caption) const {
    const auto found =
        std::ranges::find(*this, caption, [](const auto& section) { return section->Settings().caption; });
    return found != end() ? found->get() : nullptr;
}

CoSekce* ClSekce::SectionFromPoint(CPoint point) const {
    const auto found = std::ranges::find_if(*this, [point](const auto& section) {
        // The lower edge is excluded and the upper one included, so a point on the border of two
        // adjoining bands belongs to one section only.
        return section->GetBand().top < point.y && point.y <= section->GetBand().bottom;
    });
    return found == end() ? nullptr : found->get();
}

// Any index out of range, such as -1 or the count itself, means the last section.
CoSekce& ClSekce::GetAtIndex(int index) const {
    return index >= 0 && index < GetCount() ? (*this)[index] : GetTail();
}

int ClSekce::GetKindHeight(enSectionKind kind) const {
    int height = 0;
    for (const auto& section : *this)
        height += section->GetKind() == kind ? section->GetHeight() : 0;
    return height;
}

// The pointers follow the order of the sections and own nothing, so they hold only while those
// sections exist.
std::vector<CoSekce*> ClSekce::GetRepeatedGroupHeaders() const {
    std::vector<CoSekce*> headers;
    for (const auto& section : *this) {
        if (section->GetKind() == enSectionKind::GroupHeader && section->Settings().printOnNextPage)
            headers.push_back(section.get());
    }
    return headers;
}

void ClSekce::SetWidth(int width) {
    for (const auto& section : *this)
        section->Pos().right = width;
}

} // namespace kavina
