#pragma once

#include "kavina/error.h"

#include <cstdint>

namespace kavina {

enum class ZipResult : std::uint32_t {
    Ok = 0,
    /// Never a result: asks ZipResultText or UnzipResultText for that of the latest call.
    Last = 1,

    // A condition of a file, the memory or the archive.
    CannotDuplicate = 0x100,
    CannotOpen = 0x200,
    NoMemory = 0x300,
    WriteFailed = 0x400,
    NotFound = 0x500,
    MoreData = 0x600,
    Corrupt = 0x700,
    ReadFailed = 0x800,
    WrongPassword = 0x1000,

    // A fault of the caller.
    BadArguments = 0x10000,
    NotInMemory = 0x20000,
    BlockTooSmall = 0x30000,
    EarlierError = 0x40000,
    AlreadyEnded = 0x50000,
    WrongSize = 0x60000,
    PartlyExtracted = 0x70000,
    WrongHandleKind = 0x80000,

    // A fault within.
    NotInitialised = 0x1000000,
    CannotSeek = 0x2000000,
    CannotAmendHeader = 0x4000000,
    FlateFailed = 0x5000000,
};

/// The code's fixed English text.
CString DescribeZipResult(ZipResult result);

/// How the classes of this folder fail. The functions of zip.h and unzip.h turn it into their result.
class CsZipException : public CsException {
public:
    explicit CsZipException(ZipResult result) : CsException(DescribeZipResult(result)), m_result(result) {}

    ZipResult GetResult() const { return m_result; }

private:
    ZipResult m_result;
};

/// Throws `failure` unless the condition holds.
void ZipRequire(bool condition, ZipResult failure);

} // namespace kavina
