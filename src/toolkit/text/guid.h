#pragma once

#include "kavina/cstring.h"

#include <array>
#include <cstdint>

namespace kavina {

/// The sixteen bytes of a GUID, in the order in which its text shows them.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const Guid&, const Guid&) = default;
};

Guid CreateGuid();
Guid MakeNullGuid();
bool IsNullGuid(const Guid& guid);

/// Upper case, without braces.
CString GuidToString(const Guid& guid);
CString GuidToStringNoDashes(const Guid& guid);
CString NewGuidString();
CString NewGuidStringNoDashes();
CString NullGuidString();
CString NullGuidStringNoDashes();

/// Nine decimal digits made of the first nine hexadecimal ones.
CString GuidToNumericCode(const Guid& guid);

/// These accept both forms, in either case.
bool IsGuidString(const CString& text);
bool ParseGuid(const CString& text, Guid& guid);
bool IsNullGuidString(const CString& text);

} // namespace kavina
