/*
 * Stores a layout as an "RpDoc" element and loads it back. ExchangeHeader serves both directions
 * through one list of attributes, while the local variables have a function for each. LoadRpDoc
 * takes the header first, then opens the data, and after that reads the variables, formulas, fonts
 * and sections that build on it. PrepareLoadedLayout finishes each load that did not throw.
 */
#include "engine/files/layout_xml_form.h"

#include "engine/document.h"
#include "engine/files/load_steps.h"
#include "engine/items/item_resolver.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/summary/summary_info.h"
#include "objects/font_table.h"
#include "objects/items/item_array.h"
#include "objects/layout_xml.h"
#include "platform/values/scope.h"

namespace kavina {
namespace {

/// All but "verze" and "SelIDCounter".
void ExchangeHeader(CsRPdocXML& xml, const XmlElement& root, CsPageSetup& page,
                    CsLayoutProperties& properties) {
    // The XML object knows whether it is loading or storing, so one call per field covers both.
    // The names are the file format: renaming one would lose that value in existing files.
    const auto attribute = [&](const char* name, auto& field) { xml.Exchange(root, name, field); };
    attribute("RepUseDecimal", properties.repUseDecimal);
    attribute("GroupCount", properties.groupCount);
    attribute("Dilu", page.dilu);
    attribute("TypSestavy", page.typSestavy);
    attribute("Query", properties.query);
    attribute("sizecx", page.sizecx);
    attribute("DolniOkraj", page.dolniOkraj);
    attribute("HorniOkraj", page.horniOkraj);
    attribute("LevyOkraj", page.levyOkraj);
    attribute("PravyOkraj", page.pravyOkraj);
    attribute("StrSirka", page.strSirka);
    attribute("StrVyska", page.strVyska);
    attribute("StrOrient", page.strOrient);
    attribute("StrFormat", page.strFormat);
    attribute("StitMezerH", page.stitMezerH);
    attribute("StitMezerV", page.stitMezerV);
    attribute("StitPrvni", page.stitPrvni);
    attribute("StitSmer", page.stitSmer);
    attribute("StitX", page.stitX);
    attribute("StitY", page.stitY);
    attribute("Kopie", page.kopie);

    // The ID is reached through a getter and a setter, so it passes through a local copy, which is
    // put back when loading.
    CString recID = properties.GetStoredRecID();
    attribute("recID", recID);
    if (xml.IsLoading())
        properties.SetStoredRecID(recID);
    attribute("paperColor", page.paperColor);
}

// Each name becomes a "P" element under "LocalProm". The list element is written even when there
// are no names.
void StoreLocalVariables(CsRPdocXML& xml, const XmlElement& root, const CaProm& items) {
    const XmlElement list = xml.AddElement(root, "LocalProm");
    for (const CString& name : GetLocalVariableNames(items))
        xml.AddElement(list, "P", name);
}

void LoadLocalVariables(CsRPdocXML& xml, const XmlElement& root, CaProm& items) {
    for (const XmlElement& element : CsBaseXML::Children(xml.ChildElement(root, "LocalProm"), "P")) {
        CString name;
        ReadXmlString(element, "", name);
        items.Add(CiProm::LocalVariable(name));
    }
}

void LoadRpDoc(CRpDoc& document, CsRPdocXML& xml, const XmlElement& root) {
    int version = 0;
    xml.Exchange(root, "verze", version);
    // Holds until this function returns, so the header, formulas, fonts and sections are all read
    // in the units of the file's version.
    const CsScopedValue oldUnits(document.Modes().oldUnits, version < LayoutVersion::kTenthsOfMillimetre);
    // Like the binary form, this fills local structures first; the document gets them from
    // AcceptLayoutHeader once the header and the ID counter have been read.
    CsPageSetup page;
    CsLayoutProperties properties;
    ExchangeHeader(xml, root, page, properties);
    xml.ExchangeIDCounter(root, properties.selIDCounter);
    // Must follow the exchange of the counter, whose value it takes, and come before the sections
    // are read.
    xml.ReserveIds(root, properties.selIDCounter);
    // The last argument is fixed here, whereas the binary form derives it from the version: no XML
    // layout is treated as having the old left margin.
    AcceptLayoutHeader(document, page, properties, false);
    OpenDataOrAbandon(document);

    LoadLocalVariables(xml, root, document.Items());
    // A host's run lists each formula that does not compile among its problems, with what uses it.
    document.Formulas().XmlExchange(xml, root, document,
                                    document.IsHostRun() ? CompileErrors::Kept : CompileErrors::Shown);
    // Needs the formulas, so it follows their exchange, and it precedes the sections.
    AddFormulaVariables(document);
    document.GetFonts().XmlExchange(xml, root);
    document.Layout().Sections().XmlExchange(xml, root);
    document.Summary().XmlExchange(xml, root);
}

} // namespace

void StoreLayoutXml(CRpDoc& document, CsRPdocXML& xml) {
    xml.SetDocument(&document);
    // As in the binary form, the frames' end section names are settled before the sections are
    // written.
    StoreFrameEndSectionNames(document.Layout());

    const XmlElement root = xml.AddElement(nullptr, "RpDoc");
    SetXmlAttributeInt(root, "verze", LayoutVersion::kCurrent);
    ExchangeHeader(xml, root, document.PageSetup(), document.Properties());
    StoreLocalVariables(xml, root, document.Items());

    // Switched on after the header and the local variables, so it applies to the fonts, sections
    // and formulas that follow.
    xml.SetCheckDuplicates(true);
    CFontList& fonts = document.GetFonts();
    // Compacting is for a designer's document; a host's run writes its font table as it stands.
    // The scope exit ends it even if an exchange throws.
    fonts.SetCompacting(!document.IsHostRun());
    const CsScopeExit stopCompacting([&] { fonts.SetCompacting(false); });
    fonts.XmlExchange(xml, root);
    document.Layout().Sections().XmlExchange(xml, root);

    document.Formulas().XmlExchange(xml, root, document);
    // Written after the sections and formulas, so the file gets the counter as it stands once they
    // have been stored.
    xml.ExchangeIDCounter(root, document.Properties().selIDCounter);
    document.Summary().XmlExchange(xml, root);
}

void LoadLayoutXml(CRpDoc& document, CsRPdocXML& xml) {
    xml.SetDocument(&document);
    // Without a root element nothing is read, and the preparation below runs on the document as it
    // is.
    if (const std::vector<XmlElement> roots = xml.GetRpDocNodes(); !roots.empty())
        LoadRpDoc(document, xml, roots.front());
    // For XML the frames are taken to lie in their start section whatever the version.
    PrepareLoadedLayout(document, FrameStorage::InStartSection);
}

} // namespace kavina
