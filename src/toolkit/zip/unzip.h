#pragma once

#include "platform/system/file_status.h"
#include "toolkit/zip/handle.h"

#include <span>

/// Reading zip archives, with stored or deflated entries. Nothing here throws. A failed open gives an empty
/// handle, and `UnzipResultText(ZipResult::Last)` tells why.
///
/// A wrong CRC-32 or data that ends early is Corrupt, or WrongPassword for an encrypted entry.
namespace kavina {

struct ZipAttributes {
    bool folder = false;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
    bool link = false; ///< A symbolic link, as a Unix archiver marks one; never made on extraction.
};

struct tsZipEntry {
    int index = 0;
    CString name;       ///< With "/", and without a root, a drive or anything up to a "../".
    CString storedName; ///< As the archive holds it, for a check only: never a path to use.
    ZipAttributes attributes;
    FileTimes times;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0; ///< What the archive claims: never reserve memory by it.
};

tsZipHandle UnzipOpenFile(const CString& path, const CString& password = {});
/// The bytes must outlive the handle.
tsZipHandle UnzipOpenMemory(std::string_view archive, const CString& password = {});
/// On a file, from its position on. The descriptor stays the caller's to close.
tsZipHandle UnzipOpenHandle(int descriptor, const CString& password = {});

/// For index -1 the record's index is the number of entries.
ZipResult UnzipGetItem(tsZipHandle& handle, int index, tsZipEntry& entry);
/// Compares with the name as stored. Without a match the index is -1.
ZipResult UnzipFindItem(tsZipHandle& handle, const CString& name, bool ignoreCase, int& index,
                        tsZipEntry* entry = nullptr);

/// Makes the missing folders, and replaces the file only when the whole entry is good. A relative path
/// lies below the base folder, where no symbolic link is followed.
ZipResult UnzipItemToFile(tsZipHandle& handle, int index, const CString& path);
ZipResult UnzipItemToHandle(tsZipHandle& handle, int index, int descriptor);
/// MoreData when the buffer is full before the entry ends; the next call with that index goes on.
ZipResult UnzipItemToMemory(tsZipHandle& handle, int index, std::span<char> buffer);
/// The most that an entry may unpack to in memory.
constexpr std::uint64_t kUnzipToMemoryLimit = std::uint64_t{256} << 20;
/// The whole entry, in memory that grows with the data. Empty on failure; NoMemory beyond the limit.
ZipResult UnzipItemToString(tsZipHandle& handle, int index, std::string& data);

/// At first it is the current folder.
ZipResult UnzipSetBaseFolder(tsZipHandle& handle, const CString& folder);
/// Empties the handle, as dropping it does.
ZipResult UnzipClose(tsZipHandle& handle);

CString UnzipResultText(ZipResult code);

} // namespace kavina
