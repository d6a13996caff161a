#pragma once

#include "kavina/variant.h"

/// The classes into which formulas and fields sort values, and conversions that never fail.
namespace kavina {

inline bool IsVariantBool(const COleVariant& value) {
    return value.GetType() == VarType::Bool;
}
inline bool IsVariantDate(const COleVariant& value) {
    return value.GetType() == VarType::Date;
}
inline bool IsVariantText(const COleVariant& value) {
    return value.GetType() == VarType::Text;
}
/// Empty or null.
inline bool IsVariantEmpty(const COleVariant& value) {
    return value.IsEmptyOrNull();
}
/// I2, I4 or UI1.
bool IsVariantInteger(const COleVariant& value);
/// R4, R8, a currency or a decimal.
bool IsVariantReal(const COleVariant& value);

/// True for a number other than zero, a text that is not empty, and any date.
bool VariantToBool(const COleVariant& value);
/// 0 when the value cannot be converted.
double VariantToDouble(const COleVariant& value);
std::int32_t VariantToLong(const COleVariant& value);
/// A real gets six decimals after `decimalPoint`. What is neither a number nor a text gives an empty text.
CString VariantToString(const COleVariant& value, char decimalPoint = '.');

} // namespace kavina
