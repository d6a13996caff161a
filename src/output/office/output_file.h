#pragma once

#include "platform/system/file_writer.h"

#include <functional>

namespace kavina {

/// Makes or replaces a report's file. A failure keeps the old one, and throws a CsException for the user.
/// `commit`, when given, commits the writer in place of CsFileWriter::Commit.
void WriteOutputFile(const CString& path, std::string_view bytes,
                     const std::function<void(CsFileWriter&)>& commit = nullptr,
                     const FileWriterOptions& options = {});

} // namespace kavina
