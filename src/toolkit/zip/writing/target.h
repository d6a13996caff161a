#pragma once

#include "toolkit/zip/result.h"

#include <memory>
#include <optional>
#include <span>

namespace kavina::zip {

/// Where an archive's bytes go. Positions count as the archive's offsets do. Failures throw CsZipException.
class ITarget {
public:
    virtual ~ITarget() = default;

    /// The position of the archive's first byte.
    virtual std::uint64_t GetStart() const { return 0; }
    virtual bool CanSeek() const { return true; }
    /// Unless the target can seek, each write starts where the last one ended.
    virtual void WriteAt(std::uint64_t position, std::string_view bytes) = 0;
    /// Makes the finished archive final.
    virtual void Commit() {}

    /// The first `length` bytes, when the target is memory.
    virtual std::optional<std::string_view> GetMemory(std::size_t /*length*/) const { return std::nullopt; }
    /// Whether the path names a file that this target writes or will replace.
    virtual bool IsOwnFile(const CString& /*path*/) const { return false; }
};

/// The old file stays until Commit.
std::unique_ptr<ITarget> MakeFileTarget(const CString& path);
/// From the descriptor's present position on. It stays the caller's.
std::unique_ptr<ITarget> MakeDescriptorTarget(int descriptor);
/// The block's last byte stays unused.
std::unique_ptr<ITarget> MakeBlockTarget(std::span<char> block);
std::unique_ptr<ITarget> MakeGrowingTarget();

} // namespace kavina::zip
