#pragma once

#include "kavina/pdf_form.h"
#include "output/pdf/forms/form_fonts.h"

namespace kavina {

/// One fill of one open form. Failures throw as in `CsPdfEditor`.
class CsPdfFormFiller {
public:
    /// Gives the document an interactive form if it has none. The stamp may be empty.
    CsPdfFormFiller(CsPdfEditor& document, const CsGdiplusImage& stamp);

    void FillFields(const CsPdfFieldMap& values);
    /// The full names of the values that found no text field, as "firma.ulice".
    const CsList<CString>& GetUnfilled() const { return m_unfilled; }

private:
    std::vector<QpdfHandle> TopFields();
    /// `prefix` is the full name of the fields' parent and a dot, or empty at the top.
    void FillFieldArray(const std::vector<QpdfHandle>& fields, const CsPdfFieldMap& values, int depth,
                        const CString& prefix);
    /// False when the field holds no text.
    bool SetTextFieldValue(QpdfHandle field, const CString& value);
    void DrawStamp(QpdfHandle widget);
    void KeepAppearances();

    CsPdfEditor& m_document;
    const CsGdiplusImage& m_stamp;
    QpdfHandle m_form;
    CsFormFonts m_fonts;
    CsList<CString> m_unfilled;
};

} // namespace kavina
