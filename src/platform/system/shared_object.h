#pragma once

#include "kavina/cstring.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

namespace kavina {

/// The file of the library that holds the address, or "/proc/self/exe" for the program itself.
std::optional<std::filesystem::path> FileHolding(const void* address);

/// A shared object that is opened when it is first needed and stays for the life of the process, so that
/// a report never loads what it does not use: the windows, or a reader of a rare kind of file.
class CsSharedObject {
public:
    /// A library of the system, by its file name, such as "libcups.so.2".
    static CsSharedObject OpenLibrary(const char* fileName);
    /// One of our own modules, which lie beside the library (or the program) that holds this code.
    static CsSharedObject OpenModule(const char* fileName);

    bool IsOpen() const { return m_handle != nullptr; }
    /// Why it did not open.
    const CString& GetError() const { return m_error; }

    /// Null when it is not open or lacks the name.
    template <typename Function>
    Function Find(const char* name) const {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives functions as data
        return m_handle ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
    }
    /// The same into `function`, whose type it takes.
    template <typename Function>
    void Find(const char* name, Function& function) const {
        function = Find<Function>(name);
    }

private:
    static CsSharedObject Open(const std::string& path);

    void* m_handle = nullptr;
    CString m_error;
};

} // namespace kavina
