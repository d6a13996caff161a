#pragma once

#include "engine/templates/field_specification.h"
#include "objects/field/field.h"

namespace kavina {

class CRpDoc;

/// Where the value of a text template's placeholder is to stand.
struct TemplateFieldPlace {
    bool html = false;
    /// What the output holds so far, by which a wrapped value finds its column.
    std::string_view output;
    /// Goes before a value that is not empty.
    CString prefix;
};

/// One placeholder, parsed and bound to its item once for a whole run. It reads the current record.
class CsTemplateField {
public:
    CsTemplateField(CRpDoc& document, const CString& placeholder, TemplateDialect dialect);

    const CString& GetName() const { return m_specification.name; }
    COleVariant GetValue();

    /// The value as a data field would print it.
    CString FormatWordField();
    /// The same, aligned, wrapped or escaped as its mode says. Outside HTML it holds no control character
    /// but tab and line breaks.
    CString FormatTemplateField(const TemplateFieldPlace& place);

private:
    bool BindReceiptTotal();
    CString ToXml(CString text) const;

    CRpDoc& m_document;
    FieldSpecification m_specification;
    CoField m_field;
    /// Of a receipt's total, which is this item added to the field's own.
    std::optional<int> m_vatItem;
};

} // namespace kavina
