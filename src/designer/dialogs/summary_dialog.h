#pragma once

class QWidget;

namespace kavina {

class CRpDoc;

/// The sheet "Vlastnosti sestavy". OK changes the document and records an undo step. With Shift held as it
/// opens, it also offers decimal arithmetic.
void OnSummaryInfo(CRpDoc& document, QWidget* parent);

} // namespace kavina
