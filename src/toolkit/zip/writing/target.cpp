/*
 * Holds the places an archive can be written to: a file, a caller's descriptor, a fixed block and
 * a growing string. The writer takes GetStart as its first offset and passes each piece with its
 * position, going back to amend a header only where CanSeek allows it. Commit comes last and
 * matters for the file and the descriptor; only the two memory targets answer GetMemory.
 */
#include "toolkit/zip/writing/target.h"

#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/files/file_info.h"
#include "toolkit/zip/file_failure.h"

#include <fcntl.h>

namespace kavina::zip {

namespace {

bool IsSameExistingFile(const CString& path, const CString& other) {
    // The other file may not exist yet, so it is looked for before the comparison.
    return FileExists(other) && IsSameFile(path, other);
}

class FileTarget : public ITarget {
public:
    explicit FileTarget(const CString& path) : m_writer(path) {}

    void WriteAt(std::uint64_t position, std::string_view bytes) override {
        // Needed before each write, since amending a header leaves the file's position in the
        // middle of the archive.
        FailingAs(ZipResult::CannotSeek, [&] { m_writer.File().Seek(position); });
        FailingAs(ZipResult::WriteFailed, [&] { m_writer.Write(bytes); });
    }
    void Commit() override {
        FailingAs(ZipResult::WriteFailed, [&] { m_writer.Commit(); });
    }
    // Checks both the file to be replaced and the sibling that is written until then. This lets a
    // caller avoid packing the archive into itself.
    bool IsOwnFile(const CString& path) const override {
        return IsSameExistingFile(path, FromNativePath(m_writer.TargetPath())) ||
               IsSameExistingFile(path, FromNativePath(m_writer.SiblingPath()));
    }

private:
    CsFileWriter m_writer;
};

class DescriptorTarget : public ITarget {
public:
    explicit DescriptorTarget(int descriptor) : m_file(CsFile::Duplicate(descriptor)) {
        // A pipe keeps the defaults: it starts at 0 and cannot seek.
        if (!m_file.CanSeek())
            return;
        // A descriptor in append mode accepts a seek and then writes at the end all the same.
        m_canSeek = (fcntl(descriptor, F_GETFL) & O_APPEND) == 0;
        // Offsets count from the file's beginning. In append mode a file of 1000 bytes gives 1000,
        // wherever the descriptor stands, as the first write lands there.
        m_start = m_canSeek ? m_file.GetPosition() : m_file.GetLength();
    }

    std::uint64_t GetStart() const override { return m_start; }
    bool CanSeek() const override { return m_canSeek; }
    void WriteAt(std::uint64_t position, std::string_view bytes) override {
        // Otherwise the position is ignored, which is right only while the writer appends without
        // gaps.
        if (m_canSeek)
            FailingAs(ZipResult::CannotSeek, [&] { m_file.Seek(position); });
        FailingAs(ZipResult::WriteFailed, [&] { m_file.Write(bytes); });
    }
    void Commit() override {
        // Closing can report a write error that came late. It closes the duplicate, not the
        // caller's descriptor.
        FailingAs(ZipResult::WriteFailed, [&] { m_file.Close(); });
    }
    bool IsOwnFile(const CString& path) const override {
        // On Linux this path leads to the open file, so it can be compared without knowing its
        // name.
        return m_canSeek && IsSameExistingFile(path, "/proc/self/fd/" + std::to_string(m_file.Descriptor()));
    }

private:
    CsFile m_file;
    bool m_canSeek = false;
    std::uint64_t m_start = 0;
};

class BlockTarget : public ITarget {
public:
    explicit BlockTarget(std::span<char> block) : m_block(block) {}

    void WriteAt(std::uint64_t position, std::string_view bytes) override {
        // Checked before copying, so nothing lands outside the block. The comparison is strict:
        // 100 bytes hold an archive of at most 99.
        ZipRequire(position + bytes.size() < m_block.size(), ZipResult::BlockTooSmall);
        std::ranges::copy(bytes, m_block.subspan(position).begin());
    }
    std::optional<std::string_view> GetMemory(std::size_t length) const override {
        return std::string_view(m_block.data(), length);
    }

private:
    std::span<char> m_block;
};

class GrowingTarget : public ITarget {
public:
    void WriteAt(std::uint64_t position, std::string_view bytes) override {
        // At the string's end this appends; further back it overwrites as many bytes as it is
        // given. A position beyond the end would throw.
        m_bytes.replace(position, bytes.size(), bytes);
    }
    std::optional<std::string_view> GetMemory(std::size_t length) const override {
        return std::string_view(m_bytes).substr(0, length);
    }

private:
    std::string m_bytes;
};

} // namespace

std::unique_ptr<ITarget> MakeFileTarget(const CString& path) {
    return FailingAs(ZipResult::CannotOpen, [&] { return std::make_unique<FileTarget>(path); });
}

std::unique_ptr<ITarget> MakeDescriptorTarget(int descriptor) {
    return FailingAs(ZipResult::CannotDuplicate,
                     [&] { return std::make_unique<DescriptorTarget>(descriptor); });
}

std::unique_ptr<ITarget> MakeBlockTarget(std::span<char> block) {
    ZipRequire(!block.empty(), ZipResult::BlockTooSmall);
    return std::make_unique<BlockTarget>(block);
}

std::unique_ptr<ITarget> MakeGrowingTarget() {
    return std::make_unique<GrowingTarget>();
}

} // namespace kavina::zip
