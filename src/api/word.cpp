/*
 * Turns a Word file into a PDF and closes the Word windows that are open.
 */
#include "kavina/word.h"

#include "api/window_module.h"
#include "output/office/word.h"
#include "platform/system/file.h"
#include "toolkit/files/paths.h"

namespace kavina {

// Any standard exception on the way, from reading the source to saving, becomes false.
bool RpExportWordToPdf(const CString& source, const CString& target) {
    try {
        CWord(GetFileNameOfPath(source, true), ReadWholeFile(source))
            .SaveWordDocumentAs(target, WordFormat::Pdf);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RpDelWord() {
    // Without the windows, no document is shown.
    if (IWindowModule* windows = GetLoadedWindowModule())
        windows->CloseWordWindows();
}

} // namespace kavina
