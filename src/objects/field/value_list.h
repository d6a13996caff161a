#pragma once

#include "platform/storage/archive_class.h"
#include "toolkit/xml/attributes.h"

#include <vector>

namespace kavina {

class CsBaseXML;

/// What a field prints for one code of a reference column. Each comment starts with the stored name.
struct CiSezn {
    static constexpr int kNoText = -1;

    /// `Num`.
    int code = 0;
    /// `Data`: what is printed.
    CString text;
    /// `Kav`: the host's text for the code, which only the designer shows.
    CString hostText;
    /// `indexTextu`: the field's list text that is printed in place of `text`.
    int listText = kNoText;

    friend bool operator==(const CiSezn&, const CiSezn&) = default;
};

/// A field's own list of codes. Its first two items have no code.
struct CaSezn {
    static constexpr int kNullItem = 0;
    static constexpr int kUnknownCodeItem = 1;

    std::vector<CiSezn> items;

    /// The first item behind those two that has the code, else `kUnknownCodeItem`.
    int FindIndexByNum(int code) const;

    /// Reading appends.
    void Serialize(CArchive& archive);
    /// `parent` holds the element "aSezn", which an empty list leaves out.
    void XmlExchange(CsBaseXML& xml, const XmlElement& parent);

    friend bool operator==(const CaSezn&, const CaSezn&) = default;
};

} // namespace kavina
