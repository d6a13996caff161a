#include "engine/support/layout_builder.h"

#include "engine/document_data.h"
#include "engine/items/item_resolver.h"
#include "engine/model/layout_properties.h"
#include "formula/compiler.h"
#include "objects/items/item_array.h"

namespace kavina::test {

LayoutBuilder::LayoutBuilder(ReportRoot& root, const CString& recID, ReportKind kind)
    : m_document(root.MakeDocument(DocumentUse::Designer)) {
    m_document->Properties().recID = recID;
    m_document->PageSetup().typSestavy = kind;
    if (!OpenReportData(*m_document))
        throw std::runtime_error("Cannot open the data of " + recID.ToUtf8());
    AddFormulaVariables(*m_document);
}

int LayoutBuilder::Item(const CString& key) const {
    const int item = m_document->GetItems().FindKey(key);
    if (item < 0)
        throw std::runtime_error("No item " + key.ToUtf8());
    return item;
}

CoSekce& LayoutBuilder::AddSection(enSectionKind kind, int height, int groupId) {
    return m_document->Layout().InsertSection(std::make_unique<CoSekce>(kind, groupId, height, *m_document));
}

CoSekce& LayoutBuilder::AddGroupHeader(int groupId, const CString& key, int height) {
    CoSekce& header = AddSection(enSectionKind::GroupHeader, height, groupId);
    header.SetGroupField(MakeField({}, key));
    return header;
}

CoText& LayoutBuilder::AddText(CoSekce& section, const CRect& pos, const CString& source) {
    CoText& text = Add(section, std::make_unique<CoText>(pos, *m_document));
    text.KeepSize();
    text.TextSettings().source = source;
    text.TextSettings().hasFields = source.Contains("<:");
    text.SetSampleContent();
    text.ReattachToSection(nullptr);
    return text;
}

CoField& LayoutBuilder::AddField(CoSekce& section, const CRect& pos, const CString& key, enSumType sum) {
    CoField& field = Add(section, MakeField(pos, key));
    field.SetSumType(sum);
    field.ApplyTypeDefaults(FieldType::Unbound);
    field.ReattachToSection(nullptr);
    field.RebuildAggregateFields();
    field.SetSampleContent();
    return field;
}

CoRamec& LayoutBuilder::AddFrame(CoSekce& section, const CRect& pos, CoSekce* end) {
    CoRamec& frame = Add(section, std::make_unique<CoRamec>(pos, *m_document));
    frame.SetEndSection(end ? end : &section);
    m_document->RecalcFrameBottoms();
    return frame;
}

CoLinka& LayoutBuilder::AddLine(CoSekce& section, const CRect& pos) {
    CoLinka& line = Add(section, std::make_unique<CoLinka>(pos, *m_document));
    line.Style().shape = enObjShape::Line;
    return line;
}

int LayoutBuilder::AddFormula(const CString& name, const CString& text) {
    CiVzorec& formula = m_document->Formulas().Add(std::make_unique<CiVzorec>(name, text));
    if (!CompileFormula(formula))
        throw std::runtime_error("Cannot compile " + text.ToUtf8());
    const int item = m_document->Items().Add(CiProm::Formula(name, formula));
    formula.Bind(*m_document);
    return item;
}

std::unique_ptr<CoField> LayoutBuilder::MakeField(const CRect& pos, const CString& key) {
    auto field = std::make_unique<CoField>(pos, *m_document);
    field->KeepSize();
    field->SetItem(Item(key));
    field->ApplyTypeDefaults(FieldType::Unbound);
    return field;
}

} // namespace kavina::test
