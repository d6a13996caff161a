#pragma once

#include "platform/system/file.h"
#include "platform/system/file_status.h"

namespace kavina::zip {

/// What an entry is made from. Failures throw CsZipException.
class EntryInput {
public:
    static EntryInput FromFile(const CString& path);
    /// A file is taken whole, wherever its position is. `length` announces the size of a pipe, 0 for unknown.
    static EntryInput FromDescriptor(int descriptor, std::uint64_t length);
    /// The bytes are not copied.
    static EntryInput FromMemory(std::string_view bytes);
    static EntryInput Folder();

    /// Valid until the next call. Empty at the end.
    std::string_view NextBlock();

    bool IsFolder() const;
    std::optional<std::uint64_t> GetAnnouncedSize() const { return m_size; }
    std::uint32_t GetExternalAttributes() const { return m_attributes; }
    const FileTimes& GetTimes() const { return m_times; }

private:
    EntryInput(std::uint32_t attributes, std::optional<std::uint64_t> size);
    static EntryInput FromOpenFile(CsFile file, std::uint64_t length);

    std::uint32_t m_attributes;
    std::optional<std::uint64_t> m_size;
    FileTimes m_times;
    std::optional<CsFile> m_file;
    std::string m_buffer;
    std::string_view m_memory;
};

} // namespace kavina::zip
