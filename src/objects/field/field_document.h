#pragma once

#include "formula/context.h"

#include <optional>

namespace kavina {

class CaProm;
class ClSum;

/// What data fields need of their document beyond what every report object does.
class IFieldDocument : public IFormulaContext {
public:
    virtual const CaProm& GetItems() const = 0;
    virtual ClSum& GetSums() = 0;

    /// Set by the print run around single evaluations that take page and group totals as final.
    virtual bool IsReevaluating() const = 0;

    /// The host's translation of a printed text. The text itself without a translation hook, and
    /// whenever the document is not producing output.
    virtual CString Translate(const CString& text, const CString& key) const = 0;

    /// Whether the host answers `LookUpCode`.
    virtual bool HasCodeLists() const = 0;

    /// The host's text for a code of a reference column, nothing when the host has none. `hint` is a
    /// VAT percentage or a date that helps the host to choose.
    virtual std::optional<CString> LookUpCode(const CString& column, const COleVariant& hint, int code) = 0;

    /// The document property "AddRefVPrTable".
    virtual bool AddsRefVPrTable() const = 0;

    /// The VAT percentage that belongs to a rate column in the data set's current record.
    virtual std::optional<double> GetVatPercent(const CString& dataSet, const CString& rateColumn) = 0;

    /// The date of taxable supply of the current main record, or null.
    virtual COleVariant GetTaxDate() = 0;

protected:
    ~IFieldDocument() = default;
};

} // namespace kavina
