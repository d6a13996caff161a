/*
 * Hands out the reader or writer that a handle owns, and throws when the one asked for is not
 * there. Each constructor from a pointer fills one side and leaves the other null, which lets the
 * accessors tell a wrong kind from an empty handle.
 */
#include "toolkit/zip/handle.h"

#include "toolkit/zip/reading/reader.h"
#include "toolkit/zip/writing/writer.h"

namespace kavina {

tsZipHandle::tsZipHandle() = default;
tsZipHandle::tsZipHandle(std::unique_ptr<CsZipReader> reader) : m_reader(std::move(reader)) {}
tsZipHandle::tsZipHandle(std::unique_ptr<CsZipWriter> writer) : m_writer(std::move(writer)) {}
tsZipHandle::tsZipHandle(tsZipHandle&&) noexcept = default;
tsZipHandle& tsZipHandle::operator=(tsZipHandle&&) noexcept = default;
tsZipHandle::~tsZipHandle() = default;

CsZipReader& tsZipHandle::Reader() const {
    ZipRequire(m_reader != nullptr, m_writer ? ZipResult::WrongHandleKind : ZipResult::BadArguments);
    return *m_reader;
}

CsZipWriter& tsZipHandle::Writer() const {
    ZipRequire(m_writer != nullptr, m_reader ? ZipResult::WrongHandleKind : ZipResult::BadArguments);
    return *m_writer;
}

} // namespace kavina
