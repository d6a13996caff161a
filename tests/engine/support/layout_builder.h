#pragma once

#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "engine/support/report_root.h"
#include "objects/field/field.h"
#include "objects/line.h"

namespace kavina::test {

/// Makes a layout in a designer's document, as a user would. Positions are relative to the section, with y
/// pointing up: {left, top, right, bottom} = {0, 0, 400, -40}. An unknown item key throws.
class LayoutBuilder {
public:
    /// An A4 layout without sections, on the data of that report definition.
    explicit LayoutBuilder(ReportRoot& root, const CString& recID = "Rep1",
                           ReportKind kind = ReportKind::Standard);

    CRpDoc& Document() { return *m_document; }
    int Item(const CString& key) const;

    /// At the end.
    CoSekce& AddSection(enSectionKind kind, int height, int groupId = 0);
    CoSekce& AddGroupHeader(int groupId, const CString& key, int height);

    /// References such as "<:Faktura.Cislo:>" become fields.
    CoText& AddText(CoSekce& section, const CRect& pos, const CString& source);
    /// With the format of the item's type. A sum restarts where the section's kind suggests.
    CoField& AddField(CoSekce& section, const CRect& pos, const CString& key,
                      enSumType sum = enSumType::Direct);
    /// With an `end`, the bottom of the position is relative to that section.
    CoRamec& AddFrame(CoSekce& section, const CRect& pos, CoSekce* end = nullptr);
    CoLinka& AddLine(CoSekce& section, const CRect& pos);

    /// Returns the item "@name". A text that does not compile throws.
    int AddFormula(const CString& name, const CString& text);

    template <std::derived_from<CoObj> T>
    T& Add(CoSekce& section, std::unique_ptr<T> object) {
        return static_cast<T&>(m_document->Layout().AddObject(std::move(object), &section));
    }

private:
    std::unique_ptr<CoField> MakeField(const CRect& pos, const CString& key);

    std::unique_ptr<CRpDoc> m_document;
};

} // namespace kavina::test
