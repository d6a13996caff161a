/*
 * Stores and loads a field in two forms, a binary archive and XML, with the same calls for both
 * directions. The archive is read by position, so the order of the exchanges is the format itself,
 * and the version decides which of them take place; XML finds its values by name. Loading drops
 * the running sum first and starts new sums only after all settings are there. A print backup
 * stops after the text, and while printing the lists are left out.
 */
#include "objects/field/field.h"
#include "objects/field/value_list.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "platform/storage/archive.h"

namespace kavina {
namespace {

/// What each version of the full form added.
enum Version {
    kOwnSumReset = 1,
    kSummaryFields = 2,
    // From here on the reset is no longer stored by the field, so SerializeLists reads it only for
    // versions 1 and 2.
    kSumResetInText = 3,
    kHostListPart = 4,
    kRoundingKind = 5,
    // This version and the next add no data; they only tell whether the stored positions of
    // decimals need shifting.
    kFiveDecimals = 6,
    kSixDecimals = 7,
    kSeparators = 8,
    kTranslationKey = 9,
    kNewest = kTranslationKey,
};

constexpr int kBackupVersion = 1;

/// A new number of decimals was put into both lists of choices, and moved those behind it.
void MakeRoomForDecimals(CsNumberFormat& number, int decimals) {
    // Each stored `roundAt` moves up, but `decimals` only from the new choice on: with 5 put in, a
    // stored 4 stays 4 and a stored 5 becomes 6.
    ++number.roundAt;
    if (number.decimals >= decimals)
        ++number.decimals;
}

/// There is no letter 0: a layout that stores one means the first.
void ReadLetter(int& letter) {
    if (letter == 0)
        letter = 1;
}

/// Letter 1 is left out.
void ExchangeLetter(CsRPdocXML& xml, const XmlElement& element, const CString& name, int& letter) {
    xml.Exchange(element, name, letter, 1);
    if (xml.IsLoading())
        ReadLetter(letter);
}

void ExchangeLetter(CArchive& archive, int& letter) {
    archive.ExchangeWord(letter);
    if (archive.IsLoading())
        ReadLetter(letter);
}

} // namespace

void CoField::Serialize(CArchive& archive) {
    // Has to come first, as the modes and the item lookup below depend on the document.
    UseDocumentOf(archive);
    if (archive.IsStoring())
        TextSettings().source.Clear();
    else
        DropRunningSum();

    // Item, format and lists are not part of a backup, so loading one leaves them as they are.
    if (GetModes().printBackup) {
        ExchangeVersion(archive, kBackupVersion, kBackupVersion);
        CoText::Serialize(archive);
        return;
    }

    const int version = ExchangeVersion(archive, kNewest);
    CoText::Serialize(archive);
    SerializeLeadingSettings(archive, version);
    SerializeLists(archive, version);
    SerializeSettings(archive);
    // Five has to go before six. A version 5 layout with `decimals` at 5 gets 6 here and 7 in the
    // next step; the other way round it would end at 6.
    if (version < kFiveDecimals)
        MakeRoomForDecimals(m_format.number, 5);
    if (version < kSixDecimals)
        MakeRoomForDecimals(m_format.number, 6);
    // The sums depend on the item and the kind of summary, which SerializeSettings has only just
    // read.
    if (archive.IsLoading())
        StartOwnSums();
}

// The newest settings stand first, so each version put its own in front of the older ones. A
// version 5 layout has just the rounding and the host part here; what it lacks keeps the value
// that the field already has.
void CoField::SerializeLeadingSettings(CArchive& archive, int version) {
    if (version >= kTranslationKey)
        archive.ExchangeString(m_format.text.translationKey);
    if (version >= kSeparators) {
        archive.ExchangeString(m_format.number.thousandsSeparator);
        archive.ExchangeString(m_format.number.decimalSeparator);
    }
    if (version >= kRoundingKind)
        archive.ExchangeWord(m_format.number.rounding);
    if (version >= kHostListPart)
        archive.ExchangeWord(m_format.list.hostPart);
}

void CoField::SerializeLists(CArchive& archive, int version) {
    // What was written while printing holds no lists, so it must also be read in a printing mode,
    // or all that follows is read from the wrong place.
    const bool withLists = !GetModes().IsPrinting();
    if (withLists && version >= kSummaryFields)
        m_summaryFields.Serialize(archive, this);
    if (version >= kOwnSumReset && version < kSumResetInText) {
        archive.ExchangeWord(SumReset().kind);
        archive.ExchangeWord(SumReset().groupId);
    }
    if (withLists) {
        // The list may be shared with clones, so a copy is exchanged and then put in its place.
        CaSezn list = GetValueList();
        list.Serialize(archive);
        SetValueList(std::move(list));
        m_listTexts.Serialize(archive, this);
    }
}

void CoField::SerializeSettings(CArchive& archive) {
    archive.ExchangeWord(m_format.list.useListTexts);
    archive.ExchangeWord(m_format.list.enabled);
    archive.ExchangeWord(m_format.list.fromHost);
    archive.ExchangeWord(m_sumType);
    archive.ExchangeWord(m_format.text.whole);
    ExchangeLetter(archive, m_format.text.firstLetter);
    ExchangeLetter(archive, m_format.text.lastLetter);
    // The item goes by its key, as its index holds only within one document's items.
    if (archive.IsStoring())
        archive.WriteString(GetItemKey(GetDocument(), m_item));
    else
        m_item = GetDocument().GetPromIndex(archive.ReadString());

    CsNumberFormat& number = m_format.number;
    archive.ExchangeWord(number.hideZero);
    archive.ExchangeWord(number.spaceBeforeSymbol);
    archive.ExchangeWord(number.groupThousands);
    archive.ExchangeWord(number.decimals);
    archive.ExchangeWord(number.roundAt);
    archive.ExchangeWord(number.symbol);
    archive.ExchangeString(number.ownSymbol);
    archive.ExchangeString(m_format.trueText);
    archive.ExchangeString(m_format.falseText);
    archive.ExchangeWord(m_format.dateMask);
}

void CoField::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    UseDocumentOf(xml);
    if (xml.IsStoring())
        TextSettings().source.Clear();
    else
        DropRunningSum();

    if (GetModes().printBackup) {
        // The backup's text has the same place in the XML as that of the full form.
        CoText::XmlExchange(xml, xml.PartElement(xml.OwnElement(at, "oField"), "oText"));
        return;
    }

    xml.ExchangeObject(at, "oField", [&](const XmlElement& element) {
        CoText::XmlExchange(xml, xml.PartElement(element, "oText"));
        xml.Exchange(element, "ZaokrTyp", m_format.number.rounding);
        xml.Exchange(element, "nMnozCast", m_format.list.hostPart);
        if (!GetModes().IsPrinting())
            ExchangeLists(xml, element);
        ExchangeSettings(xml, element);
    });
    if (xml.IsLoading())
        StartOwnSums();
}

void CoField::ExchangeLists(CsRPdocXML& xml, const XmlElement& element) {
    m_summaryFields.XmlExchange(xml, element, this);
    CaSezn list = GetValueList();
    list.XmlExchange(xml, element);
    SetValueList(std::move(list));
    m_listTexts.XmlExchange(xml, element, this);
}

void CoField::ExchangeSettings(CsRPdocXML& xml, const XmlElement& element) {
    xml.Exchange(element, "bMnozPolicka", m_format.list.useListTexts);
    xml.Exchange(element, "bMnozPovolit", m_format.list.enabled);
    xml.Exchange(element, "bMnozKavina", m_format.list.fromHost);
    xml.Exchange(element, "SumTyp", m_sumType);
    xml.Exchange(element, "bCelyText", m_format.text.whole);
    ExchangeLetter(xml, element, "nOdPismena", m_format.text.firstLetter);
    ExchangeLetter(xml, element, "nDoPismena", m_format.text.lastLetter);
    xml.Exchange(element, "TransKey", m_format.text.translationKey);

    CString key = xml.IsStoring() ? GetItemKey(GetDocument(), m_item) : CString();
    // The key is a go-between: looked up before storing, and turned back into an index after
    // loading.
    xml.Exchange(element, "prom", key);
    if (xml.IsLoading())
        m_item = GetDocument().GetPromIndex(key);

    CsNumberFormat& number = m_format.number;
    xml.Exchange(element, "BezNul", number.hideZero);
    xml.Exchange(element, "Mezera", number.spaceBeforeSymbol);
    xml.Exchange(element, "Tisice", number.groupThousands);
    xml.Exchange(element, "OddelTis", number.thousandsSeparator);
    xml.Exchange(element, "OddelDes", number.decimalSeparator);
    // This and `iRound` are taken as they stand, without the shifts that old archives need.
    xml.Exchange(element, "indexDesetMista", number.decimals);
    xml.Exchange(element, "iRound", number.roundAt);
    xml.Exchange(element, "Symbol", number.symbol);
    // The symbol has to be exchanged before this line, because on loading the condition tests the
    // value just read.
    xml.ExchangeIf(number.symbol != CurrencySymbol::None, element, "strSymbol", number.ownSymbol);
    // The standard words serve as defaults, so changing kYes or kNo would also change layouts that
    // rely on them.
    xml.Exchange(element, "strAno", m_format.trueText, CsFieldFormat::kYes);
    xml.Exchange(element, "strNe", m_format.falseText, CsFieldFormat::kNo);
    xml.Exchange(element, "indexDatum", m_format.dateMask);
}

} // namespace kavina
