#pragma once

#include "support/files.h"
#include "widgets/support/windows.h"

#include <filesystem>

namespace kavina::test {

/// A program that writes its arguments to "PATH.arguments", one to a line, while this object lives.
class RecordingProgram {
public:
    explicit RecordingProgram(const std::string& path) : m_path(path), m_record(path + ".arguments") {
        WriteBytes(m_path,
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n");
        permissions(m_path, std::filesystem::perms::owner_all);
    }
    ~RecordingProgram() {
        remove(m_path);
        remove(m_record);
    }

    std::string WaitForArguments() const {
        return WaitUntil([this] { return exists(m_record); }) ? ReadBytes(m_record) : "";
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_record;
};

} // namespace kavina::test
