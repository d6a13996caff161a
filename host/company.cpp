/*
 * Reads what is known of one company from its folder once, in the constructor, and then only
 * serves it, since both other methods are const. Values from the file and the current time share
 * one map by name, which `FillVariable` searches after turning the library's id into a name. The
 * pictures are lent to a document by pointer, a metafile logo by its bytes.
 */
#include "company.h"

#include "kavina/document_setters.h"
#include "kavina/library.h"

#include <fstream>

namespace kavina::host {
namespace {

// Just the exact lower-case words become booleans; "True" or "1" stays text.
COleVariant ParseValue(const CString& text) {
    return text == "true" || text == "false" ? COleVariant(text == "true") : COleVariant(text);
}

CsGdiplusImage LoadPicture(std::filesystem::path path) {
    CsGdiplusImage picture;
    // The order is the preference: with both Logo.svg and Logo.png present, the SVG is taken. The
    // first file that exists decides, so an unreadable one throws rather than letting the next be
    // tried.
    for (const char* extension : {".svg", ".png", ".jpg", ".emf", ".wmf"}) {
        if (!exists(path.replace_extension(extension)))
            continue;
        if (!picture.LoadFromFile(RpPathFromNative(path.string())))
            throw std::runtime_error("nelze přečíst obrázek " + path.string());
        break;
    }
    return picture;
}

/// The bytes of "Logo.emf" or "Logo.wmf", which the library plays for the logo's box; empty without one.
std::string ReadMetafileLogo(const std::filesystem::path& folder) {
    for (const char* name : {"Logo.emf", "Logo.wmf"}) {
        if (std::ifstream file{folder / name, std::ios::binary})
            return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    return {};
}

} // namespace

CsCompany::CsCompany(const std::filesystem::path& folder)
    : m_logo(LoadPicture(folder / "Logo")), m_logoMetafile(ReadMetafileLogo(folder)),
      m_stamp(LoadPicture(folder / "Stamp")) {
    // Set before the file is read, so a line of the same name in it replaces the time.
    m_values["PrintDate"] = m_values["PrintDateAct"] = COleDateTime::GetCurrentTime();

    std::ifstream file(folder / "Company.ini");
    for (std::string bytes; std::getline(file, bytes);) {
        const CString line = CString::FromUtf8(bytes).Trimmed();
        // An `equals` above 0 also proves that the line is not empty before `line[0]` is read. The
        // first "=" splits, so "Name = a=b" gives "Name" the value "a=b"; a later line of the same
        // name wins.
        if (const int equals = line.Find('='); equals > 0 && line[0] != ';')
            m_values[line.Left(equals).Trimmed()] = ParseValue(line.Mid(equals + 1).Trimmed());
    }
}

bool CsCompany::FillVariable(int id, COleVariant& value) const {
    const CString name = RpGetVariableName(id);
    // Both flags ask whether the company pays VAT; the library negates the answer itself.
    const auto found = m_values.find(name == "NeniPlatce" ? "JePlatce" : name);
    if (found == m_values.end())
        return false;
    value = found->second;
    return true;
}

void CsCompany::LendPictures(CRpDoc* document) const {
    constexpr int kLogoFromFile = 0;
    constexpr int kLogoMetafile = 2;
    // A metafile wins even where Logo.svg exists too, since its bytes are read separately; an
    // empty metafile counts as none.
    if (m_logoMetafile.empty())
        RpSetLogo(document, kLogoFromFile, m_logo.IsEmpty() ? nullptr : &m_logo, /*keepProportions=*/true);
    else
        RpSetLogo(document, kLogoMetafile, m_logoMetafile, /*keepProportions=*/true);
    RpSetStamp(document, m_stamp.IsEmpty() ? nullptr : &m_stamp);
}

} // namespace kavina::host
