/*
 * Opens the dialogs behind three window prompts: the two modal ones return what DoModal gives,
 * with the caller's own settings object handed to the PDF sheet, while the template fields prompt
 * only passes on the items and path.
 */
#include "preview/preview_prompts.h"

#include "engine/document.h"
#include "preview/export_dialog.h"
#include "preview/field_dialog.h"
#include "preview/pdf_settings/sheet.h"

namespace kavina {

void CsPreviewPrompts::ShowTemplateFields(const CRpDoc& document, const CString& path) {
    CadWord::Open(document.GetItems(), path);
}

bool CsPreviewPrompts::EditPdfSettings(tsPdfExportSettings& settings) {
    CdPdfSettingsSheet sheet(settings);
    sheet.SetDefaultButtonEnabled(false);
    return sheet.DoModal();
}

bool CsPreviewPrompts::RunSpreadsheetExport(const tsSpreadsheetSettings& proposed,
                                            const SpreadsheetRun& run) {
    return CdExport(proposed, run).DoModal();
}

} // namespace kavina
