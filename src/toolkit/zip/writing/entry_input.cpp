/*
 * Supplies an entry's bytes block by block, with the attributes, times and size for its headers.
 * The factories set up either a file with its buffer or a view of the caller's memory, and
 * NextBlock draws on that until it gives an empty block. A folder has neither, so its first block
 * is already empty.
 */
#include "toolkit/zip/writing/entry_input.h"

#include "toolkit/zip/file_failure.h"
#include "toolkit/zip/format/records.h"

namespace kavina::zip {

namespace {

std::uint32_t AttributesOf(const CFileStatus& status) {
    // A read-only file gets the DOS flag and lacks the Unix write bit, so readers of either kind
    // of attribute agree.
    return kUnixFile | kUnixReadable | kDosArchive | (status.isReadOnly ? kDosReadOnly : kUnixWritable) |
           (status.isExecutable ? kUnixExecutable : 0);
}

} // namespace

EntryInput::EntryInput(std::uint32_t attributes, std::optional<std::uint64_t> size)
    : m_attributes(attributes), m_size(size) {
    // Stands for pipes, memory and folders; a seekable file's own times replace it.
    const FileTime now = std::chrono::system_clock::now();
    m_times = {now, now, now};
}

EntryInput EntryInput::FromFile(const CString& path) {
    return FromOpenFile(FailingAs(ZipResult::CannotOpen, [&] { return CsFile(path); }), 0);
}

EntryInput EntryInput::FromDescriptor(int descriptor, std::uint64_t length) {
    return FromOpenFile(FailingAs(ZipResult::BadArguments, [&] { return CsFile::Duplicate(descriptor); }),
                        length);
}

EntryInput EntryInput::FromOpenFile(CsFile file, std::uint64_t length) {
    // Length 0 turns into no size, not into a size of zero. For a seekable file the status
    // overrides both.
    EntryInput input(kUnixFile, length > 0 ? std::optional(length) : std::nullopt);
    if (file.CanSeek()) {
        const std::optional<CFileStatus> status = GetDescriptorStatus(file.Descriptor());
        ZipRequire(status.has_value(), ZipResult::CannotOpen);
        input.m_attributes = AttributesOf(*status);
        input.m_size = status->size;
        input.m_times = status->times;
        // The descriptor may stand anywhere, and the size just taken counts from the file's start.
        FailingAs(ZipResult::CannotSeek, [&] { file.Seek(0); });
    }
    input.m_file = std::move(file);
    input.m_buffer.resize(kBlockSize);
    return input;
}

EntryInput EntryInput::FromMemory(std::string_view bytes) {
    ZipRequire(!bytes.empty(), ZipResult::BadArguments);
    EntryInput input(kUnixFile, bytes.size());
    input.m_memory = bytes;
    return input;
}

EntryInput EntryInput::Folder() {
    return {kUnixFolder | kUnixReadable | kUnixWritable | kUnixExecutable | kDosFolder, 0};
}

std::string_view EntryInput::NextBlock() {
    // A short read is no end; only an empty one is. Each read overwrites the block given before.
    if (m_file)
        return {m_buffer.data(), FailingAs(ZipResult::ReadFailed, [&] { return m_file->Read(m_buffer); })};
    const std::string_view block = m_memory.substr(0, kBlockSize);
    m_memory.remove_prefix(block.size());
    return block;
}

bool EntryInput::IsFolder() const {
    return (m_attributes & kDosFolder) != 0;
}

} // namespace kavina::zip
