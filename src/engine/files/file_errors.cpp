/*
 * Turns an exception from reading or writing a file into a message for the user. Both public
 * functions go through Report, which has Describe choose the reason and shows it under the
 * caller's heading. The direction travels along because the same error reads differently for a
 * load and a save.
 */
#include "engine/files/file_errors.h"

#include "platform/storage/archive_class.h"
#include "platform/storage/compound_file.h"
#include "platform/system/file_error.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

enum class Direction { Load, Save };

CString DescribeFileError(const CsFileException& error, const CString& name, Direction direction) {
    switch (error.GetCause()) {
    case std::errc::no_such_file_or_directory:
        // This names the path that the error carries, which need not be the file the caller was
        // working on; the sharing messages use the caller's name instead.
        return FormatResMessage(StringId::FileNotFound, error.GetPath());
    case std::errc::no_space_on_device: return LoadResString(StringId::DiskFull);
    case std::errc::permission_denied:
        return FormatResMessage(direction == Direction::Save ? StringId::CannotWriteSharedFile
                                                             : StringId::CannotReadSharedFile,
                                name);
    default: return error.GetErrorMessage();
    }
}

CString Describe(const std::exception& error, const CString& name, Direction direction) {
    if (const auto* fileError = dynamic_cast<const CsFileException*>(&error))
        return DescribeFileError(*fileError, name, direction);
    const bool badFormat = dynamic_cast<const CArchiveException*>(&error) ||
                           dynamic_cast<const CsCompoundFileException*>(&error);
    // A format error during a save falls through to the exception's own text, since no file of the
    // user's was being read.
    if (badFormat && direction == Direction::Load)
        return LoadResString(StringId::UnexpectedFileFormat);
    return CString::FromUtf8(error.what());
}

CString Report(const CString& heading, const CString& path, const std::exception& error,
               Direction direction) {
    // The user has seen this one, so no second message appears, but the caller still gets the
    // text.
    if (const auto* told = dynamic_cast<const CsUserException*>(&error))
        return told->GetErrorMessage();
    CString reason = Describe(error, GetFileNameOfPath(path, true), direction);
    GetErrorProcessor()->MessageByText(heading + "\n\n" + reason);
    // The reason goes back without the heading; ReportSaveException drops it.
    return reason;
}

} // namespace

CString ReportLoadException(const CString& path, const std::exception& error) {
    return Report(CString(u8"Dokument se nepodařilo otevřít.\n") + GetFileNameOfPath(path, true), path, error,
                  Direction::Load);
}

void ReportSaveException(const CString& step, const CString& path, const std::exception& error) {
    Report(step, path, error, Direction::Save);
}

} // namespace kavina
