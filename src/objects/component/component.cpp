/*
 * Brings the sections of another layout into this object as pages and chooses one of them for
 * output. LoadComponent drops the old content, finds and opens the file, then takes over items
 * before objects, because the objects are rebound by the keys that the items received. Evaluate
 * selects a page, and PlaceObjects moves the parts along with the component. The formulas are
 * owned here but listed among the document's items, so ReleaseContents has to take them out before
 * they are destroyed.
 */
#include "objects/component/component.h"

#include "formula/compiler.h"
#include "objects/content_switch.h"
#include "objects/frame.h"
#include "objects/item_rebinding.h"
#include "objects/items/item_array.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "objects/section.h"
#include "platform/storage/archive.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"
#include "toolkit/variants.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr int kVersion = 1;
constexpr char kSharedFormulaPrefix[] = "@@";

// The order is one of preference, since ResolvePath takes the first that exists. Anything but a
// bare name stands alone. The copyTiskDir folder counts only for a layout that itself lies there;
// the added backslashes let a folder match with or without its final one.
std::vector<CString> ListCandidates(const IObjectDocument& document, const CString& path) {
    if (!IsBareName(path))
        return {path};
    const HostEnvironment& host = GetHostEnvironment();
    std::vector<CString> candidates{JoinPath(host.editTiskDir, path),
                                    JoinPath(GetSuppliedFolder(document), path)};
    const CString ownFolder = GetFolderOfPath(document.GetLayoutPath());
    if (AppendBackslash(ownFolder).EqualsNoCase(AppendBackslash(host.copyTiskDir)))
        candidates.push_back(JoinPath(host.copyTiskDir, path));
    return candidates;
}

CiProm Transient(CiProm item) {
    item.transient = true;
    return item;
}

} // namespace

CoKomp::CoKomp(const CRect& pos, IObjectDocument& document) : CoObj(pos, document) {}

// Pages, formulas and shared items start empty; m_loaded is copied so that OnCloned can tell
// whether the original had content to load again.
CoKomp::CoKomp(const CoKomp& other)
    : CoObj(other), m_settings(other.m_settings), m_caption(other.m_caption), m_loaded(other.m_loaded),
      m_loadFailure(other.m_loadFailure) {}

CoKomp::~CoKomp() {
    ReleaseContents();
}

std::unique_ptr<CoObj> CoKomp::Copy() const {
    return std::make_unique<CoKomp>(*this);
}

void CoKomp::OnCloned() {
    if (m_loaded && !GetModes().InPrintUnits())
        LoadComponent();
}

std::optional<CString> CoKomp::ResolvePath() const {
    if (m_settings.path.IsEmpty())
        return std::nullopt;
    for (const CString& candidate : ListCandidates(GetDocument(), m_settings.path)) {
        // Opening it tells why a folder or a device is no layout.
        if (GetFileStatus(candidate))
            return candidate;
    }
    return std::nullopt;
}

// m_loaded falls first, so each early return leaves the component empty and marked as not loaded.
// m_caption keeps its earlier value after a failure.
void CoKomp::LoadComponent() {
    m_loaded = false;
    m_loadFailure.reset();
    const ItemsByKey former = ReleaseContents();
    const std::optional<CString> path = ResolvePath();
    const CsComponentLayout other = path ? GetDocument().OpenComponentLayout(*path) : CsComponentLayout();
    const auto fail = [&](const CString& reason) {
        CString sentence = reason;
        sentence.Replace("\n", " ");
        m_loadFailure = CsRunProblem{.kind = RunProblemKind::ComponentNotLoaded,
                                     .name = path.value_or(m_settings.path),
                                     .detail = sentence.Trimmed()};
    };
    // Tested before the document, because without a path nothing was opened that could have given
    // a reason.
    if (!path)
        return fail(LoadResString(StringId::ComponentFileMissing));
    if (!other.document)
        return fail(other.failure);
    if (other.document->GetReportKind() != ReportKind::Form)
        return fail(LoadResString(StringId::ComponentNotForm));

    CsItemRebinding rebinding(*other.document, GetDocument());
    TakeOverItems(*other.document, former, rebinding);
    TakeOverObjects(*other.document, rebinding);
    m_caption = other.title;
    m_loaded = true;
}

// m_current points into m_pages, so it is cleared along with them. The map's keys reverse the
// key.Mid(1) of TakeOverItems: "@Total" gave the name "Total" and becomes "@Total" again. Shared
// items are only forgotten, because their formulas are not in m_formulas.
CoKomp::ItemsByKey CoKomp::ReleaseContents() {
    m_current = nullptr;
    m_pages.clear();
    m_sharedItems.clear();
    ItemsByKey former;
    for (const auto& formula : m_formulas) {
        if (const int item = GetDocument().Items().RemoveFormulaVariable(formula.get()); item >= 0)
            former['@' + formula->GetName()] = item;
    }
    m_formulas.DeleteAll();
    return former;
}

// By the other layout's items rather than its formulas, to include what its own components brought.
void CoKomp::TakeOverItems(const IObjectDocument& other, const ItemsByKey& former,
                           CsItemRebinding& rebinding) {
    CaProm& items = GetDocument().Items();
    for (const CiProm& item : other.GetItems()) {
        const int present = items.FindKey(item.key);
        if (item.kind == ItemKind::LocalVariable && present < 0)
            items.Add(Transient(CiProm::LocalVariable(item.label)));
        if (!item.formula)
            continue;
        // A shared formula is used where it stands, and only its index is kept, for
        // RestoreSharedFormulas. When the key is still free, this component adds the formula and
        // owns it.
        if (present >= 0 && item.key.StartsWith(kSharedFormulaPrefix)) {
            m_sharedItems.push_back(present);
            continue;
        }
        const CString key = items.MakeUniqueKey(item.key, FormatText("Komp_%d", GetId()));
        rebinding.Rename(item.key, key);
        CiVzorec& formula = m_formulas.Add(std::make_unique<CiVzorec>(key.Mid(1), item.formula->GetText()));
        CiProm taken = Transient(CiProm::Formula(formula.GetName(), formula));
        // Objects outside the component may refer to it, so a formula that comes back takes its old place.
        if (const auto place = former.find(key); place != former.end())
            items.Replace(place->second, std::move(taken));
        else
            items.Add(std::move(taken));
    }

    // A separate pass, because a formula may use one that stands later in the list, whose new key
    // and item have to exist before the text is rebound, compiled and bound.
    for (const auto& formula : m_formulas) {
        formula->SetText(rebinding.RebindText(formula->GetText()));
        CompileFormula(*formula);
        formula->Bind(GetDocument());
    }
}

void CoKomp::TakeOverObjects(IObjectDocument& other, const CsItemRebinding& rebinding) {
    for (const auto& section : other.GetLayoutSections()) {
        ClObj& page = m_pages.emplace_back();
        for (const CoObj* source : section->GetObjects().GetPointers()) {
            CoObj& object = page.Add(section->TakeObject(*source));
            object.SetSection(nullptr);
            object.SetParent(this);
            rebinding.MoveObject(object);
            if (auto* frame = dynamic_cast<CoRamec*>(&object))
                frame->SetEndSection(nullptr);
        }
    }
    // The objects still stand at their places in the other layout, so the first shift is the
    // component's whole position. At (100, 50) an object from (10, 5) goes to (110, 55); after a
    // move to (120, 50) the next shift is (20, 0) and it goes to (130, 55).
    m_placedAt = {};
    PlaceObjects();
}

// The component may have been moved, also to another section, since it was loaded.
void CoKomp::PlaceObjects() {
    // The exchange returns the old corner and stores the new one, so a repeated call without a
    // move shifts by zero.
    const CSize shift = Pos().TopLeft() - std::exchange(m_placedAt, Pos().TopLeft());
    const CoSekce* section = GetSection();
    // Covers the pages not chosen too, so that they are in place when Evaluate picks another. A
    // frame's end is taken from its bottom after the shift.
    ForEachChild([&](CoObj& object) {
        object.Pos().OffsetRect(shift);
        object.UpdateColumn();
        if (auto* frame = dynamic_cast<CoRamec*>(&object))
            frame->End() = {section ? section->Settings().caption : CString(), frame->Pos().bottom};
    });
}

// One missing formula is enough to reload everything, so that TakeOverItems can add it again or
// find it elsewhere.
void CoKomp::RestoreSharedFormulas() {
    if (std::ranges::any_of(m_sharedItems, [this](int item) { return !GetDocument().FindPromFormula(item); }))
        LoadComponent();
}

void CoKomp::Evaluate() {
    if (m_settings.source == ComponentPageSource::Item)
        m_settings.page = VariantToLong(GetDocument().GetPromValue(m_settings.item, nullptr));
    // With three pages, 1 to 3 choose a page, while 0 and 4 choose nothing, as does any number
    // when there are no pages.
    const bool exists = m_settings.page >= 1 && m_settings.page <= std::ssize(m_pages);
    m_current = exists ? &m_pages[m_settings.page - 1] : nullptr;
    PlaceObjects();
}

void CoKomp::Draw(CDC& dc, CPoint origin, IObjectView*) {
    // The error also goes into output. A loaded component draws only a placeholder in the designer
    // and nothing in print units, where GetChosenObjects offers the chosen objects instead.
    if (!m_loaded) {
        const CString error = LoadResString(StringId::Error) + FormatText("(:%d:)", m_settings.page);
        DrawCaptionedPlaceholder(dc, Pos() + origin, *this, error, kRed);
    } else if (!GetModes().InPrintUnits()) {
        DrawCaptionedPlaceholder(dc, Pos() + origin, *this, m_caption);
    }
}

void CoKomp::ForEachChild(const std::function<void(CoObj&)>& visit) {
    for (const ClObj& page : m_pages) {
        for (const auto& object : page)
            visit(*object);
    }
}

void CoKomp::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion, kVersion);
    CoObj::Serialize(archive);
    archive.ExchangeString(m_settings.path);
    archive.ExchangeLong(m_settings.page);
    archive.ExchangeDword(m_settings.source);
    SerializeOptionalItem(archive, m_settings.item, m_settings.source == ComponentPageSource::Item);
    // A filled page stores whether the component was loaded, because Draw needs it and reading
    // such a page does not load. Otherwise loading comes last, once the path has been read.
    if (GetModes().IsPrinting())
        archive.ExchangeDword(m_loaded);
    else if (archive.IsLoading() && !GetModes().preview)
        LoadComponent();
}

void CoKomp::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oKomp", [&](const XmlElement& element) {
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
        xml.Exchange(element, "Path", m_settings.path);
        xml.Exchange(element, "Strana", m_settings.page);
        xml.Exchange(element, "ZdrojS", m_settings.source);
        ExchangeOptionalItem(xml, element, m_settings.item, m_settings.source == ComponentPageSource::Item);
        if (GetModes().IsPrinting())
            xml.Exchange(element, "loaded", m_loaded);
    });
    if (xml.IsLoading() && !GetModes().InPrintUnits())
        LoadComponent();
}

void CoKomp::RebindItems(const CsItemRebinding& rebinding) {
    CoObj::RebindItems(rebinding);
    m_settings.item =
        m_settings.source == ComponentPageSource::Item ? rebinding.RebindItem(m_settings.item) : 0;
    // The indexes are dropped rather than rebound, so RestoreSharedFormulas finds nothing to check
    // until the next load.
    m_sharedItems.clear();
}

CString CoKomp::GetDescription() const {
    return GetKindName() + ": " + m_caption;
}

CString CoKomp::GetKindName() const {
    return "Komponenta";
}

CsObjectMenu CoKomp::GetContextMenu() const {
    const CsObjectMenu open{{ObjectCommand::OpenComponent, u8"&Otevřít"}};
    return MakeObjectMenu(GetDescription(), m_loaded ? open : CsObjectMenu());
}

void CoKomp::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Component, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
}

void CoKomp::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Component, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
    LoadComponent();
}

} // namespace kavina
