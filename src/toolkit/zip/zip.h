#pragma once

#include "toolkit/zip/handle.h"

#include <span>

/// Writing zip archives: create, add entries, close. Nothing here throws. A failed create gives an empty
/// handle, and `ZipResultText(ZipResult::Last)` tells why.
///
/// A password selects the traditional PKWARE cipher; an empty one means none. Names are written as their
/// bytes, with "/" for "\". There is no Zip64: a name over 259 bytes, 4 GiB or entry 65,536 is BadArguments.
namespace kavina {

/// The most entries that an archive written here holds, since without Zip64 their count takes 16 bits.
inline constexpr std::size_t kZipMostEntries = 0xFFFF;

enum class ZipPacking {
    /// Deflated, unless the name's extension tells of compressed data.
    Automatic,
    /// Stored and without an extra field, as OpenDocument demands of "mimetype".
    Bare,
};

/// The file is replaced only when the archive has been ended without a failure.
tsZipHandle ZipCreateFile(const CString& path, const CString& password = {});
/// On a file, from its position on, or on a pipe. The descriptor stays the caller's to close.
tsZipHandle ZipCreateOnHandle(int descriptor, const CString& password = {});
/// In memory of the writer's own, which grows as needed.
tsZipHandle ZipCreateInMemory(const CString& password = {});
/// In the caller's block, which must be longer than the archive and outlive the handle.
tsZipHandle ZipCreateInBlock(std::span<char> block, const CString& password = {});

ZipResult ZipAddFile(tsZipHandle& handle, const CString& name, const CString& path,
                     ZipPacking packing = ZipPacking::Automatic);
/// A file is taken whole. `length` announces the size of a pipe; 0 means unknown.
ZipResult ZipAddHandle(tsZipHandle& handle, const CString& name, int descriptor, std::uint64_t length = 0);
/// Empty data is BadArguments.
ZipResult ZipAddMemory(tsZipHandle& handle, const CString& name, std::string_view data,
                       ZipPacking packing = ZipPacking::Automatic);
ZipResult ZipAddFolder(tsZipHandle& handle, const CString& name);
/// Copies an entry of another archive as it is stored, with its encryption, attributes and times.
ZipResult ZipCopyItem(tsZipHandle& handle, tsZipHandle& source, int index);

/// Ends the archive and gives its bytes, valid until the handle goes. Empty on failure.
[[nodiscard]] ZipResult ZipGetMemory(tsZipHandle& handle, std::string_view& archive);
/// Ends the archive and empties the handle. WriteFailed also when an earlier write failed.
[[nodiscard]] ZipResult ZipClose(tsZipHandle& handle);

CString ZipResultText(ZipResult code);

} // namespace kavina
