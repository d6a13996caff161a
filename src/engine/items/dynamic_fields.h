#pragma once

namespace kavina {

class CRpDoc;

/// Makes a layout print the columns that the host's grid shows. The field "#DynamicField" and the text
/// "DynamicPopis" become a field and a caption for each database column, side by side in the proportions
/// of the host's widths, which are then forgotten. Does nothing without widths.
void ExpandDynamicFields(CRpDoc& document);

} // namespace kavina
