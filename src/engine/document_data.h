#pragma once

#include "engine/data/data_context.h"

/// A document's side of its data binding: what `CsDataBinding` is told, and the items made of its columns.

namespace kavina {

class CRpDoc;

DataContext MakeDataContext(const CRpDoc& document);

/// Opens the data of the layout's `recID` and replaces ALL items by those of the columns and the predefined
/// variables, so the document must hold no objects yet. A no-data document gets only the latter.
/// False after a failure that has been reported, or when the user cancelled.
bool OpenReportData(CRpDoc& document);

/// Selects the records anew, and reopens closed data sets. Throws CsDaoException.
void RequeryDataSets(CRpDoc& document);

/// A failure is reported, and the document stays on its database.
bool SwitchDatabase(CRpDoc& document, const CString& name);

/// Reads all records that a host's report has not read yet, and gives the items of columns that declare
/// no type the type of all their values. True when later values have changed such a type after the first
/// records were read: what was made of those must be made again. Throws CsDaoException.
bool SettleColumnTypes(CRpDoc& document);

/// Tells the host, if it asked for that, what is being printed.
void NotifyPrintInfo(const CRpDoc& document);

/// The host's caption for a column; the built-in one when the host supplies no captions.
std::optional<CString> GetFieldCaption(const CRpDoc& document, const CString& table, const CString& column);

} // namespace kavina
