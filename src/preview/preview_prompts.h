#pragma once

#include "widgets/window_prompts.h"

namespace kavina {

/// The window prompts with the dialogs of printing and exporting.
class CsPreviewPrompts : public CsWindowPrompts {
public:
    void ShowTemplateFields(const CRpDoc& document, const CString& path) override;
    bool EditPdfSettings(tsPdfExportSettings& settings) override;
    bool RunSpreadsheetExport(const tsSpreadsheetSettings& proposed, const SpreadsheetRun& run) override;
};

} // namespace kavina
