/*
 * Evaluates, draws and stores a text object that prints as a QR code. For a Czech type, evaluation
 * runs each named value through the text machinery of the base class, has the payload built from
 * the results and keeps it as the display text. Drawing takes that text, or a sample when not in
 * print units, and encodes it again only if the text or the settings differ from the last symbol.
 * Loading, from an archive or from XML, reads the base text, values, type and settings first and
 * resolves the references inside the values last.
 */
#include "objects/qr/qr_code.h"

#include "formula/field_reference.h"
#include "objects/field/field.h"
#include "objects/item_rebinding.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "objects/proportional_resize.h"
#include "objects/qr/czech_payload.h"
#include "objects/section.h"
#include "platform/graphics/dc.h"
#include "platform/storage/archive.h"
#include "platform/values/scope.h"
#include "resources/string_ids.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

// The number stored in front of each record. Version 1 holds the fixed list that LoadOldValues
// reads; version 2, the one passed when storing, holds named values and the type.
enum RecordVersion { kWithPayBySquare = 1, kWithNamedValues };

constexpr CSize kMinSize{100, 100};

// Relies on the order of the enumerators: a type placed between these two counts as Czech.
bool IsCzech(enQrType type) {
    return type >= enQrType::Payment && type <= enQrType::PaymentWithInvoice;
}

/// Whether a code of the type puts the value into its payload. A code keeps the values of other types, which
/// the designer hides once the type is changed; those are neither read nor evaluated.
bool IsEncoded(const CsQrData& value, enQrType type) {
    // Only the Czech keys have a definition, so a value without one is a PAY by square value. A
    // plain text code encodes no values at all.
    return IsCzech(type) ? value.BelongsTo(type) : type == enQrType::PayBySquare && !value.definition;
}

void DrawCrossedBox(CDC& dc, const CRect& box) {
    dc.SelectObject(kBlackPen);
    dc.Rectangle(box);
    dc.MoveTo(box.TopLeft());
    dc.LineTo(box.BottomRight());
}

/// A reference typed by hand has no field yet, and a new field shows whole numbers with grouped thousands.
/// In a code that would change the amount to pay, or spoil a symbol, where nobody sees it.
void AddExactFields(CoQRcode& code) {
    constexpr int kFiveDecimals = CsNumberFormat::kUnits - 5;
    int scanned = 0;
    while (const auto reference =
               ParseNextFieldRef(code.GetDocument(), code.TextSettings().source, scanned)) {
        // An unresolved reference is passed by only one character, so that a reference starting
        // inside it is still found. Either way the scan moves forward and the loop ends.
        scanned = reference->item ? reference->end : reference->begin + 1;
        const auto shows = [&](const auto& field) { return field->GetItem() == *reference->item; };
        // A field that already shows the item keeps the format it has, and an item referenced
        // twice gets one field. The item is tested first because the lambda dereferences it.
        if (!reference->item || std::ranges::any_of(code.Fields(), shows))
            continue;
        CoField& field = code.Fields().Add(std::make_unique<CoField>(CRect(), code.GetDocument()));
        field.SetParentText(code);
        field.SetItem(*reference->item);
        field.Format().number = {.roundAt = kFiveDecimals, .groupThousands = false};
    }
}

/// Resolves each reference of the text, and replaces a name that resolves to another item's key by that key.
CString ResolveReferences(IObjectDocument& document, CString text) {
    // Works on its own copy of the text, since the parser writes the resolved keys into it.
    int scanned = 0;
    while (const auto reference = ParseNextFieldRef(document, text, scanned))
        scanned = reference->item ? reference->end : reference->begin + 1;
    return text;
}

} // namespace

CString GetQrTypeName(enQrType type) {
    switch (type) {
    case enQrType::Text: return LoadResString(StringId::QrText);
    case enQrType::Payment: return LoadResString(StringId::QrPayment);
    case enQrType::Invoice: return LoadResString(StringId::QrInvoice);
    case enQrType::PaymentWithInvoice: return LoadResString(StringId::QrPaymentAndInvoice);
    case enQrType::PayBySquare: return LoadResString(StringId::QrPayBySquare);
    }
    return {};
}

CoQRcode::CoQRcode() {
    SetMinSize(kMinSize);
}

CoQRcode::CoQRcode(const CRect& pos, IObjectDocument& document) : CoText(pos, document) {
    KeepSize();
    SetMinSize(kMinSize);
}

std::unique_ptr<CoObj> CoQRcode::Copy() const {
    return std::make_unique<CoQRcode>(*this);
}

// Leaves the last value behind as the display text, so the caller must set the real one
// afterwards, as SetCzechPayload does.
CaQrData CoQRcode::BuildValues(TextUpdate update) {
    CaQrData built;
    for (const CsQrData& value : m_values) {
        if (value.data.IsEmpty() || !IsEncoded(value, m_type))
            continue;
        // Each value stands in for the object's own source for one turn of the loop, so the base
        // class resolves its references like those of any text. The own source returns at the end
        // of the turn.
        const CsScopedValue source(TextSettings().source, value.data);
        // The fields must exist before the display text is built, or the references would show
        // with the default number format.
        if (TextSettings().hasFields)
            AddExactFields(*this);
        BuildDisplayText(update);
        built.SetData(value.key, GetDisplayText());
    }
    return built;
}

void CoQRcode::Evaluate() {
    if (m_type == enQrType::Text)
        CoText::Evaluate();
    else
        SetCzechPayload(QrPayloadBuilder(m_type, BuildValues(TextUpdate::Evaluate)));
}

// A refusal is still encoded: its message becomes the display text, and Draw marks the code as
// bad. The run is also told, with the caption of the section, or an empty one when the object is
// in no section.
void CoQRcode::SetCzechPayload(const QrPayloadBuilder& payload) {
    SetDisplayText(payload.GetPayloadText());
    if (const std::optional<StringId> refusal = payload.GetRefusal()) {
        const CoSekce* section = GetSection();
        GetDocument().NoteRunProblem(
            {.kind = RunProblemKind::QrCodeNotMade,
             .place = {.section = section ? section->Settings().caption.Trimmed() : CString()},
             .detail = LoadResString(*refusal)});
    }
}

// A payload stays as Evaluate left it; only a plain text is worked out again.
void CoQRcode::Reevaluate() {
    if (m_type == enQrType::Text)
        CoText::Reevaluate();
}

void CoQRcode::SetSampleContent() {
    if (m_type == enQrType::Text)
        CoText::SetSampleContent();
    else
        SetDisplayText(IsCzech(m_type) ? GetQrTypeName(m_type).Upper() : GetQrTypeName(m_type));
}

// Outside print units the sample has to suit the chosen mode: digits for numeric, the permitted
// characters for alphanumeric. With UTF-8 the mode is not used, so the application title serves.
CString CoQRcode::GetTextToEncode() const {
    if (GetModes().InPrintUnits())
        return GetDisplayText();
    if (!m_qr.utf8 && m_qr.encoding == QRcodeEncoding::Numeric)
        return "0123456789";
    if (!m_qr.utf8 && m_qr.encoding == QRcodeEncoding::Alphanumeric)
        return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    return LoadResString(StringId::ApplicationTitle);
}

// The symbol is kept together with the text and settings it was made from, and both are compared
// on each call. Code that changes the settings through QrSettings() therefore has nothing to
// reset. The returned reference shows the new symbol once a later call encodes again.
const CoQRcode::Encoded& CoQRcode::Encode() {
    const CString text = GetTextToEncode();
    if (!m_encoded || m_encoded->text != text || m_encoded->settings != m_qr) {
        m_encoded = Encoded{text, m_qr, {}};
        // Zero asks for an automatic version: with autoVersion set, a stored version of 7 is kept
        // in the settings but not passed on.
        const int version = m_qr.autoVersion ? 0 : m_qr.version;
        if (m_qr.utf8)
            m_encoded->symbol.EncodeText(text, version, m_qr.level);
        else
            m_encoded->symbol.EncodeBinary(text, version, m_qr.level, m_qr.encoding);
    }
    return *m_encoded;
}

void CoQRcode::Draw(CDC& dc, CPoint origin, IObjectView* view) {
    const CsSavedDC saved(dc);
    const CRect box = Pos() + origin;
    const Encoded& encoded = Encode();
    // No symbol for a text that is not empty means the text did not fit. An empty text is no
    // failure.
    const bool tooLong = !encoded.symbol.HasSymbol() && !encoded.text.IsEmpty();
    // No flag records a refusal; it shows in the printed text, which then lacks the start of a
    // descriptor. The sample text lacks it as well, hence the test for print units.
    const bool refused = IsCzech(m_type) && GetModes().InPrintUnits() && !encoded.text.StartsWith("SPD") &&
                         !encoded.text.StartsWith("SID");

    if (tooLong)
        DrawCrossedBox(dc, box);
    encoded.symbol.DrawQRcode(dc, box, m_qr.quietZone, kWhite, kBlack);
    // Czech codes carry their type name below, or the failure caption in its place. Other codes
    // get a caption only when the text did not fit.
    if (tooLong || IsCzech(m_type))
        DrawPlaceholder(dc, box, tooLong || refused);
    // The handles and frame of any object; CoText::Draw would draw the payload as text.
    CoObj::Draw(dc, origin, view); // NOLINT(bugprone-parent-virtual-call)
}

void CoQRcode::DrawPlaceholder(CDC& dc, const CRect& box, bool failed) const {
    constexpr int kGap = 20;
    constexpr int kTenthsOfDefaultSize = 8;
    LOGFONT font = MakeDefaultLogFont(GetDocument());
    // A default font of 10 points gives a height of 80.
    font.lfHeight = MulDiv(GetDocument().GetDefaultFont().points, kTenthsOfDefaultSize, 1);
    font.lfWeight = FW_BOLD;
    // The font must be selected before GetTextExtent measures the caption below.
    dc.SelectObject(CFont(font));
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(failed && GetModes().colorOutput ? kRed : kBlack);

    const CString caption = failed ? LoadResString(StringId::BadQrCode) : GetQrTypeName(m_type);
    // Centred on the code and cut to its width, as a text of that width shows it.
    const int top = box.bottom - kGap;
    // Y grows upward, so the caption lies below the box: with box.bottom at 500 and a text 40
    // high, it runs from 480 down to 440.
    dc.DrawText(caption, CRect(box.left, top, box.right, top - dc.GetTextExtent(caption).cy),
                DT_CENTER | DT_SINGLELINE);
}

// The order of the calls is the stored format, and loading and storing share it. Names are
// resolved at the end because that needs the type and the text settings.
void CoQRcode::Serialize(CArchive& archive) {
    const int version = ExchangeVersion(archive, kWithNamedValues);
    CoText::Serialize(archive);
    if (version == kWithNamedValues) {
        m_values.Serialize(archive);
        archive.ExchangeLong(m_type);
    } else if (version == kWithPayBySquare) {
        LoadOldValues(archive);
    }
    archive.ExchangeLong(m_qr.level);
    archive.ExchangeLong(m_qr.version);
    archive.ExchangeLong(m_qr.autoVersion);
    archive.ExchangeLong(m_qr.quietZone);
    archive.ExchangeLong(m_qr.utf8);
    archive.ExchangeLong(m_qr.encoding);
    if (archive.IsLoading())
        ResolveValueNames();
}

// As a text resolves its own references when it is read: a name that resolves to nothing is then known to be
// this object's, so a run fails naming the object before it starts, and a table that the reading puts in
// place of another stands in the value too.
void CoQRcode::ResolveValueNames() {
    if (m_type == enQrType::Text || !TextSettings().hasFields || GetModes().IsPrinting())
        return;
    // Values of other types are left as they were read. SetData meets a key of the same list, so
    // it does not add elements during the loop.
    for (const CsQrData& value : m_values)
        if (!value.data.IsEmpty() && IsEncoded(value, m_type))
            m_values.SetData(value.key, ResolveReferences(GetDocument(), value.data));
}

// The strings have no keys in the old record, so the order of this list decides which value each
// one is. PBS_ORGREFINF and PBS_BENFNAME are not part of it.
void CoQRcode::LoadOldValues(CArchive& archive) {
    for (const char* key : {"PBS_POZN", "PBS_IBAN", "PBS_BIC", "PBS_SS", "PBS_KS", "PBS_VS", "PBS_DATSPLAT",
                            "PBS_MENA", "PBS_CASTKA", "PBS_CISLFAK"})
        m_values.SetData(key, archive.ReadString());
    m_type = archive.ReadDword() != 0 ? enQrType::PayBySquare : enQrType::Text;
}

void CoQRcode::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oQRcode", [&](const XmlElement& element) {
        CoText::XmlExchange(xml, xml.PartElement(element, "oText"));
        xml.Exchange(element, "iQrType", m_type);
        m_values.XmlExchange(xml, element);
        xml.Exchange(element, "level", m_qr.level);
        xml.Exchange(element, "iVersion", m_qr.version);
        xml.Exchange(element, "bAutoVersion", m_qr.autoVersion);
        xml.Exchange(element, "iQuietZone", m_qr.quietZone);
        xml.Exchange(element, "bInputStringUTF8", m_qr.utf8);
        xml.Exchange(element, "encoding", m_qr.encoding);
        if (xml.IsLoading())
            ResolveValueNames();
    });
}

// Unlike ResolveValueNames, this also covers values hidden by the current type, so they still
// point to the right items if the type is changed back.
void CoQRcode::RebindItems(const CsItemRebinding& rebinding) {
    CoText::RebindItems(rebinding);
    if (!TextSettings().hasFields)
        return;
    for (const CsQrData& value : m_values)
        m_values.SetData(value.key, rebinding.RebindText(value.data));
}

void CoQRcode::MoveHandleTo(Handle handle, CPoint point, IObjectView& view) {
    // The point is converted first, because the resize compares it with Pos(), which is in section
    // coordinates.
    MoveTo(ResizeProportional(*this, handle, ToSectionPoint(point, view)), &view);
}

// Makes the code square by its width: 300 wide gives a height of -300, negative as Y grows upward.
// Only then is it fitted to the section.
bool CoQRcode::SetNaturalSize() {
    MoveTo({Pos().TopLeft(), CSize{Pos().Width(), -Pos().Width()}}, nullptr);
    FitToSection();
    return true;
}

CString CoQRcode::GetKindName() const {
    return LoadResString(TextSettings().hasFields ? StringId::ObjectQrCodeWithFields
                                                  : StringId::ObjectQrCode);
}

CsObjectMenu CoQRcode::GetContextMenu() const {
    return MakeNaturalSizeMenu(GetDescription());
}

void CoQRcode::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::QrCode, *this);
    pages.LoadIfFree(ObjectPage::Text, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
    pages.Exclude({ObjectPage::Summary, ObjectPage::Field, ObjectPage::Format, ObjectPage::List});
}

void CoQRcode::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::QrCode, *this);
    pages.StoreIfFree(ObjectPage::Text, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
    // Comes last, since the pages may have changed the type on which the sample depends.
    SetSampleContent();
}

} // namespace kavina
