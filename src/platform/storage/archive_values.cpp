// Decimals and variants in a CArchive.

#include "kavina/variant.h"
#include "platform/storage/archive.h"

namespace kavina {
namespace {

// The sign byte is either this or zero; ReadDecimal refuses other values.
constexpr std::uint8_t kMinusSign = 0x80;
constexpr int kDwordBits = 32;

} // namespace

void CArchive::WriteDecimal(const Decimal96& value) {
    WriteByte(value.scale);
    WriteByte(value.negative ? kMinusSign : 0);
    WriteDword(value.high);
    // The upper half goes first: a low part of 0x100000002 is written as 1, then 2.
    WriteDword(value.low >> kDwordBits);
    WriteDword(value.low);
}

Decimal96 CArchive::ReadDecimal() {
    Decimal96 value;
    value.scale = ReadByte();
    const std::uint8_t sign = ReadByte();
    if (value.scale > Decimal96::kMaxScale || (sign != 0 && sign != kMinusSign))
        Fail();
    value.high = ReadDword();
    // The value is widened before the shift, because shifting 32 bits by 32 is undefined. The two
    // halves are read in separate statements, since the operands of one | could be evaluated in
    // either order.
    value.low = std::uint64_t{ReadDword()} << kDwordBits;
    value.low |= ReadDword();
    return sign == kMinusSign ? value.Negated() : value;
}

void CArchive::WriteVariant(const COleVariant& value) {
    // The type goes first, as ReadVariant picks the width and form of the rest by it.
    WriteWord(value.GetType());
    switch (value.GetType()) {
    case VarType::Empty:
    case VarType::Null: return;
    case VarType::I1:
    // Signed and unsigned types share a width, so -1 as I1 is stored as 0xFF. On reading,
    // FromInteger receives 255 together with the type.
    case VarType::UI1: return WriteByte(*value.ToInt64());
    case VarType::Bool:
    case VarType::I2:
    case VarType::UI2: return WriteWord(*value.ToInt64());
    case VarType::I4:
    case VarType::UI4: return WriteDword(*value.ToInt64());
    case VarType::I8: return WriteInt64(*value.ToInt64());
    // Values above the largest signed 64-bit number would not fit ToInt64, so the bits come from
    // the decimal form.
    case VarType::UI8: return Put(value.ToDecimal()->low);
    case VarType::R4: return WriteFloat(static_cast<float>(*value.ToDouble()));
    case VarType::R8:
    // Both are stored as a double; the type word alone tells a date from a number.
    case VarType::Date: return WriteDouble(*value.ToDouble());
    case VarType::Currency: return WriteInt64(value.ToCurrency()->GetScaled());
    case VarType::Decimal: return WriteDecimal(*value.ToDecimal());
    case VarType::Text: WriteLong(value.GetText().GetLength()); return WriteBytes(value.GetText().View());
    case VarType::Pointer: Fail();
    }
}

COleVariant CArchive::ReadVariant() {
    switch (const auto type = static_cast<VarType>(ReadWord())) {
    case VarType::Empty: return {};
    case VarType::Null: return COleVariant::Null();
    case VarType::Bool: return ReadWord() != 0;
    case VarType::I1:
    case VarType::UI1: return COleVariant::FromInteger(type, ReadByte());
    case VarType::I2:
    case VarType::UI2: return COleVariant::FromInteger(type, ReadWord());
    case VarType::I4:
    case VarType::UI4: return COleVariant::FromInteger(type, ReadDword());
    case VarType::I8:
    case VarType::UI8: return COleVariant::FromInteger(type, ReadInt64());
    case VarType::R4: return ReadFloat();
    case VarType::R8: return ReadDouble();
    case VarType::Date: return COleDateTime(ReadDouble());
    case VarType::Currency: return COleCurrency::FromScaled(ReadInt64());
    case VarType::Decimal: return ReadDecimal();
    case VarType::Text: return CString(View(ReadDword()));
    // The word may hold any 16-bit value. Pointer, which WriteVariant refuses as well, ends here
    // along with unknown types.
    default: Fail();
    }
}

} // namespace kavina
