#pragma once

/// The XML form of a layout: the element "RpDoc", summary included.

namespace kavina {

class CRpDoc;
class CsRPdocXML;

/// Into an empty XML document. Identical objects of a section are written once.
void StoreLayoutXml(CRpDoc& document, CsRPdocXML& xml);

/// From the first "RpDoc" into a document whose contents were deleted; without one the layout stays empty.
/// Opens the data. Throws, and then leaves there what it had read.
void LoadLayoutXml(CRpDoc& document, CsRPdocXML& xml);

} // namespace kavina
