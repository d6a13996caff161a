#pragma once

#include "engine/data/data_set_builder.h"
#include "engine/data/database_wrapper.h"
#include "engine/data/report_config.h"

namespace kavina {

/// The dialogue of an opening: finds the layout's data definition, lets the user choose one where it has
/// none, and opens its data sets. Nothing after a failure, which has been reported, or a cancelled choice;
/// `failedConditions` then holds the host's conditions that it was for, in the order given.
std::optional<ReportDataSets> OpenDataSets(const CDatabaseWrapper& database, RecordSelection& selection,
                                           DataContext& context, std::vector<SqlCondition>& failedConditions);

/// The layout's definition before its SQL definition file has had a say. Reports nothing.
ReportConfigEntry ReadDataDefinition(const DataContext& context);

} // namespace kavina
