#include "preview/preview_prompts.h"

#include "engine/document.h"
#include "preview/field_dialog.h"

namespace kavina {

void CsPreviewPrompts::ShowTemplateFields(const CRpDoc& document, const CString& path) {
    CadWord::Open(document.GetItems(), path);
}

} // namespace kavina
