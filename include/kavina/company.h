#pragma once

#include "kavina/image.h"
#include "kavina/variant.h"

#include <map>
#include <string>

namespace kavina {

class CRpDoc;

/// What an accounting application knows of its company, as a report root keeps it in "Data":
/// "Company.ini" has a line "Name=value" in UTF-8 or code page 1250 for each predefined variable ("true" and
/// "false" are flags, a line starting with ";" is a comment), and "Logo" and "Stamp" are pictures (SVG, PNG,
/// JPEG, EMF or WMF). A "Logo.emf" or "Logo.wmf" goes before the others and is lent as a metafile logo.
/// "PrintDate" and "PrintDateAct" are the time of loading unless the file gives them.
///
///     CsCompany company;
///     company.Load(root + "/Data");
///     RpNewReportView(&view, &document,
///                     {.predefinedVariable = std::bind_front(&CsCompany::FillVariable, &company),
///                      .documentMade = std::bind_front(&CsCompany::LendPictures, &company), …});
///
/// A host that keeps its company elsewhere answers `tsReportSetup::predefinedVariable` itself.
class KAVINA_API CsCompany {
public:
    /// Each file may be missing. False, after its message has gone to the installed prompts, when a picture
    /// cannot be read, or a file is there that is not a plain one or is too large (64 MiB for a metafile
    /// logo, 1 MiB for "Company.ini"); the company is then left empty.
    bool Load(const CString& folder);

    /// The predefined-variable callback of `tsReportSetup`. "NeniPlatce" is answered as "JePlatce": both ask
    /// whether the company pays VAT, and the library negates the answer itself.
    bool FillVariable(int id, COleVariant& value) const;

    /// The callback of `tsReportSetup::documentMade`. The company must outlive the document.
    void LendPictures(CRpDoc* document) const;

private:
    std::map<CString, COleVariant> m_values;
    CsGdiplusImage m_logo;
    std::string m_logoMetafile;
    CsGdiplusImage m_stamp;
};

} // namespace kavina
