// The forms of a chart in a layout, in a filled page and in a print backup.

#include "objects/chart/chart.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "platform/storage/archive.h"
#include "platform/values/narrow.h"
#include "platform/values/scope.h"
#include "toolkit/variants.h"

#include <cmath>

namespace kavina {

namespace {

/// What each version of the layout form changed.
enum Version {
    kValueHeight = 1,
    kExtraField = 2,
    kGroupKey = 3,
    kGroupFilter = 4,
    kNoExtraField = 5,
    kSecondSeries = 6,
    kPieTexts = 7,
    kNewest = kPieTexts,
};

// Counted apart from the layout's versions: the pie texts came with 3 here and with 7 there.
enum BackupVersion { kOldestBackup = 1, kBackupSecondSeries = 2, kBackupPieTexts = 3 };

void SerializePieTexts(CArchive& archive, CsChartSettings& settings) {
    archive.ExchangeWord(settings.labels);
    archive.ExchangeWord(settings.legend);
}

// The count is a 16-bit word, so 65535 values are the most that fit. Loading appends, so the
// vector must come in empty.
void SerializeValues(CArchive& archive, std::vector<double>& values) {
    if (archive.IsStoring()) {
        archive.WriteWord(Narrow<std::uint16_t>(values.size()));
        for (const double value : values)
            archive.WriteVariant(value);
        return;
    }
    // Stored numbers pass through `ToChartValue` again, which keeps the series finite whatever the
    // file holds.
    for (std::size_t left = archive.CheckCount(archive.ReadWord()); left > 0; --left)
        values.push_back(ToChartValue(archive.ReadVariant()));
}

void SerializeTexts(CArchive& archive, std::vector<CString>& texts) {
    if (archive.IsStoring())
        archive.WriteCount(texts.size());
    else
        texts.resize(archive.ReadCount());
    for (CString& text : texts)
        archive.ExchangeString(text);
}

void ExchangeValues(CsRPdocXML& xml, const XmlElement& parent, const CString& name,
                    std::vector<double>& values) {
    const XmlElement list = xml.ChildElement(parent, name);
    if (xml.IsStoring()) {
        for (const double value : values)
            xml.AddVariantElement(list, value);
        return;
    }
    for (const XmlElement& element : CsBaseXML::Children(list, "V")) {
        double value = 0;
        xml.Exchange(element, "v", value);
        values.push_back(ToChartValue(value));
    }
}

// Storing needs a part that exists. On loading, an absent element leaves the part as it was;
// otherwise a new object replaces it, and `CompleteParts` later makes the chart its parent.
template <typename T>
void ExchangePart(CsRPdocXML& xml, const XmlElement& parent, const CString& name, std::unique_ptr<T>& part) {
    const XmlElement holder = xml.ChildElement(parent, name);
    if (xml.IsStoring())
        return part->XmlExchange(xml, holder);
    const auto own = CsBaseXML::Children(holder, std::is_same_v<T, CoField> ? "oField" : "oText");
    if (own.empty())
        return;
    part = std::make_unique<T>();
    part->XmlExchange(xml, own.front());
}

} // namespace

double ToChartValue(const COleVariant& value) {
    const double number = VariantToDouble(value);
    return std::isfinite(number) ? number : 0;
}

void CoGraf::Serialize(CArchive& archive) {
    UseDocumentOf(archive);
    if (GetModes().printBackup)
        SerializeBackup(archive);
    else
        SerializeLayout(archive);
    // A copy that shares a layout chart's content must skip this, or it would become the parent of
    // the layout's parts and put sample data in place of the shared points.
    if (archive.IsLoading() && !m_layoutChartId)
        FinishLoading();
}

// The calls follow the order of the stored data, not that of the version numbers, so moving one
// breaks existing files. A chart on a printed page stores an ID in place of its parts.
void CoGraf::SerializeLayout(CArchive& archive) {
    const int version = ExchangeVersion(archive, kNewest);
    const bool onPage = GetModes().IsPrinting();
    CoObj::Serialize(archive);
    if (version >= kPieTexts)
        SerializePieTexts(archive, m_settings);
    // On a page this field comes with the shared content, as the title and the other fields do.
    if (version >= kSecondSeries && !onPage)
        archive.ExchangeObject(m_content->fieldY2);
    if (version >= kGroupFilter)
        archive.ExchangeDword(m_settings.groupOnly);
    if (version >= kGroupKey)
        archive.ExchangeString(m_groupKey);
    // Versions 2 to 4 hold one more field here. It is read only to move past it, and dropped.
    if (version >= kExtraField && version < kNoExtraField)
        archive.ReadObject<CoField>();
    SerializeTypeAndHeights(archive, version >= kValueHeight);

    // When a page is stored, a copy that shares a layout chart passes on that chart's ID, and any
    // other chart gives its own.
    if (!onPage)
        SerializeParts(archive);
    else if (archive.IsStoring())
        archive.WriteLong(m_layoutChartId.value_or(GetId()));
    else
        ShareLayoutChart(archive.ReadLong());
}

void CoGraf::SerializeBackup(CArchive& archive) {
    const int version = ExchangeVersion(archive, kBackupPieTexts, kOldestBackup);
    // With every point in each group's chart, a backup would grow as the square of the report.
    CsChartSeries series = archive.IsStoring() ? GetShownSeries() : CsChartSeries();
    CoObj::Serialize(archive);
    if (version >= kBackupPieTexts)
        SerializePieTexts(archive, m_settings);
    if (version >= kBackupSecondSeries) {
        SerializeValues(archive, series.secondValues);
        // This field is exchanged while `printBackup` is still set, but the three parts at the end
        // after it is cleared. Moving either step would change the form in the file.
        archive.ExchangeObject(m_content->fieldY2);
    }
    archive.ExchangeDword(m_settings.groupOnly);
    archive.ExchangeString(m_groupKey);
    SerializeTypeAndHeights(archive, true);

    // Holds a place in the form: an empty list is written, and whatever is read there is dropped.
    std::vector<CString> unused;
    SerializeTexts(archive, series.categories);
    SerializeTexts(archive, unused);
    SerializeTexts(archive, series.groupKeys);
    SerializeValues(archive, series.values);
    // Replaces the whole series, so no earlier points remain among those read. When storing, only
    // the local copy was filtered and the chart keeps all its points.
    if (archive.IsLoading())
        Series() = std::move(series);

    // The fields still have numbers to format, which their short form could not.
    const CsScopedValue fullForms(GetDocument().Modes().printBackup, false);
    SerializeParts(archive);
}

void CoGraf::SerializeTypeAndHeights(CArchive& archive, bool withValueHeight) {
    if (withValueHeight)
        archive.ExchangeWord(m_valueHeight);
    archive.ExchangeWord(m_settings.type);
    archive.ExchangeWord(m_categoryHeight);
}

void CoGraf::SerializeParts(CArchive& archive) {
    archive.ExchangeObject(m_content->title);
    archive.ExchangeObject(m_content->fieldX);
    archive.ExchangeObject(m_content->fieldY);
    archive.ExchangeString(m_settings.dataSection);
}

// Must come after the other reads in `SerializeLayout`, so that the layout chart's settings
// replace those from the page. The group key is not among them and stays the page's own, which
// lets copies of one chart show different groups.
void CoGraf::ShareLayoutChart(int id) {
    for (const CoGraf* chart : FindCharts(GetDocument().GetLayoutSections())) {
        if (chart->GetId() == id) {
            m_content = chart->m_content;
            m_settings = chart->m_settings;
            m_layoutChartId = id;
            return;
        }
    }
    throw CsMalformedLayout(u8"Stránka obsahuje graf, který v sestavě není.");
}

void CoGraf::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    UseDocumentOf(xml);
    if (GetModes().printBackup)
        ExchangeContent(xml, xml.OwnElement(at, "oGraf"));
    else if (!GetModes().IsPrinting())
        xml.ExchangeObject(at, "oGraf", [&](const XmlElement& element) { ExchangeContent(xml, element); });
    else if (xml.IsLoading())
        throw CsMalformedLayout(u8"Graf nelze načíst během tisku.");
    if (xml.IsLoading())
        FinishLoading();
}

void CoGraf::ExchangeContent(CsRPdocXML& xml, const XmlElement& element) {
    const bool withPoints = GetModes().printBackup;
    CsChartSeries series = withPoints && xml.IsStoring() ? GetShownSeries() : CsChartSeries();
    CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
    xml.Exchange(element, "nFajfky", m_settings.labels);
    xml.Exchange(element, "nLegenda", m_settings.legend);
    if (withPoints)
        ExchangeValues(xml, element, "H2", series.secondValues);
    ExchangePart(xml, element, "FieldY2", m_content->fieldY2);
    xml.Exchange(element, "bFieldXpodm", m_settings.groupOnly);
    xml.Exchange(element, "sPodmin", m_groupKey);
    xml.Exchange(element, "nVyskaTextu2", m_valueHeight);
    xml.Exchange(element, "nTypGrafu", m_settings.type);
    xml.Exchange(element, "nVyskaTextu", m_categoryHeight);
    if (withPoints) {
        xml.ChildElement(element, "Popis");
        xml.ChildElement(element, "Podminka");
        ExchangeValues(xml, element, "H", series.values);
    }
    // For a layout this empties the series, and `FinishLoading` then fills in the sample points.
    if (xml.IsLoading())
        Series() = std::move(series);

    // `FieldY2` above has already been exchanged with the flag as it was. In a layout the flag is
    // off anyway, and this changes nothing.
    const CsScopedValue fullForms(GetDocument().Modes().printBackup, false);
    ExchangePart(xml, element, "Text", m_content->title);
    ExchangePart(xml, element, "FieldX", m_content->fieldX);
    ExchangePart(xml, element, "FieldY", m_content->fieldY);
    xml.Exchange(element, "sSekce", m_settings.dataSection);
}

// The data section may not have been read yet, so the document binds the fields when it has them all.
void CoGraf::FinishLoading() {
    const CsDocumentModes& modes = GetModes();
    m_categoryHeight = modes.ScaleLength(m_categoryHeight, ScaleMode::Load);
    m_valueHeight = modes.ScaleLength(m_valueHeight, ScaleMode::Load);
    // A layout before version 6 brings no `fieldY2`, and XML may lack any part. The parts just
    // read also need the chart as their parent.
    CompleteParts();
    // A backup brought its own points, which sample data would replace.
    if (!modes.printBackup)
        FillSampleData();
}

} // namespace kavina
