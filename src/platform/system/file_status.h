#pragma once

#include "kavina/cstring.h"

#include <chrono>
#include <cstdint>
#include <optional>

/// What the file system knows of a file or folder. Links are followed; nothing here throws.
namespace kavina {

using FileTime = std::chrono::system_clock::time_point;

struct FileTimes {
    FileTime creation; ///< The last write where the file system keeps none.
    FileTime lastAccess;
    FileTime lastWrite;
};

struct CFileStatus {
    std::uint64_t size = 0;
    FileTimes times;
    bool isFolder = false;
    bool isPlainFile = false;  ///< Neither a folder, a pipe nor a device.
    bool isReadOnly = false;   ///< The owner's write bit is clear; this holds for root too.
    bool isExecutable = false; ///< The owner's execute bit is set.
};

std::optional<CFileStatus> GetFileStatus(const CString& path);
std::optional<CFileStatus> GetDescriptorStatus(int descriptor);

std::optional<FileTimes> GetFileTimes(const CString& path);
std::optional<FileTime> GetFileLastWriteTime(const CString& path);

/// A time that is not given stays. The creation time cannot be set.
bool SetFileTimes(const CString& path, std::optional<FileTime> lastAccess, std::optional<FileTime> lastWrite);
bool SetDescriptorTimes(int descriptor, FileTime lastAccess, FileTime lastWrite);
bool SetFileLastWriteTime(const CString& path, FileTime lastWrite);

/// Clears every write bit, or sets the owner's.
bool SetReadOnly(const CString& path, bool readOnly);

} // namespace kavina
