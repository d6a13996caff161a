#pragma once

#include "designer/context.h"

/// The property sheets as the designer's commands see them; `CsDesignerDialogs` has their contracts.

namespace kavina {

CsSheetOutcome EditSelectionProperties(CRpView& view, bool newObject);
bool EditGroupField(CRpView& view, CoField& field);

} // namespace kavina
