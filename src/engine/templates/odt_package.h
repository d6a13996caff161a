#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <vector>

namespace kavina {

/// An OpenDocument text in memory, with placeholders "[:name:]" in its body, headers and footers. A name
/// holds no blank, "]", "<" or ">", so a placeholder that formatting has split is not one.
class CsOdtPackage {
public:
    /// Throws a CsException when the file cannot be read, or any of it is damaged.
    explicit CsOdtPackage(const CString& path);

    /// The texts between the brackets, in order. Of those that differ only in case, the first.
    std::vector<CString> CollectPlaceholders() const;

    /// The bytes of a filled package. `valueOf` is asked once for each collected placeholder, and its answers
    /// are not searched again. Throws a CsException when packing fails.
    std::string ReplacePlaceholders(const std::function<CString(const CString& placeholder)>& valueOf) const;

private:
    struct Part {
        int entry;
        CString name;
        std::string bytes;
    };

    std::string m_archive;
    Part m_mimeType{};
    std::vector<Part> m_texts; ///< The content, and the styles when there are any.
};

/// The number of the mark "#ver:12#" in a package's description: 1 without a mark, and 0 when the description
/// cannot be read.
int ReadTemplateVersion(const CString& path);
bool IsTemplateVersionChanged(const CString& first, const CString& second);

} // namespace kavina
