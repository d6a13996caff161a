/*
 * Sorts variants into classes by their stored type and converts them to a truth value, a number or
 * a text. The class tests come first and pick the conversion; a failed numeric conversion falls
 * back to 0.
 */
#include "toolkit/variants.h"

#include "platform/values/number_text.h"

namespace kavina {

bool IsVariantInteger(const COleVariant& value) {
    const VarType type = value.GetType();
    return type == VarType::I4 || type == VarType::I2 || type == VarType::UI1;
}

bool IsVariantReal(const COleVariant& value) {
    const VarType type = value.GetType();
    return type == VarType::R8 || type == VarType::R4 || type == VarType::Currency ||
           type == VarType::Decimal;
}

bool VariantToBool(const COleVariant& value) {
    if (IsVariantBool(value) || IsVariantInteger(value) || IsVariantReal(value))
        return *value.ToBool();
    // Any other value goes by whether it has text, not by what the text says, so the text "0" is
    // true.
    return IsVariantDate(value) || !value.GetText().IsEmpty();
}

double VariantToDouble(const COleVariant& value) {
    return value.ToDouble().value_or(0);
}

std::int32_t VariantToLong(const COleVariant& value) {
    return value.ToLong().value_or(0);
}

CString VariantToString(const COleVariant& value, char decimalPoint) {
    constexpr int kDecimals = 6;
    if (IsVariantInteger(value))
        return IntToText(VariantToLong(value));
    // 1.5 becomes "1.500000", or "1,500000" with a comma as the decimal point.
    if (IsVariantReal(value))
        return FixedToText(VariantToDouble(value), kDecimals, decimalPoint);
    return value.GetText();
}

} // namespace kavina
