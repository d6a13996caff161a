// The archive and XML forms of a section.

#include "objects/field/field.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/section.h"
#include "platform/storage/archive.h"

namespace kavina {

namespace {

// The version passed to ExchangeVersion. A new setting needs a higher number here and its own
// threshold below, because SerializeSettings exchanges such a setting only from that version on.
constexpr int kVersion = 4;
constexpr int kVersionWithoutSpares = 1;
constexpr int kVersionWithTogetherPrev = 2;
constexpr int kVersionWithNotPrintHeaders = 3;
constexpr int kVersionWithPrintOnNextPage = 4;

// A custom section's -1 once it has passed through 16 bits.
constexpr auto kCustomKindAsWord = static_cast<enSectionKind>(0xFFFF);

} // namespace

// One routine serves both directions, so the order of the calls is the format: base object,
// settings, group field, then the owned objects.
void CoSekce::Serialize(CArchive& archive) {
    const int version = ExchangeVersion(archive, kVersion);
    CoObj::Serialize(archive);
    SerializeSettings(archive, version);

    // A word of 0 or 1 tells whether a field follows. On loading it replaces the count taken from
    // the present field, and only exactly 1 leads to a read.
    int groupFields = m_groupField ? 1 : 0;
    archive.ExchangeWord(groupFields);
    if (groupFields == 1)
        archive.ExchangeObject(m_groupField);
    m_objects.Serialize(archive);
    if (archive.IsLoading())
        AdoptLoadedParts();
}

void CoSekce::SerializeSettings(CArchive& archive, int version) {
    // The newest setting comes first. An archive of version 2 starts with togetherPrev, and the
    // two newer settings keep the values they had.
    if (version >= kVersionWithPrintOnNextPage)
        archive.ExchangeWord(m_settings.printOnNextPage);
    if (version >= kVersionWithNotPrintHeaders)
        archive.ExchangeWord(m_settings.notPrintHeaders);
    if (version >= kVersionWithTogetherPrev)
        archive.ExchangeWord(m_settings.togetherPrev);

    // The condition's item is exchanged as a text key, which loading turns back into an item of
    // the document at hand.
    CsCondition& condition = m_settings.condition;
    CString key = condition.enabled ? GetItemKey(GetDocument(), condition.item) : CString();
    archive.ExchangeString(key);
    archive.ExchangeWord(condition.enabled);
    // Version 0 resolves the key even for a disabled condition, and by another lookup. Later
    // versions resolve it only when the condition is enabled, so this must follow the exchange of
    // `enabled`.
    if (archive.IsLoading() && version < kVersionWithoutSpares)
        condition.item = GetDocument().GetPromIndex(key);
    else if (archive.IsLoading() && condition.enabled)
        condition.item = FindItemByKey(GetDocument(), key);

    archive.ExchangeWord(m_settings.hidden);
    archive.ExchangeWord(m_settings.pageBefore);
    archive.ExchangeWord(m_settings.pageAfter);
    archive.ExchangeWord(m_settings.bottomPrint);
    archive.ExchangeWord(m_settings.together);
    archive.ExchangeString(m_settings.caption);
    archive.ExchangeWord(m_settings.kind);
    archive.ExchangeWord(m_settings.groupId);
    // Version 0 has two more words here. They are read and dropped so that Serialize finds the
    // count of group fields in its place.
    if (version < kVersionWithoutSpares) {
        archive.ReadWord();
        archive.ReadWord();
    }
}

void CoSekce::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oSekce", [&](const XmlElement& element) {
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
        ExchangeSettings(xml, element);
        if (xml.IsStoring() && m_groupField) {
            m_groupField->XmlExchange(xml, xml.AddElement(element, "GF"));
        } else if (xml.IsLoading()) {
            // The first oField under GF is taken and further ones are ignored. Without one, the
            // group field stays as it was.
            const auto fields = CsBaseXML::Children(xml.ChildElement(element, "GF"), "oField");
            if (!fields.empty()) {
                m_groupField = std::make_unique<CoField>();
                m_groupField->XmlExchange(xml, fields.front());
            }
        }
        m_objects.XmlExchange(xml, element);
    });
    if (xml.IsLoading())
        AdoptLoadedParts();
}

void CoSekce::ExchangeSettings(CsRPdocXML& xml, const XmlElement& element) {
    CsCondition& condition = m_settings.condition;
    CString key = condition.enabled ? GetItemKey(GetDocument(), condition.item) : CString();
    xml.Exchange(element, "TogetherPrev", m_settings.togetherPrev);
    xml.Exchange(element, "NotPrintHeaders", m_settings.notPrintHeaders);
    xml.Exchange(element, "PrintOnNextPage", m_settings.printOnNextPage);
    xml.Exchange(element, "bPodminka", condition.enabled);
    xml.Exchange(element, "sPodminka", key);
    xml.Exchange(element, "Skryt", m_settings.hidden);
    xml.Exchange(element, "PageBefore", m_settings.pageBefore);
    xml.Exchange(element, "PageAfter", m_settings.pageAfter);
    xml.Exchange(element, "BottomPrint", m_settings.bottomPrint);
    xml.Exchange(element, "Together", m_settings.together);
    xml.Exchange(element, "strPopis", m_settings.caption);
    xml.Exchange(element, "nKod", m_settings.kind);
    xml.Exchange(element, "GroupID", m_settings.groupId);
    if (xml.IsLoading())
        condition.item = FindItemByKey(GetDocument(), key);
}

void CoSekce::AdoptLoadedParts() {
    if (m_settings.kind == kCustomKindAsWord)
        m_settings.kind = enSectionKind::Custom;
    Style().shape = enObjShape::Band;
    // GetHeight looks only at `bottom`: a loaded bottom of -200 gives a height of 200, whatever
    // `top` was loaded.
    SetHeight(GetHeight());
    if (m_groupField)
        m_groupField->SetParent(this);
    for (const auto& object : m_objects)
        object->SetSection(this);
}

} // namespace kavina
