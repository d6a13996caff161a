#include "toolkit/text/guid.h"

#include "toolkit/text/code_pages.h"
#include "toolkit/text/format.h"

#include <QUuid>

#include <algorithm>

namespace kavina {
namespace {

constexpr int kDigitCount = 32;
constexpr int kDashPositions[] = {8, 13, 18, 23};

CString WithDashes(CString digits) {
    for (const int position : kDashPositions)
        digits.Insert(position, "-");
    return digits;
}

} // namespace

Guid CreateGuid() {
    Guid guid;
    std::ranges::copy(QUuid::createUuid().toRfc4122(), guid.bytes.begin());
    return guid;
}

Guid MakeNullGuid() {
    return {};
}

bool IsNullGuid(const Guid& guid) {
    return guid == MakeNullGuid();
}

CString GuidToString(const Guid& guid) {
    return WithDashes(GuidToStringNoDashes(guid));
}

CString GuidToStringNoDashes(const Guid& guid) {
    CString digits;
    for (const std::uint8_t byte : guid.bytes)
        digits += FormatText("%02X", byte);
    return digits;
}

CString NewGuidString() {
    return GuidToString(CreateGuid());
}

CString NewGuidStringNoDashes() {
    return GuidToStringNoDashes(CreateGuid());
}

CString NullGuidString() {
    return GuidToString(MakeNullGuid());
}

CString NullGuidStringNoDashes() {
    return GuidToStringNoDashes(MakeNullGuid());
}

CString GuidToNumericCode(const Guid& guid) {
    constexpr int kCodeLength = 9;
    CString code;
    for (const char digit : GuidToStringNoDashes(guid).Left(kCodeLength))
        code += digit >= 'A' ? static_cast<char>(digit - 'A' + '0') : digit;
    return code;
}

bool IsGuidString(const CString& text) {
    Guid guid;
    return ParseGuid(text, guid);
}

bool ParseGuid(const CString& text, Guid& guid) {
    CString digits = text;
    const bool hadDashes = digits.Remove('-') > 0;
    if (digits.GetLength() != kDigitCount || (hadDashes && WithDashes(digits) != text))
        return false;
    Guid parsed;
    for (int i = 0; i < std::ssize(parsed.bytes); ++i) {
        if (!HexToByte(digits.Mid(2 * i, 2), parsed.bytes[i]))
            return false;
    }
    guid = parsed;
    return true;
}

bool IsNullGuidString(const CString& text) {
    Guid guid;
    return ParseGuid(text, guid) && IsNullGuid(guid);
}

} // namespace kavina
