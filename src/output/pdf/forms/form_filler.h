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

private:
    void FillFieldArray(const PdfObject& fields, const CsPdfFieldMap& values, int depth);
    void SetTextFieldValue(PdfObject field, const CString& value);
    void DrawStamp(PdfObject widget);
    void KeepAppearances();

    CsPdfEditor& m_document;
    const CsGdiplusImage& m_stamp;
    PdfObject m_form;
    CsFormFonts m_fonts;
};

} // namespace kavina
