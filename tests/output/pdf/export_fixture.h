/*
 * Runs one whole PDF export for a test and hands back its status, with prompts recorded instead of
 * shown. The exporter gets the fixture's settings by shared pointer, so a test sets them before
 * Export() and can read what the export wrote into them afterwards.
 */
#pragma once

#include "output/pdf/pdf_export.h"
#include "output/support/pdf_judges.h"
#include "platform/support/drawing.h"
#include "platform/support/prompts.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina::test {

/// Exports drawings to "a.pdf" in a folder of its own, with settings that ask nothing and overwrite.
class PdfExportFixture : public testing::Test {
protected:
    using Drawing = std::function<void(CDC&)>;

    PdfExportFixture() {
        settings->FileName = file;
        settings->AlwaysAsk = false;
        settings->OverwriteMode = PdfOverwriteMode::Overwrite;
    }

    static Drawing Words(const CString& text, const CFont& font = Arial()) {
        return [=](CDC& dc) {
            dc.SelectObject(font);
            dc.DrawText(text, CRect(100, -100, 4900, -3000), DT_WORDBREAK);
        };
    }

    // A null from StartPage skips that page's drawing only; EndDocument still runs, so a cancelled
    // export ends the same way as a finished one.
    PdfExportStatus Export(const std::vector<Drawing>& pages = {Words("Faktura")}) {
        CsPdfExport pdf(reportName);
        pdf.SetSettings(settings);
        for (const Drawing& draw : pages) {
            if (CDC* dc = pdf.StartPage(paper))
                draw(*dc);
        }
        pdf.EndDocument();
        return pdf.GetStatus();
    }

    TempFolder folder;
    std::string file = folder / "a.pdf";
    std::shared_ptr<tsPdfExportSettings> settings = std::make_shared<tsPdfExportSettings>();
    CString reportName = u8"Účetní deník";
    ExportPage paper{.size = {5000, 4000}};
    RecordedPrompts prompts;
};

} // namespace kavina::test
