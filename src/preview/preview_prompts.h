#pragma once

#include "widgets/window_prompts.h"

namespace kavina {

/// The window prompts with the dialogs of printing and exporting.
class CsPreviewPrompts : public CsWindowPrompts {
public:
    void ShowTemplateFields(const CRpDoc& document, const CString& path) override;
};

} // namespace kavina
