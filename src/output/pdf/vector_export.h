#pragma once

#include "kavina/pdf_settings.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/recorded_page.h"

namespace kavina {

/// The paper of one exported page, in print units.
struct ExportPage {
    CSize size;
    int leftMargin = 0;
    int topMargin = 0;
    int partOffset = 0; ///< How far into a wide layout this sheet starts.
};

/// Turns drawn pages into vector output, with no printer. Each page is recorded, and is written when the
/// next one starts or the document ends, so only one is ever held.
class CsVectorExport {
public:
    virtual ~CsVectorExport() = default;

    /// Writes the previous page and gives the context to draw the next on; null once the export has failed.
    /// It is fresh, in print units with y pointing up, and valid until the next call. Its (0, 0) is the
    /// layout's origin: the exporter adds the margins and the part's offset.
    CDC* StartPage(const ExportPage& page);

    /// Writes the last page and finishes the output. An exporter destroyed without it leaves nothing behind.
    virtual void EndDocument() = 0;

    PdfExportStatus GetStatus() const { return m_status; }

protected:
    /// Called once for each recorded page, while the status is Ok.
    virtual void EndPage(const ExportPage& page) = 0;

    /// Has the page in hand written, if there is one.
    void FinishPage();
    void ReplayPage(ICanvas& target) const { m_recording.Replay(target); }
    void SetStatus(PdfExportStatus status) { m_status = status; }
    /// Of the pages to come: drawings are rendered no finer, since the output would reduce them.
    void SetPictureResolution(int pixelsPerInch) { m_device.pictureResolution = pixelsPerInch; }

private:
    void DiscardPage();

    PdfExportStatus m_status = PdfExportStatus::Ok;
    DeviceInfo m_device = kRecordingDevice;
    ExportPage m_page;
    CsRecordedPage m_recording;
    std::optional<CDC> m_dc; ///< While a page is being recorded.
};

} // namespace kavina
