#pragma once

#include "kavina/variant.h"

/// What items are worth for the current record.

namespace kavina {

class CRpDoc;
class CsDataBinding;
class IAggregateSource;
struct CiProm;

/// A column without a current record is null, and so is a purchase price that the host hides. `aggregates`
/// answers those of a formula, and may be null.
COleVariant GetItemValue(CRpDoc& document, CiProm& item, IAggregateSource* aggregates);

/// Gives the variable "#name" a value that overrides its rule. False when the layout has no such variable.
bool SetPromValue(CRpDoc& document, const CString& name, const COleVariant& value);

/// What the host has set as "ReportName".
CString GetReportName(const CRpDoc& document);
/// That name, or else the layout's path.
void SetTitleFromReportName(CRpDoc& document);
/// What an exported document is called: the report name of the host's environment, else the one that the
/// host has set, else the layout's file name without its extension.
CString GetReportTitle(const CRpDoc& document);

/// The date of taxable supply of the current main record, else its date, else null.
COleVariant ReadTaxDate(const CsDataBinding& data);

/// The VAT percentage that belongs to a rate column in a table's current record.
std::optional<double> ReadVatPercent(const CsDataBinding& data, const CString& table,
                                     const CString& rateColumn);

} // namespace kavina
