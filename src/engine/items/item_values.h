#pragma once

#include "kavina/variant.h"

/// What items are worth for the current record.

namespace kavina {

class CRpDoc;
class CsDataBinding;
class IAggregateSource;
struct CiProm;

/// A column without a current record is null. `aggregates` answers those of a formula, and may be null.
COleVariant GetItemValue(CRpDoc& document, CiProm& item, IAggregateSource* aggregates);

/// The date of taxable supply of the current main record, else its date, else null.
COleVariant ReadTaxDate(const CsDataBinding& data);

/// The VAT percentage that belongs to a rate column in a table's current record.
std::optional<double> ReadVatPercent(const CsDataBinding& data, const CString& table,
                                     const CString& rateColumn);

} // namespace kavina
