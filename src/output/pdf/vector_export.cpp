/*
 * Records one page at a time and passes it to EndPage when the next page starts or the document
 * ends.
 */
#include "output/pdf/vector_export.h"

#include "platform/values/scope.h"

namespace kavina {

CDC* CsVectorExport::StartPage(const ExportPage& page) {
    FinishPage();
    if (m_status != PdfExportStatus::Ok)
        return nullptr;
    m_page = page;
    return &m_dc.emplace(m_recording, m_device);
}

void CsVectorExport::FinishPage() {
    // Discards the page on every way out, even if EndPage throws.
    const CsScopeExit discard([this] { DiscardPage(); });
    if (m_dc && m_status == PdfExportStatus::Ok)
        EndPage(m_page);
}

void CsVectorExport::DiscardPage() {
    m_dc.reset();
    m_recording.Clear();
}

} // namespace kavina
