#pragma once

/// Opening and closing the print preview of a job, in the host's main window.

namespace kavina {

class CsPrintJob;

enum class PreviewData { AsOpened, Requery };

/// Shows the preview and fills the report, handling events meanwhile so that the first pages can be read.
/// It returns when the fill has ended; the preview stays until it is closed. False when it was not opened,
/// or the fill failed; a failure has been shown. A job that has a preview keeps that one.
///
/// A host's job is taken over unless it is printing, and is deleted from the event loop. The designer's job
/// must live as long as `HasPreview` holds, which is as long as its document is printing.
bool ShowPrintPreview(CsPrintJob& job, PreviewData data = PreviewData::AsOpened);

bool HasPreview(const CsPrintJob& job);

/// The designer's preview is gone when this returns, unless it is filling, printing or exporting; then it
/// goes as soon as that has stopped. `IDocumentObserver::OnCloseRequested` does the same.
void ClosePreview(const CsPrintJob& job);

/// The print command for any kind of report. With a preview open it asks for the range, and otherwise the
/// designer's job gets the standard print dialog. The host is told the count. False when cancelled, or after
/// a failure that has been shown.
bool OnFilePrintReport(CsPrintJob& job);

/// The preview's designer command. False without a preview, or when the host does not allow it.
bool OpenPreviewedLayoutInDesigner(const CsPrintJob& job);

} // namespace kavina
