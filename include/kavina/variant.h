#pragma once

#include "kavina/currency.h"
#include "kavina/date_time.h"
#include "kavina/decimal96.h"

#include <memory>

namespace kavina {

/// The type of a variant. The numbers are stored in files.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Currency = 6,
    Date = 7,
    Text = 8,
    Bool = 11,
    Decimal = 14,
    I1 = 16,
    UI1 = 17,
    UI2 = 18,
    UI4 = 19,
    I8 = 20,
    UI8 = 21,
    Pointer = 26, ///< Not owned and never stored.
};

/// A value that passes between fields, variables, formulas and the host. Copies share their text, so
/// copying never allocates.
///
/// Conversions: true is -1; empty is 0, false or ""; null converts to nothing; a real becomes an integer
/// half to even and a decimal with 15 digits; text is read and written as the locale record says.
class KAVINA_API COleVariant {
public:
    COleVariant() = default;
    /// Only a real `bool`, so that no pointer turns into one.
    COleVariant(std::same_as<bool> auto value) : COleVariant(VarType::Bool, value ? -1 : 0) {}
    COleVariant(std::uint8_t value) : COleVariant(VarType::UI1, value) {}
    COleVariant(std::int16_t value) : COleVariant(VarType::I2, value) {}
    COleVariant(std::int32_t value) : COleVariant(VarType::I4, value) {}
    COleVariant(std::uint32_t value) : COleVariant(VarType::UI4, value) {}
    explicit COleVariant(std::int64_t value) : COleVariant(VarType::I8, value) {}
    COleVariant(float value) : m_type(VarType::R4), m_value{.real = value} {}
    COleVariant(double value) : m_type(VarType::R8), m_value{.real = value} {}
    COleVariant(const Decimal96& value) : m_type(VarType::Decimal), m_value{.decimal = value} {}
    /// An amount or a date that is not valid gives null.
    COleVariant(const COleCurrency& value);
    COleVariant(const COleDateTime& value);
    COleVariant(CString text);
    COleVariant(const char* bytes) : COleVariant(CString(bytes)) {}
    COleVariant(const char8_t* utf8) : COleVariant(CString(utf8)) {}

    static COleVariant Null() { return {VarType::Null, 0}; }
    static COleVariant FromPointer(const void* pointer);
    /// `type` is one of the integer types, and the value is cut to its width.
    static COleVariant FromInteger(VarType type, std::int64_t value);

    VarType GetType() const { return m_type; }
    bool IsNull() const { return m_type == VarType::Null; }
    bool IsEmptyOrNull() const { return m_type == VarType::Empty || m_type == VarType::Null; }
    void Clear() { *this = {}; }

    /// No conversion: an empty text, or null, for a value of any other type.
    const CString& GetText() const;
    void* GetPointer() const { return m_type == VarType::Pointer ? m_value.pointer : nullptr; }

    /// The value converted; nothing when it cannot be, or does not fit.
    std::optional<bool> ToBool() const;
    std::optional<std::int32_t> ToLong() const;
    std::optional<std::int64_t> ToInt64() const;
    std::optional<double> ToDouble() const;
    std::optional<COleCurrency> ToCurrency() const;
    std::optional<COleDateTime> ToDate() const;
    std::optional<Decimal96> ToDecimal() const;
    std::optional<CString> ToText() const;

    /// False, with the value unchanged, when it cannot be converted.
    bool ChangeType(VarType type);

    /// The same type and the same value.
    bool operator==(const COleVariant& other) const;

private:
    COleVariant(VarType type, std::int64_t value) : m_type(type), m_value{.integer = value} {}

    union Value {
        std::int64_t integer = 0; ///< Also a truth value, and ten-thousandths of a currency.
        double real;              ///< Also a date.
        Decimal96 decimal;
        void* pointer;
    };

    VarType m_type = VarType::Empty;
    Value m_value{.integer = 0};
    std::shared_ptr<const CString> m_text;
};

/// Writes the type's number and the value, for diagnostics.
KAVINA_API std::ostream& operator<<(std::ostream& stream, const COleVariant& value);

} // namespace kavina
