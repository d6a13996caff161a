#pragma once

#include "kavina/cstring.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <utility>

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

/// The functions that one part of the system takes from a library of the system, bound all at once when the
/// part first needs them. A struct derived from this is their one table, a member for each function:
///
///     struct CsGsfFunctions : CsLibraryFunctions {
///         CsGsfFunctions() : CsLibraryFunctions("libgsf-1.so.114") {}
///         Function<decltype(&::gsf_input_size)> gsf_input_size{*this, "gsf_input_size"};
///     };
///
/// Once constructed it is complete, or `GetError` names the library and why it cannot serve: that it did
/// not open, or the first function that it lacks. A function of an incomplete table must not be called.
class CsLibraryFunctions {
public:
    template <typename Pointer>
    class Function {
    public:
        Function(CsLibraryFunctions& owner, const char* name) : m_pointer(owner.Bind<Pointer>(name)) {}

        template <typename... Arguments>
        decltype(auto) operator()(Arguments&&... arguments) const {
            return m_pointer(std::forward<Arguments>(arguments)...);
        }

    private:
        Pointer m_pointer;
    };

    bool IsComplete() const { return m_error.IsEmpty(); }
    /// "Knihovnu libgsf-1.so.114 nelze načíst: …", or empty when it is complete.
    const CString& GetError() const { return m_error; }
    /// The same as the end of another sentence: "knihovnu libgsf-1.so.114 nelze načíst: chybí v ní funkce
    /// gsf_input_size", without its full stop.
    CString DescribeShortfall() const { return Describe(false); }

protected:
    explicit CsLibraryFunctions(const char* fileName);

private:
    template <typename Pointer>
    Pointer Bind(const char* name) {
        const Pointer pointer = m_library.Find<Pointer>(name);
        if (!pointer)
            NoteMissing(name);
        return pointer;
    }
    void NoteMissing(const char* name);
    /// What it lacks, as a sentence of its own or as the end of another.
    CString Describe(bool sentence) const;

    const char* m_fileName;
    CsSharedObject m_library;
    CString m_missing; ///< The first function that it lacks.
    CString m_error;
};

} // namespace kavina
