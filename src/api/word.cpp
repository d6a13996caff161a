#include "kavina/word.h"

#include "output/office/word.h"
#include "platform/system/file.h"
#include "preview/field_dialog.h"
#include "toolkit/files/paths.h"

namespace kavina {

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
    CadWord::CloseAll();
}

} // namespace kavina
