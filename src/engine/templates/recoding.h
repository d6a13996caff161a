#pragma once

#include "kavina/cstring.h"

#include <array>

namespace kavina {

class CRpDoc;

/// Turns code page 1250 into the characters of a receipt printer.
class CsRecoding {
public:
    /// Changes nothing.
    CsRecoding();

    /// "lat" is code page 852; any other name is a table of 256 bytes, "name.asc" in the folder. A table that
    /// cannot be used is reported to a user, and changes nothing; it fails a run that nobody watches. A name
    /// that is no plain file name throws CsException.
    static CsRecoding Load(CRpDoc& document, const CString& name, const CString& folder);

    void AppendRecoded(std::string& output, const CString& text) const;

private:
    std::array<char, 256> m_table;
};

} // namespace kavina
