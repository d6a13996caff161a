#include "output/office/output_file.h"

#include "platform/system/file_writer.h"
#include "toolkit/text/format.h"

namespace kavina {

void WriteOutputFile(const CString& path, std::string_view bytes) {
    try {
        WriteWholeFile(path, bytes);
    } catch (const CsFileException& error) {
        throw CsException(FormatResMessage(StringId::CannotWriteOutputFile, path) + '\n' +
                          SystemErrorText(error.GetCause()));
    }
}

} // namespace kavina
