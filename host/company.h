#pragma once

#include "kavina/image.h"
#include "kavina/report.h"
#include "kavina/variant.h"

#include <filesystem>
#include <map>

namespace kavina::host {

/// What an accounting application knows of the company, here read from a folder: "Company.ini" has a line
/// "Name=value" in UTF-8 for each predefined variable, and "Logo" and "Stamp" are pictures (SVG, PNG, JPEG,
/// EMF or WMF). Each may be missing; a picture that cannot be read throws. A metafile logo is lent as one.
class CsCompany {
public:
    explicit CsCompany(const std::filesystem::path& folder);

    /// The library's predefined-variable callback.
    bool FillVariable(int id, COleVariant& value) const;

    /// The company must outlive the document.
    void LendPictures(CRpDoc* document) const;

private:
    std::map<CString, COleVariant> m_values;
    CsGdiplusImage m_logo;
    std::string m_logoMetafile;
    CsGdiplusImage m_stamp;
};

} // namespace kavina::host
