// The part of the archive and XML forms that all report objects have in common.

#include "objects/layout_xml.h"
#include "objects/object.h"
#include "objects/persistence.h"
#include "platform/storage/archive.h"

#include <algorithm>

namespace kavina {

namespace {

// Each constant below names the first version that has its field, and a new field needs a new
// number. A version 1 record, for example, has the id but neither condition nor jenCary, and its
// pen goes through LoadOldPenAndScale.
constexpr int kVersion = 4;
constexpr int kVersionWithId = 1;
constexpr int kVersionWithJenCary = 2;
constexpr int kVersionWithPenSteps = 3;
constexpr int kVersionWithCondition = 4;

// Far beyond any paper, yet small enough that scaling and adding lengths cannot overflow.
constexpr int kMaxLayoutLength = 10'000'000;
constexpr int kMaxPrintLength = 400'000'000;

void ExchangeSize(CArchive& archive, CSize& size) {
    archive.ExchangeLong(size.cx);
    archive.ExchangeLong(size.cy);
}

void ExchangeFill(CArchive& archive, CsObjectStyle& style) {
    archive.ExchangeWord(style.filled);
    archive.ExchangeDword(style.brush.lbStyle);
    archive.ExchangeDword(style.brush.lbColor);
    archive.ExchangeDword(style.brush.lbHatch);
}

// Old files give a width in hundredths of a millimetre.
PenWeight ConvertOldPenWidth(int width) {
    // The index of the first limit not below the width becomes the weight: 0 gives 0, 1 gives 1,
    // 10 and 15 give 2, 20 gives 3, and anything above 25 gives 4. The order of PenWeight has to
    // match.
    constexpr std::array kLimits{0, 1, 15, 25};
    return static_cast<PenWeight>(std::ranges::lower_bound(kLimits, width) - kLimits.begin());
}

} // namespace

// Storing keeps the document that the object already has. Loading must set it before anything
// else, because ids and condition keys are resolved through it.
void CoObj::UseDocumentOf(const CArchive& archive) {
    if (archive.IsLoading())
        m_document = &DocumentOf(archive);
}

void CoObj::UseDocumentOf(const CsRPdocXML& xml) {
    if (xml.IsLoading())
        m_document = xml.GetDocument();
}

void CoObj::Serialize(CArchive& archive) {
    UseDocumentOf(archive);
    const int version = ExchangeVersion(archive, kVersion);
    if (version >= kVersionWithCondition) {
        archive.ExchangeDword(m_condition.enabled);
        if (archive.IsStoring()) {
            archive.WriteString(m_condition.enabled ? GetItemKey(*m_document, m_condition.item) : CString());
        } else {
            // The key is read even when the condition is off, since an empty one was written then
            // and the fields after it must stay in step.
            const CString key = archive.ReadString();
            m_condition.item = m_condition.enabled ? FindItemByKey(*m_document, key) : 0;
        }
    }
    if (version >= kVersionWithJenCary)
        archive.ExchangeWord(m_style.jenCary);
    // Records of version 0 carry no id, so the document hands out a new one.
    if (version >= kVersionWithId)
        archive.ExchangeLong(m_id);
    else
        m_id = m_document->TakeObjectId();
    archive.ExchangeWord(m_style.shape);
    ExchangeSize(archive, m_style.corner);
    archive.ExchangeRect(m_pos);
    ExchangeSize(archive, m_minSize);
    archive.ExchangeWord(m_style.pen);
    if (version >= kVersionWithPenSteps)
        archive.ExchangeDword(m_style.penColor);
    else
        LoadOldPenAndScale(archive);
    ExchangeFill(archive, m_style);
    if (archive.IsLoading())
        FinishLoading();
}

// Reads the older pen record, which stands where newer records have only the colour, so it must
// run at that point of the stream. Corner, position and minimum size have been read by then and
// are scaled in place; newer records skip this scaling.
void CoObj::LoadOldPenAndScale(CArchive& archive) {
    archive.ReadDword(); // The pen's style, which was never drawn.
    const int width = archive.ReadPoint().x;
    m_style.penColor = archive.ReadDword();

    const CsDocumentModes& modes = GetModes();
    if (modes.oldUnits && m_style.pen != PenWeight::None)
        m_style.pen = ConvertOldPenWidth(width);
    m_style.corner = modes.ScaleSize(m_style.corner, ScaleMode::Load);
    m_pos = modes.ScaleRect(m_pos, ScaleMode::Load);
    m_minSize = modes.ScaleSize(m_minSize, ScaleMode::Load);
}

void CoObj::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    UseDocumentOf(xml);
    const XmlElement element = xml.OwnElement(at, "oObj");
    CString key = m_condition.enabled ? GetItemKey(*m_document, m_condition.item) : CString();
    xml.Exchange(element, "ObjPodminka", m_condition.enabled);
    xml.Exchange(element, "Podminka", key);
    xml.Exchange(element, "JenCary", m_style.jenCary);
    xml.ExchangeID(element, m_id);
    xml.Exchange(element, "Shape", m_style.shape);
    // The shape has to be exchanged before this, because on loading the value just read decides
    // whether the corner radii are exchanged.
    xml.ExchangeIf(m_style.shape == enObjShape::RoundRect, element, "rX", m_style.corner.cx);
    xml.ExchangeIf(m_style.shape == enObjShape::RoundRect, element, "rY", m_style.corner.cy);
    xml.Exchange(element, "pos", m_pos);
    xml.Exchange(element, "mX", m_minSize.cx);
    xml.Exchange(element, "mY", m_minSize.cy);
    xml.Exchange(element, "Pen", m_style.pen);
    xml.Exchange(element, "lopnColor", m_style.penColor);
    xml.Exchange(element, "Brush", m_style.filled);
    if (xml.IsLoading())
        m_style.brush = {};
    xml.Exchange(element, "brush", m_style.brush);
    if (xml.IsLoading()) {
        m_condition.item = FindItemByKey(*m_document, key);
        FinishLoading();
    }
}

// Runs last in both forms, after any scaling, so the limits apply to the lengths that are kept,
// and UpdateColumn runs only once they have passed.
void CoObj::FinishLoading() {
    CheckLengths({m_pos.left, m_pos.top, m_pos.right, m_pos.bottom, m_minSize.cx, m_minSize.cy,
                  m_style.corner.cx, m_style.corner.cy});
    UpdateColumn();
}

void CoObj::CheckLengths(std::initializer_list<int> lengths) const {
    // The limits hold for both signs and include their ends: outside print units 10,000,000 and
    // -10,000,000 pass, and 10,000,001 throws.
    const int limit = GetModes().InPrintUnits() ? kMaxPrintLength : kMaxLayoutLength;
    if (std::ranges::any_of(lengths, [limit](int length) { return length < -limit || length > limit; }))
        throw CsMalformedLayout(u8"Sestava obsahuje objekt s neplatnými rozměry.");
}

} // namespace kavina
