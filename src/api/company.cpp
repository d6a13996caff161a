/*
 * Loads a company's pictures and named values from one folder, answers a report's variables from
 * them, and lends the pictures to a document. `Load` comes first and gives all or nothing: a file
 * that is absent is accepted, but one that cannot be read leaves the object empty. `FillVariable`
 * then looks up what `Load` stored, and `LendPictures` hands the pictures over by pointer.
 */
#include "kavina/company.h"

#include "kavina/date_time.h"
#include "kavina/document_setters.h"
#include "kavina/library.h"
#include "platform/system/file.h"
#include "platform/system/native_path.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/graphics/picture_limits.h"

#include <sstream>

namespace kavina {
namespace {

// Only these exact lower-case words become truth values. "True" and "1" stay text, as does a
// number or a date.
COleVariant ParseValue(const CString& text) {
    return text == "true" || text == "false" ? COleVariant(text == "true") : COleVariant(text);
}

/// The first of "NAME.svg", ".png", ".jpg", ".emf" and ".wmf" that exists; false when it cannot be read.
bool LoadPicture(const CString& folder, const char* name, CsGdiplusImage& picture) {
    for (const char* extension : {".svg", ".png", ".jpg", ".emf", ".wmf"}) {
        const CString path = folder + "/" + name + extension;
        // An absent file passes on to the next extension. A file that is there but fails to load
        // ends the search, so a broken "Logo.svg" is not replaced by a good "Logo.png".
        if (!FileExists(path))
            continue;
        if (picture.LoadFromFile(path))
            return true;
        const CString limit = DescribePictureLimit(picture.GetLoadError());
        GetErrorProcessor()->MessageByText(u8"Obrázek " + CString::FromQString(PathForDisplay(path)) +
                                           u8" nelze přečíst" + (limit.IsEmpty() ? "" : ": " + limit) + '.');
        return false;
    }
    return true;
}

/// The most that a company file may hold.
constexpr std::uint64_t kPictureLimit = std::uint64_t{64} << 20;
// 1,048,576 bytes, for "Company.ini". The 67,108,864 bytes above are for the metafile logo alone;
// pictures read by `LoadPicture` are not measured against either.
constexpr std::uint64_t kValuesLimit = std::uint64_t{1} << 20;

/// Empty without the file. One that is there but cannot be read, such as a pipe, is told and gives false.
bool ReadCompanyFile(const CString& path, std::uint64_t limit, std::string& bytes) {
    bytes.clear();
    try {
        bytes = ReadWholeFile(path, limit);
    } catch (const CsFileException& error) {
        // Only a missing file counts as empty. A file over the limit or without permission takes
        // the path below.
        if (error.GetCause() == std::errc::no_such_file_or_directory)
            return true;
        GetErrorProcessor()->MessageByText(error.GetErrorMessage());
        return false;
    }
    return true;
}

/// The bytes of "Logo.emf" or "Logo.wmf", which the library plays for the logo's box; empty without one.
bool ReadMetafileLogo(const CString& folder, std::string& bytes) {
    for (const char* name : {"/Logo.emf", "/Logo.wmf"}) {
        if (!ReadCompanyFile(folder + name, kPictureLimit, bytes))
            return false;
        // An empty "Logo.emf" is treated like a missing one, so "Logo.wmf" still gets its turn.
        if (!bytes.empty())
            return true;
    }
    return true;
}

} // namespace

bool CsCompany::Load(const CString& folder) {
    *this = {};
    std::string values;
    if (!ReadMetafileLogo(folder, m_logoMetafile) || !LoadPicture(folder, "Logo", m_logo) ||
        !LoadPicture(folder, "Stamp", m_stamp) ||
        !ReadCompanyFile(folder + "/Company.ini", kValuesLimit, values)) {
        *this = {};
        return false;
    }
    // Set before the file is read, so that a "PrintDate" line in "Company.ini" replaces the
    // current time. Both names get the same instant.
    m_values["PrintDate"] = m_values["PrintDateAct"] = COleDateTime::GetCurrentTime();

    std::istringstream lines(CString::FromSettingsBytes(values).Bytes());
    for (std::string bytes; std::getline(lines, bytes);) {
        const CString line = CString(bytes).Trimmed();
        // The first "=" splits the line: "Motto = a=b" gives the name "Motto" and the value "a=b".
        // A line without "=", with nothing before it, or starting with ";" is skipped, and a
        // repeated name keeps its last value.
        if (const int equals = line.Find('='); equals > 0 && line[0] != ';')
            m_values[line.Left(equals).Trimmed()] = ParseValue(line.Mid(equals + 1).Trimmed());
    }
    return true;
}

bool CsCompany::FillVariable(int id, COleVariant& value) const {
    const CString name = RpGetVariableName(id);
    const auto found = m_values.find(name == "NeniPlatce" ? "JePlatce" : name);
    // An unknown `id` ends here too: its name is empty, and `Load` never stores an empty name.
    if (found == m_values.end())
        return false;
    value = found->second;
    return true;
}

// The document keeps the addresses of `m_logo` and `m_stamp`, so this object must stay where it is
// for as long as the document uses them.
void CsCompany::LendPictures(CRpDoc* document) const {
    constexpr int kLogoFromFile = 0;
    constexpr int kLogoMetafile = 2;
    // The metafile wins even when a "Logo.svg" or "Logo.png" was loaded as well.
    if (m_logoMetafile.empty())
        RpSetLogo(document, kLogoFromFile, m_logo.IsEmpty() ? nullptr : &m_logo, /*keepProportions=*/true);
    else
        RpSetLogo(document, kLogoMetafile, m_logoMetafile, /*keepProportions=*/true);
    RpSetStamp(document, m_stamp.IsEmpty() ? nullptr : &m_stamp);
}

} // namespace kavina
