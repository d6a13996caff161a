#pragma once

#include "objects/field/field_format.h"
#include "objects/field/running_sum.h"
#include "objects/text/text.h"

namespace kavina {

struct CaSezn;
struct CiProm;

/// The type of what a field shows: a column's `DataType`, or one of the first three.
enum class FieldType : std::int16_t {
    Variable = -4,
    Formula = -3,
    Unbound = -1,
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

/// Which format settings the designer offers for a field.
enum class FormatCategory { Boolean, Number, Date, Text, List, Any, Unknown };

/// A text that is made from a value: a column, a variable, a formula, or a summary of one over the records.
/// It stands in a section, is inserted in a text, or is another field's hidden summary.
///
/// A summary field looks after its own running sum, however it came to be: by `SetSumType`, by loading, or
/// as a clone in the designer. A clone made while printing, and a runtime copy, share their source's sum.
class CoField : public CoText, public IAggregateSource {
public:
    static constexpr int kNoItem = -1;

    CoField() = default;
    /// Bound to no item, which it must be before it is evaluated or stored.
    CoField(const CRect& pos, IObjectDocument& document);
    CoField(const CoField&) = default;
    ~CoField() override;

    /// An index into the document's items. After binding a formula, call `RebuildAggregateFields`.
    int GetItem() const { return m_item; }
    void SetItem(int item) { m_item = item; }
    /// Null when no item is bound.
    const CiProm* GetBoundItem() const;

    enSumType GetSumType() const { return m_sumType; }
    void SetSumType(enSumType type);
    bool IsSummary() const { return m_sumType != enSumType::Direct; }
    /// Null for a direct field, and for one that was read from a filled page.
    CiSum* GetRunningSum() const { return m_sum.get(); }

    CsFieldFormat& Format() { return m_format; }
    const CsFieldFormat& Format() const { return m_format; }
    const CaSezn& GetValueList() const;
    void SetValueList(CaSezn list);
    /// The texts that items of the value list may print.
    CaText& ListTexts() { return m_listTexts; }
    const CaText& ListTexts() const { return m_listTexts; }

    /// The hidden fields that sum the aggregates of the bound formula, one for each.
    const ClField& GetSummaryFields() const { return m_summaryFields; }
    /// Needed whenever the item, its formula's binding or `SumReset` has changed.
    void RebuildAggregateFields();

    // Printing.

    /// What was last evaluated. Setting it leaves the display text alone until `FormatValue`.
    const COleVariant& GetValue() const { return m_value; }
    void SetValue(COleVariant value) { m_value = std::move(value); }

    /// These write the display text. `FormatValue` throws CsMalformedLayout when the value list lacks the
    /// item or the list text that a code leads to.
    void FormatValue();
    void FormatNumber(double number);
    void FormatDate(const COleDateTime& date);

    void Evaluate() override;
    /// For a summary, variable or formula whose sums restart on every page: shows the value that holds after
    /// its section, or the last records of its page, moved to the next page.
    void Reevaluate() override;
    /// Takes the current record into the running sum.
    void AccumulateSum();
    /// A sum that restarts on every page keeps the records that came since it was last printed.
    void ResetRunningSum();
    bool GetAggregateValue(int aggregateId, COleVariant& value) override;

    // Designing.

    /// Allows for the summary: a count of texts is a `Long`.
    FieldType GetValueType() const;
    FormatCategory GetFormatCategory() const;
    CString GetTypeName() const;
    /// The summary's name, if any, and the item's key.
    CString GetCaption() const;
    /// A column of codes: a long whose name begins with "Rel" or "Ref".
    static bool IsReferenceItem(const CiProm* item);
    bool IsReferenceColumn() const { return IsReferenceItem(GetBoundItem()); }
    void ClearListSettings() { m_format.list = {}; }
    /// After the item has changed: gives a field of another type that type's format. Returns `GetTypeName`.
    CString ApplyTypeDefaults(FieldType previous);

    void SetSampleContent() override;
    CString GetDescription() const override;
    CString GetKindName() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;
    void ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint = {}) override;

    void ForEachChild(const std::function<void(CoObj&)>& visit) override;
    void RebindItems(const CsItemRebinding& rebinding) override;
    /// A filled page holds no lists, and a print backup only the text.
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;

protected:
    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;
    void OnDocumentChanged() override;

private:
    /// Nothing while printing: the copies on pages share sums or have none.
    void StartOwnSums();
    void RenewRunningSum(int aggregateId);
    void DropRunningSum();

    bool IsIn(enSectionKind kind) const;
    bool RestartsOnEveryPage() const;
    bool ShowsPageSumInItems() const;
    COleVariant TakeSum(CiSum& sum);
    COleVariant ComputeValue();

    bool ShowsList() const;
    void FormatListItem(int index);
    void FormatHostCode(int code);
    void ApplyTextPart(CString text);
    void ApplyDefaultsOf(FieldType type, FieldType previous);

    void SerializeLeadingSettings(CArchive& archive, int version);
    void SerializeLists(CArchive& archive, int version);
    void SerializeSettings(CArchive& archive);
    void ExchangeLists(CsRPdocXML& xml, const XmlElement& element);
    void ExchangeSettings(CsRPdocXML& xml, const XmlElement& element);

    int m_item = 0;
    enSumType m_sumType = enSumType::Direct;
    CsFieldFormat m_format;
    std::shared_ptr<const CaSezn> m_valueList; ///< Null when empty. Shared, so that clones cost nothing.
    CaText m_listTexts;
    ClField m_summaryFields;
    std::shared_ptr<CiSum> m_sum;

    COleVariant m_value;
    std::optional<COleVariant> m_carriedValue; ///< What `Reevaluate` shows.
    bool m_takesPageShare = false;             ///< Only while `m_carriedValue` is being computed.
};

} // namespace kavina
