/*
 * Writes a report's bytes through `CsFileWriter` and turns a file error into a message with the
 * path and the system's reason.
 */
#include "output/office/output_file.h"

#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/text/format.h"

#include <QString>

namespace kavina {

void WriteOutputFile(const CString& path, std::string_view bytes,
                     const std::function<void(CsFileWriter&)>& commit, const FileWriterOptions& options) {
    // The commit lies inside the block too, so a `CsFileException` from the caller's `commit` gets
    // the same message; other exceptions pass unchanged.
    try {
        CsFileWriter writer(path, options);
        writer.Write(bytes);
        if (commit)
            commit(writer);
        else
            writer.Commit();
    } catch (const CsFileException& error) {
        const CString shown = CString::FromQString(PathForDisplay(path));
        throw CsException(FormatResMessage(StringId::CannotWriteOutputFile, shown) + '\n' +
                          SystemErrorText(error.GetCause()));
    }
}

} // namespace kavina
