/*
 * Turns the display text of a data field into bars, draws them, and stores them with a filled
 * page. Evaluating the field or giving it sample text ends in encoding, which picks an encoder by
 * the effective type, keeps its bars and writes the text back as encoded. Drawing only reads the
 * text and the bars, so it needs an earlier encoding or a loaded page. The size class links the
 * symbol to its box: moving the box chooses the class, and the natural size derives the box from
 * it.
 */
#include "objects/barcode/barcode.h"

#include "objects/barcode/symbol_frame.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "platform/graphics/dc.h"
#include "platform/storage/archive.h"
#include "resources/string_ids.h"

#include <algorithm>

namespace kavina {

namespace {

using enum enBarcodeType;

// Serialize compares these with >=, so their order matters. A record of version 0 has no settings
// of its own unless it belongs to a filled page.
enum RecordVersion { kWithSettings = 1, kWithCorrection, kWithOrientation, kWithShortSequence };

/// What a filled page can store, and more than any paper can show.
constexpr std::size_t kLongestSequence = 0xFFFF;
constexpr int kMinHeight = 25;

/// Along the reading direction, in hundredths of a millimetre.
int LengthOfClass(enBarcodeType type, int sizeClass) {
    // EAN sizes are already in hundredths. ITF lengths are in micrometres, hence the division by
    // 10.
    const std::optional<CsEanKind> ean = CsEanKind::Of(type);
    return ean ? ean->GetSize(sizeClass).cx : GetItfSize(sizeClass).GetLength() / 10;
}

// A type without classes counts one, which keeps MoveTo at class 0 and away from LengthOfClass.
int CountSizeClasses(enBarcodeType type) {
    return static_cast<int>(CsEanKind::Of(type) ? GetEanSizeClasses().size()
                            : type == Itf       ? GetItfSizeClasses().size()
                                                : 1);
}

/// Nothing for a type without an encoder.
std::optional<BarSequence> EncodeAs(enBarcodeType type, CString& text, int& codabarWidth) {
    // KontrolaEAN writes the check digit into the caller's text and must run first, because
    // EncodeEan works on its own copy and computes no check digit.
    if (const std::optional<CsEanKind> ean = CsEanKind::Of(type)) {
        KontrolaEAN(ean->length, ean->addOn, text);
        return EncodeEan(ean->length, ean->addOn, text);
    }
    // Types that share a line here carry the same elements and differ only in how LayOutBars draws
    // them. Inverted, for example, puts Industrial's widths into the spaces.
    switch (type) {
    case Industrial:
    case Inverted: return Encode2of5(TwoOfFive::Industrial, text);
    case Iata: return Encode2of5(TwoOfFive::Iata, text);
    case Interleaved:
    case Itf: return Encode2of5(TwoOfFive::Interleaved, text);
    case Matrix:
    case Datalogic: return Encode2of5(TwoOfFive::Matrix, text);
    case InterleavedChecksum: return Encode2of5(TwoOfFive::InterleavedChecksum, text);
    case Code39: return EncodeCode39(CharacterSet::Standard, text);
    case Code39FullAscii: return EncodeCode39(CharacterSet::FullAscii, text);
    case Codabar: return EncodeCodabar(text, codabarWidth);
    case Code93: return EncodeCode93(CharacterSet::Standard, text);
    case Code93FullAscii: return EncodeCode93(CharacterSet::FullAscii, text);
    case Code128: return EncodeCode128(text);
    default: return std::nullopt;
    }
}

// Each flag takes four bytes in the archive. The count passes through CheckCount before the
// sequence is allocated.
BarSequence ReadFlags(CArchive& archive, std::size_t count) {
    BarSequence flags(archive.CheckCount(count, sizeof(std::uint32_t)));
    // A vector of bool hands out proxies instead of references, so the loop needs auto&& to write
    // through them.
    for (auto&& flag : flags)
        flag = archive.ReadDword() != 0;
    return flags;
}

} // namespace

CoKod::CoKod() {
    SetDefaults();
}

CoKod::CoKod(const CRect& pos, IObjectDocument& document) : CoField(pos, document) {
    KeepSize();
    SetDefaults();
}

void CoKod::SetDefaults() {
    Style().filled = true;
    Style().brush.lbColor = kWhite;
    SetMinSize({299, 210});
}

std::unique_ptr<CoObj> CoKod::Copy() const {
    return std::make_unique<CoKod>(*this);
}

// With EanByLength, 8 characters give Ean8 and 9 give Ean13. Encoding then pads those 9 to 13, so
// the next call decides the same.
enBarcodeType CoKod::GetEffectiveType() const {
    if (m_barcode.type != EanByLength)
        return m_barcode.type;
    return GetDisplayText().GetLength() > CsEanKind::Of(Ean8)->length ? Ean13 : Ean8;
}

// Without an encoder for the type, the sequence and the text stay as they were.
void CoKod::Encode() {
    CString text = GetDisplayText();
    // The type is taken from the text before the encoder rewrites it. A sequence above 65535 flags
    // is dropped whole, since SerializeSequence stores its length in 16 bits, and an empty one
    // draws no linear bars.
    if (std::optional<BarSequence> sequence = EncodeAs(GetEffectiveType(), text, m_codabarWidth))
        m_sequence = sequence->size() <= kLongestSequence ? std::move(*sequence) : BarSequence();
    SetDisplayText(std::move(text));
}

// Encode reads the display text, so it follows the field's own evaluation.
void CoKod::Evaluate() {
    CoField::Evaluate();
    Encode();
}

void CoKod::SetSampleContent() {
    // Depends on the order of enBarcodeType: the types from Code39 to Unused get the letters.
    const bool takesLetters = m_barcode.type >= Code39 && m_barcode.type <= Unused;
    // The last sample has 18 digits, 13 for the longest EAN and 5 for the longest add-on; under
    // EanByLength it therefore counts as Ean13.
    SetDisplayText(takesLetters ? "ALEF" : m_barcode.type == Itf ? "0541234567890812" : "859123412345712345");
    TextSettings().alignment = TextAlignment::Center;
    Encode();
}

void CoKod::Draw(CDC& dc, CPoint origin, IObjectView* view) {
    const CsSavedDC saved(dc);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(GetShownColor());
    // The handles and frame of any object; CoText::Draw would draw the code's digits as a text.
    CoObj::Draw(dc, origin, view); // NOLINT(bugprone-parent-virtual-call)

    CsBarcodeSymbol symbol{m_barcode, GetDisplayText(), m_sequence, Pos() + origin,
                           GetModes().InPrintUnits()};
    // The drawing code switches on the type and has no case for EanByLength, so the symbol gets
    // the resolved one.
    symbol.settings.type = GetEffectiveType();
    if (const std::optional<CsEanKind> ean = CsEanKind::Of(symbol.settings.type))
        DrawEan(dc, symbol, *ean, GetLogFont());
    else
        DrawLinear(dc, symbol);
}

// Loading and storing share this one path, so the order of the steps is the record's format. The
// short sequence stands before orientation and correction, the old one after them.
void CoKod::Serialize(CArchive& archive) {
    const int version = ExchangeVersion(archive, kWithShortSequence);
    CoField::Serialize(archive);
    const bool filledPage = GetModes().IsPrinting();

    if (version >= kWithShortSequence && filledPage)
        SerializeSequence(archive);
    if (version >= kWithOrientation)
        archive.ExchangeLong(m_barcode.orientation);
    if (version >= kWithCorrection)
        archive.ExchangeLong(m_barcode.correction);
    if (version < kWithShortSequence && filledPage)
        LoadOldSequence(archive, version >= kWithSettings);
    // Filled pages of version 0 do hold these two words; layouts of that version do not, and keep
    // the values the object already has.
    if (version >= kWithSettings || filledPage) {
        archive.ExchangeWord(m_barcode.sizeClass);
        archive.ExchangeWord(m_barcode.type);
    }
}

// A 16-bit count, four bytes for each flag, then the Codabar width: 95 modules take 2 + 380 + 2 =
// 384 bytes.
void CoKod::SerializeSequence(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteWord(m_sequence.size());
        for (const bool flag : m_sequence)
            archive.WriteDword(flag);
    } else {
        m_sequence = ReadFlags(archive, archive.ReadWord());
    }
    archive.ExchangeWord(m_codabarWidth);
}

void CoKod::LoadOldSequence(CArchive& archive, bool counted) {
    constexpr std::size_t kBufferLength = 2048;
    // The old record holds a buffer of fixed length, which must be read in full, whatever part of
    // it is used, to reach the fields behind it.
    m_sequence = ReadFlags(archive, kBufferLength);
    if (counted) {
        // The limit lets the stored count only shorten the sequence. Records without a count keep
        // all 2048 flags.
        m_sequence.resize(std::min<std::size_t>(archive.ReadWord(), kBufferLength));
        m_codabarWidth = archive.ReadWord();
    }
}

// The bars are left out here; Encode makes them again from the text.
void CoKod::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oKod", [&](const XmlElement& element) {
        CoField::XmlExchange(xml, xml.PartElement(element, "oField"));
        xml.Exchange(element, "iOrientation", m_barcode.orientation);
        xml.Exchange(element, "iCorrection", m_barcode.correction);
        xml.Exchange(element, "nVelikost", m_barcode.sizeClass);
        xml.Exchange(element, "nKodovani", m_barcode.type);
    });
}

void CoKod::MoveTo(const CRect& pos, IObjectView* view) {
    const enBarcodeType type = GetEffectiveType();
    // Box sizes are in tenths of a millimetre and class lengths in hundredths, so the box is
    // multiplied by 10. Heights can be negative, hence the absolute value.
    const int length = MulDiv(std::abs(m_barcode.IsTurned() ? pos.Height() : pos.Width()), 10, 1);
    m_barcode.sizeClass = 0;
    // Relies on classes that grow with their number. A class must be strictly shorter than the
    // box, and class 0 stays even if the box is too small for it.
    while (m_barcode.sizeClass + 1 < CountSizeClasses(type) &&
           length > LengthOfClass(type, m_barcode.sizeClass + 1))
        ++m_barcode.sizeClass;
    CoText::MoveTo(pos, view);
}

// Only EAN and ITF have a natural size. The other types keep their box and get just a minimum
// size.
bool CoKod::SetNaturalSize() {
    const enBarcodeType type = GetEffectiveType();
    const int length = LengthOfClass(type, m_barcode.sizeClass) / 10;
    std::optional<CSize> size;
    int minLength = 200;
    if (const std::optional<CsEanKind> ean = CsEanKind::Of(type)) {
        // The added unit makes up for the lost fraction and for the strict comparison in MoveTo. A
        // class of 3730 hundredths gives 374 tenths, and 3740 > 3730 finds that class again.
        size = CSize{length + 1, ean->GetSize(m_barcode.sizeClass).cy / 10 + 1};
        minLength = LengthOfClass(type, 0) / 10 + 1;
    } else if (type == Itf) {
        size = CSize{length + 2, GetItfSize(m_barcode.sizeClass).GetHeight() / 10 + 2};
        minLength = 1089;
    }

    // Sizes are worked out along the reading direction. A turned symbol swaps them, so 374 by 260
    // becomes 260 by 374.
    const auto oriented = [&](CSize along) {
        return m_barcode.IsTurned() ? CSize{along.cy, along.cx} : along;
    };
    SetMinSize(oriented({minLength, kMinHeight}));
    if (size)
        // Without CoText's switch to wrapping by the box's height, which a code does not have.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        CoObj::MoveTo({Pos().TopLeft(), CSize{oriented(*size).cx, -oriented(*size).cy}}, nullptr);
    FitToSection();
    return true;
}

CString CoKod::GetDescription() const {
    return GetKindName() + ": " + GetCaption();
}

CString CoKod::GetKindName() const {
    return LoadResString(StringId::ObjectBarcode);
}

CsObjectMenu CoKod::GetContextMenu() const {
    return MakeNaturalSizeMenu(GetDescription());
}

void CoKod::LoadProperties(ObjectPageSet& pages) {
    using enum ObjectPage;
    pages.Load(ObjectPage::Font, *this);
    pages.Exclude({ObjectPage::Font, Frame, List, Summary, ObjectPage::Format, Text});
    pages.Load(Barcode, *this);
    pages.LoadIfFree(Field, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
}

void CoKod::ApplyProperties(ObjectPageSet& pages) {
    // What decides the natural size. The correction is absent, so changing only that leaves a box
    // sized by hand alone.
    const auto shape = [&] {
        return std::tuple(m_barcode.sizeClass, GetEffectiveType(), m_barcode.orientation);
    };
    // Must be taken before the page is stored, or there would be nothing to compare with. The
    // sample is set before the second look because the effective type may depend on the text.
    const auto before = shape();
    pages.Store(ObjectPage::Barcode, *this);
    SetSampleContent();
    if (shape() != before)
        SetNaturalSize();
    pages.StoreIfFree(ObjectPage::Field, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
}

} // namespace kavina
