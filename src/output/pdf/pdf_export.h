#pragma once

#include "output/pdf/vector_export.h"
#include "platform/system/temporary.h"

#include <functional>

namespace kavina {

class CsPdfWriter;

/// Writes one PDF file. Failures are not thrown but become the status, and leave an old file as it was.
///
///     CsPdfExport pdf(reportName);
///     pdf.SetSettings(settings);
///     for (…each page…)
///         if (CDC* dc = pdf.StartPage(paper))
///             Draw(*dc);
///     pdf.EndDocument();
///
/// The file is chosen when the first page is written, which may prompt; `FileName` of the settings then
/// names it. `ExportOk` and `ExportStatus` are the caller's to set. A document without pages fails.
class CsPdfExport final : public CsVectorExport {
public:
    /// The name serves as the default file name and title.
    explicit CsPdfExport(const CString& reportName);
    ~CsPdfExport() override;

    /// Before the first page. Null stands for the defaults.
    void SetSettings(std::shared_ptr<tsPdfExportSettings> settings);

    void EndDocument() override;

    /// Why it failed, as a sentence for the user; empty when it did not, or was cancelled. The user has been
    /// told only of a file that could not be created.
    const CString& GetErrorMessage() const { return m_error; }

private:
    void EndPage(const ExportPage& page) override;
    bool OpenDocument();
    void Attempt(const std::function<void()>& step);
    void Fail(PdfExportStatus status, const CString& reason);

    CString m_reportName;
    std::shared_ptr<tsPdfExportSettings> m_settings;
    std::optional<CsTempPath> m_pagesToAppend;
    std::unique_ptr<CsPdfWriter> m_writer;
    CString m_error;
};

} // namespace kavina
