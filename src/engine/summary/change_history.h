#pragma once

#include "kavina/date_time.h"

#include <vector>

/// The change history in a layout's summary: entries that each start a line with "(2024/05/01)".
namespace kavina {

/// From the first entry not before `from` up to, and without, the first after `to`. Only the days count.
CString CutHistoryRange(const CString& history, const COleDateTime& from, const COleDateTime& to);

/// Lists the layouts that changed in those days, with their entries, and then the others. A file that cannot
/// be read is reported, and listed among the others.
CString CollectLayoutChanges(const std::vector<CString>& paths, const COleDateTime& from,
                             const COleDateTime& to);

} // namespace kavina
