#pragma once

#include "objects/chart/chart_settings.h"
#include "objects/field/field.h"
#include "objects/run_participants.h"

namespace kavina {

/// Columns, a line or a pie. A print run adds one point for each printed copy of the chart's data section;
/// until then the chart holds five sample points.
///
/// A printed copy shares the layout chart's fields and points, so it also shows those that come after it. A
/// stored page names that chart by its ID, whereas a print backup holds the points themselves.
class CoGraf final : public CoObj, public IPointCollector {
public:
    CoGraf();
    CoGraf(const CRect& pos, IObjectDocument& document);
    CoGraf(const CoGraf& other);

    /// Call `BindFieldsToSection` after changing the data section.
    CsChartSettings& ChartSettings() { return m_settings; }
    const CsChartSettings& ChartSettings() const { return m_settings; }

    /// Carries a font for the property sheet, and is not drawn.
    CoText& Title() const { return *m_content->title; }
    /// Gives the points their category texts, and draws all texts but the value axis's.
    CoField& FieldX() const { return *m_content->fieldX; }
    /// Gives the values, and formats and draws those of the axis.
    CoField& FieldY() const { return *m_content->fieldY; }
    /// The values in the foreground of `ChartType::TwoColumns`.
    CoField& FieldY2() const { return *m_content->fieldY2; }

    CsChartSeries& Series() const { return m_content->series; }
    /// Without the points of other groups.
    CsChartSeries GetShownSeries() const;

    /// Makes the data section, or else the layout's first, the section that the value fields sum in.
    void BindFieldsToSection();

    void ClearSeries() override;
    const CString& GetDataSectionCaption() const override { return m_settings.dataSection; }
    void CollectPoint(CoSekce& printed) override;

    /// Notes which group this copy is printed for.
    void Evaluate() override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void ForEachChild(const std::function<void(CoObj&)>& visit) override;
    void Serialize(CArchive& archive) override;
    /// A printed copy leaves nothing in XML, except in a print backup.
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;

    bool FitToSection() override;
    CString GetKindName() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

private:
    struct Content {
        std::unique_ptr<CoText> title;
        std::unique_ptr<CoField> fieldX;
        std::unique_ptr<CoField> fieldY;
        std::unique_ptr<CoField> fieldY2;
        CsChartSeries series;
    };

    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;
    void OnDocumentChanged() override;

    /// Makes the parts that are missing, and becomes the parent of them all.
    void CompleteParts();
    void FillSampleData();
    std::optional<CString> EvaluateGroupKey() const;

    void SerializeLayout(CArchive& archive);
    void SerializeBackup(CArchive& archive);
    void SerializeTypeAndHeights(CArchive& archive, bool withValueHeight);
    void SerializeParts(CArchive& archive);
    void ShareLayoutChart(int id);
    void ExchangeContent(CsRPdocXML& xml, const XmlElement& element);
    void FinishLoading();

    CsChartSettings m_settings;
    CString m_groupKey; ///< `sPodmin`.
    /// `nVyskaTextu` and `nVyskaTextu2`: a line of each font when last drawn, or 0. Only files need them.
    int m_categoryHeight = 0;
    int m_valueHeight = 0;
    std::shared_ptr<Content> m_content;
    std::optional<int> m_layoutChartId; ///< Of the chart whose content a printed copy shares.
};

/// The charts of a layout, those in its components included.
std::vector<CoGraf*> FindCharts(const ClSekce& sections);

/// For every chart. Needed after a load or a paste, and whenever sections come or go.
void BindFieldsToSections(const ClSekce& sections);

} // namespace kavina
