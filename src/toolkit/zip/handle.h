#pragma once

#include "toolkit/zip/result.h"

#include <memory>

namespace kavina {

class CsZipReader;
class CsZipWriter;

/// Owns an open archive: a reader, a writer or, after a failed open or a close, nothing. A writer that is
/// dropped without ZipClose abandons its archive, and the old file stays. For one thread at a time.
class [[nodiscard]] tsZipHandle {
public:
    tsZipHandle();
    explicit tsZipHandle(std::unique_ptr<CsZipReader> reader);
    explicit tsZipHandle(std::unique_ptr<CsZipWriter> writer);
    tsZipHandle(tsZipHandle&&) noexcept;
    tsZipHandle& operator=(tsZipHandle&&) noexcept;
    ~tsZipHandle();

    /// Both throw CsZipException: BadArguments for an empty handle, WrongHandleKind for the other kind.
    CsZipReader& Reader() const;
    CsZipWriter& Writer() const;

    friend bool IsUnzipHandle(const tsZipHandle& handle) { return handle.m_reader != nullptr; }
    friend bool IsZipWriterHandle(const tsZipHandle& handle) { return handle.m_writer != nullptr; }
    friend bool IsZipHandleValid(const tsZipHandle& handle) { return handle.m_reader || handle.m_writer; }

private:
    std::unique_ptr<CsZipReader> m_reader;
    std::unique_ptr<CsZipWriter> m_writer;
};

} // namespace kavina
