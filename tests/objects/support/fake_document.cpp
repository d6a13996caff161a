/*
 * Keeps a report layout in memory and passes it through the binary and the XML form. Each form has
 * one Exchange function for both directions, and the archive or XML object decides whether it
 * stores or loads. Loading first empties the font and section lists, then reads them and lays out
 * the bands again. Items are not part of either form and outlive a load.
 */
#include "objects/support/fake_document.h"

#include "formula/dual_currency.h"
#include "formula/named_formula.h"
#include "objects/class_table.h"
#include "objects/frame.h"
#include "objects/layout_xml.h"
#include "platform/storage/archive.h"

#include <gtest/gtest.h>

namespace kavina::test {

namespace {

// Fonts go before sections in both directions; a sequential archive can only be read in the order
// it was written.
void Exchange(FakeDocument& document, CArchive& archive) {
    UseForObjects(archive, document);
    document.fonts.Serialize(archive);
    document.sections.Serialize(archive);
}

void Exchange(FakeDocument& document, CsRPdocXML& xml, const XmlElement& layout) {
    xml.SetDocument(&document);
    document.fonts.XmlExchange(xml, layout);
    document.sections.XmlExchange(xml, layout);
}

} // namespace

// Asking for the marker while the list is still empty gives it index 0.
FakeDocument::FakeDocument() {
    items.GetUnknownItem();
}

int FakeDocument::AddItem(const CString& key, const COleVariant& value, DataType type) {
    const ItemKind itemKind = key.StartsWith("#") ? ItemKind::LocalVariable : ItemKind::Field;
    return items.Add({.kind = itemKind, .label = key, .key = key, .type = type, .value = value});
}

// The list owns the section, so the returned reference ends with the next load.
CoSekce& FakeDocument::AddSection(enSectionKind sectionKind, int height, int groupId) {
    CoSekce& section = sections.Add(std::make_unique<CoSekce>(sectionKind, groupId, height, *this));
    LayoutSections();
    return section;
}

// Each band starts at the edge the previous one reports as its top, so a changed height shifts all
// bands after it.
void FakeDocument::LayoutSections() {
    int y = 0;
    for (const auto& section : sections) {
        section->PlaceBand(y);
        y = section->GetBand().top;
    }
}

// A frame may end in another section. Its end is measured from that section's origin, so the
// distance between both origins is added: an end of -50 in a section 600 lower gives -650. The
// bands are placed first because the origins depend on them.
void FakeDocument::RecalcFrameBottoms() {
    LayoutSections();
    for (const auto& section : sections) {
        for (const auto& object : section->GetObjects()) {
            if (auto* frame = dynamic_cast<CoRamec*>(object.get()))
                frame->Pos().bottom =
                    frame->End().bottom + frame->GetEndSection()->GetOrigin().y - section->GetOrigin().y;
        }
    }
}

std::string FakeDocument::Store() {
    CArchive archive = CArchive::ForStoring();
    Exchange(*this, archive);
    return archive.TakeBytes();
}

void FakeDocument::Load(std::string_view bytes) {
    sections.DeleteAll();
    fonts.DeleteAll();
    CArchive archive = CArchive::ForLoading(bytes);
    Exchange(*this, archive);
    // Bytes left over mean that reading and writing disagree about the format.
    EXPECT_EQ(archive.GetBytesLeft(), 0U);
    LayoutSections();
}

CString FakeDocument::StoreXml() {
    CsRPdocXML xml;
    EXPECT_TRUE(xml.LoadXml(""));
    Exchange(*this, xml, xml.AddElement(nullptr, "RpDoc"));
    return xml.GetXml();
}

void FakeDocument::LoadXml(const CString& text) {
    sections.DeleteAll();
    fonts.DeleteAll();
    CsRPdocXML xml;
    xml.SetStoring(false);
    // On failure this returns early and leaves the document without fonts and sections.
    ASSERT_TRUE(xml.LoadXml(text)) << xml.GetLoadError();
    Exchange(*this, xml, xml.GetRpDocNodes().at(0));
    LayoutSections();
}

// An unknown name gives the marker's index, never a negative one; FindPromKey then answers null
// for it.
int FakeDocument::GetPromIndex(const CString& name) {
    const int index = items.FindKey(name);
    return index >= 0 ? index : items.GetUnknownItem();
}

const CString* FakeDocument::FindPromKey(int index) const {
    return items.IsValidIndex(index) && items[index].kind != ItemKind::Unknown ? &items[index].key : nullptr;
}

const CiVzorec* FakeDocument::FindPromFormula(int index) const {
    return items.IsValidIndex(index) ? items[index].formula : nullptr;
}

// A formula takes precedence over the stored value and is evaluated anew on each call. The index
// is not checked here, so it must be a valid one.
COleVariant FakeDocument::GetPromValue(int index, IAggregateSource* aggregates) {
    const CiProm& item = items[index];
    return item.formula ? item.formula->Evaluate(*this, aggregates) : item.value;
}

const _tagEURO_DUAL& FakeDocument::GetEuroDual() const {
    return g_EuroDual;
}

CsDesignArea FakeDocument::GetDesignArea() const {
    return {modes.IsPrinting() ? area.partWidth * kPrintScale : area.partWidth, area.parts};
}

} // namespace kavina::test
