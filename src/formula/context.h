#pragma once

#include "kavina/cstring.h"

#include <cstdint>

namespace kavina {

class CiVzorec;
class COleVariant;
struct _tagEURO_DUAL;

/// Answers the aggregates of a formula, such as `Sum(<:…:>)`. It is the data field being printed.
class IAggregateSource {
public:
    /// False when no summary of this field carries the id that binding gave the aggregate.
    virtual bool GetAggregateValue(int aggregateId, COleVariant& value) = 0;

protected:
    ~IAggregateSource() = default;
};

/// What formulas need of their document: its items (columns, variables, formulas) and its arithmetic.
/// An item is named by its index. Formulas remember indexes but check them against the key before each
/// use, so the document may add and remove items freely.
class IFormulaContext {
public:
    /// Never negative: a name that nothing resolves gives the unknown-item marker.
    virtual int GetPromIndex(const CString& name) = 0;

    /// The item's key. Null for the unknown-item marker and for an index outside the items.
    virtual const CString* FindPromKey(int index) const = 0;

    /// Null unless the item is a named formula.
    virtual const CiVzorec* FindPromFormula(int index) const = 0;

    /// The item's value for the current record; for a formula item that is
    /// `formula.Evaluate(*this, aggregates)`. `aggregates` may be null.
    virtual COleVariant GetPromValue(int index, IAggregateSource* aggregates) = 0;

    /// The layout's `RepUseDecimal`: exact decimals in place of binary reals.
    virtual bool UsesDecimalArithmetic() const = 0;

    /// Whether a formula that is being read rewrites the references in its text to the items' keys.
    virtual bool NormalizesFieldNames() const = 0;

    virtual const _tagEURO_DUAL& GetEuroDual() const = 0;

    /// An operator has made a text of this length. A context that bounds what the texts of a run take
    /// together throws CsFormulaTextTooLong past its bound; this one bounds nothing.
    virtual void CountText(std::int64_t /*length*/) const {}

protected:
    ~IFormulaContext() = default;
};

} // namespace kavina
