#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <memory>

/// What a host tells a report's view. A null view is ignored. A callback replaces the one before it, and an
/// empty one removes it.

namespace kavina {

class CsPrintJob;
class IRunObserver;
struct tsPdfExportSettings;

/// What the user has done in the preview.
enum class CsActivityType { Printed = 20, ExportedToSpreadsheet = 23, SavedBackup = 24 };

/// The view shares the settings and writes each export's result into them. False without either.
KAVINA_API bool RpSetPDFExportSettings(CsPrintJob* view, std::shared_ptr<tsPdfExportSettings> settings);

/// Watches the view's prints and exports, and may cancel them. It must outlive the view; null removes it.
KAVINA_API void RpSetRunObserver(CsPrintJob* view, IRunObserver* observer);

/// Receives the number of copies after each print; 0 when it failed or was cancelled.
KAVINA_API void RpGetPrintCount(CsPrintJob* view, std::function<void(int copies)> callback);

// Only the preview's commands call the rest.

KAVINA_API void RpSetPrePdfFile(CsPrintJob* view, std::function<void()> callback);
KAVINA_API void RpSetPostPdfFile(CsPrintJob* view, std::function<void(const CString& file)> callback);
/// Called after the post-PDF callback.
KAVINA_API void RpSignPdfFile(CsPrintJob* view, std::function<void(const CString& file)> callback);

/// Whether the preview offers to attach the PDF to an e-mail, which the next two then do.
KAVINA_API void RpSetSendPDF(CsPrintJob* view, bool offered);
KAVINA_API void RpSetPreSendPdfFile(CsPrintJob* view, std::function<void()> callback);
KAVINA_API void RpSetSendPdfFile(CsPrintJob* view, std::function<void(const CString& file)> callback);

KAVINA_API void RpSetUserActivity(CsPrintJob* view, std::function<void(CsActivityType)> callback);

} // namespace kavina
