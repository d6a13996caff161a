#include "output/office/output_file.h"

#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/text/format.h"

#include <QString>

namespace kavina {

void WriteOutputFile(const CString& path, std::string_view bytes) {
    try {
        WriteWholeFile(path, bytes);
    } catch (const CsFileException& error) {
        const CString shown = CString::FromQString(PathForDisplay(path));
        throw CsException(FormatResMessage(StringId::CannotWriteOutputFile, shown) + '\n' +
                          SystemErrorText(error.GetCause()));
    }
}

} // namespace kavina
