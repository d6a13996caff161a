/*
 * Stores what a host wants from a print job, such as its PDF settings, observer and callbacks, in
 * the settings the job carries. Nothing is run here: the job is only told what to call. A null job
 * is ignored, and the one setter with a result reports it as false.
 */
#include "kavina/view_setters.h"

#include "output/job/print_job.h"

namespace kavina {
namespace {

// The slot is a pointer to a member of CsJobCallbacks, so one null check and one move serve all
// the callback setters.
template <typename Callback>
void SetCallback(CsPrintJob* view, Callback CsJobCallbacks::*slot, Callback callback) {
    if (view)
        view->Settings().callbacks.*slot = std::move(callback);
}

} // namespace

// False leaves the job's earlier settings in place; null settings do not clear them.
bool RpSetPDFExportSettings(CsPrintJob* view, std::shared_ptr<tsPdfExportSettings> settings) {
    if (!view || !settings)
        return false;
    view->Settings().pdf = std::move(settings);
    return true;
}

void RpSetRunObserver(CsPrintJob* view, IRunObserver* observer) {
    if (view)
        view->Settings().observer = observer;
}

void RpSetSendPDF(CsPrintJob* view, bool offered) {
    if (view)
        view->Settings().sendPdf = offered;
}

void RpGetPrintCount(CsPrintJob* view, std::function<void(int)> callback) {
    SetCallback(view, &CsJobCallbacks::printCount, std::move(callback));
}

void RpSetPrePdfFile(CsPrintJob* view, std::function<void()> callback) {
    SetCallback(view, &CsJobCallbacks::prePdf, std::move(callback));
}

void RpSetPostPdfFile(CsPrintJob* view, std::function<void(const CString&)> callback) {
    SetCallback(view, &CsJobCallbacks::postPdf, std::move(callback));
}

void RpSignPdfFile(CsPrintJob* view, std::function<void(const CString&)> callback) {
    SetCallback(view, &CsJobCallbacks::signPdf, std::move(callback));
}

void RpSetPreSendPdfFile(CsPrintJob* view, std::function<void()> callback) {
    SetCallback(view, &CsJobCallbacks::preSendPdf, std::move(callback));
}

void RpSetSendPdfFile(CsPrintJob* view, std::function<void(const CString&)> callback) {
    SetCallback(view, &CsJobCallbacks::sendPdf, std::move(callback));
}

void RpSetUserActivity(CsPrintJob* view, std::function<void(CsActivityType)> callback) {
    SetCallback(view, &CsJobCallbacks::userActivity, std::move(callback));
}

} // namespace kavina
