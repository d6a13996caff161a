#pragma once

namespace kavina {

class CArchive;
class IObjectDocument;

/// Makes an archive able to hold report objects: gives it their classes, and the document as the context
/// of objects (`IObjectDocument`) and of formulas (`IFormulaContext`).
void UseForObjects(CArchive& archive, IObjectDocument& document);

} // namespace kavina
