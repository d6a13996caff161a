#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <vector>

/// What the designer's dialogs do to the document as a whole. Nothing here reloads it, so objects that are
/// being edited stay valid.

namespace kavina {

class CoObj;
class CoText;
class CRpDoc;
struct tsSummarySheet;

/// Marks the document modified and repaints it.
void SetPaperColor(CRpDoc& document, COLORREF color);

/// After the sheet "Vlastnosti sestavy" was confirmed. Saves an undo state.
void ApplySummarySheet(CRpDoc& document, const tsSummarySheet& sheet);

/// The new item's index; -1 when the name is empty or some variable has it. The caller saves the undo state.
int AddLocalVariable(CRpDoc& document, const CString& name);

/// Deletes a local variable or a named formula; whatever used it shows the unknown item. False for any
/// other item. The caller saves the undo state.
bool DeleteItem(CRpDoc& document, int item);

/// Renames a local variable or a named formula, also where texts and formulas refer to it. False for any
/// other item, and for a name that is empty or taken. The caller saves the undo state.
bool RenameItem(CRpDoc& document, int item, const CString& name);

/// Gives a named formula its name and text, or adds one for a negative item. Gives the item; -1, with nothing
/// changed, for a bad name or a text that does not compile. The caller saves the undo state.
int StoreFormula(CRpDoc& document, int item, const CString& name, const CString& text);

/// In the texts of an object and of all its parts.
void RenameReferences(CoObj& object, const CString& key, const CString& newKey);

/// Makes the sums of all its parts start again where its own do.
void ShareSumReset(CoText& text);

struct CsItemUsage {
    CString report;              ///< A line for each use.
    std::vector<CoObj*> objects; ///< Those that print the item or depend on it, each once.

    bool IsUsed() const { return !report.IsEmpty(); }
};

CsItemUsage FindItemUsage(const CRpDoc& document, int item);

} // namespace kavina
