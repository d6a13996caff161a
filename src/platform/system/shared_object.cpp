#include "platform/system/shared_object.h"

#include <link.h>

namespace kavina {

std::optional<std::filesystem::path> FileHolding(const void* address) {
    Dl_info info{};
    link_map* object = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the loader's own interface
    if (dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || !object)
        return std::nullopt;
    // The loader gives the program itself no name.
    return *object->l_name == '\0' ? "/proc/self/exe" : object->l_name;
}

CsSharedObject CsSharedObject::Open(const std::string& path) {
    CsSharedObject object;
    // Its own references are bound at once, so that a missing one fails here rather than at some call.
    object.m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!object.m_handle)
        object.m_error = CString::FromUtf8(dlerror());
    return object;
}

CsSharedObject CsSharedObject::OpenLibrary(const char* fileName) {
    return Open(fileName);
}

CsSharedObject CsSharedObject::OpenModule(const char* fileName) {
    static const char kHere = 0;
    std::error_code error;
    const std::optional<std::filesystem::path> file = FileHolding(&kHere);
    const std::filesystem::path folder =
        file ? std::filesystem::canonical(*file, error).parent_path() : std::filesystem::path();
    // Never a search of the loader's paths, which could find some other file of that name.
    if (folder.empty() || error) {
        CsSharedObject missing;
        missing.m_error = CString(u8"Nelze zjistit složku knihovny, v níž leží ") + fileName + ".";
        return missing;
    }
    return Open((folder / fileName).string());
}

CsLibraryFunctions::CsLibraryFunctions(const char* fileName)
    : m_fileName(fileName), m_library(CsSharedObject::OpenLibrary(fileName)) {
    if (!m_library.IsOpen())
        m_error = Describe(true);
}

void CsLibraryFunctions::NoteMissing(const char* name) {
    if (!m_error.IsEmpty())
        return;
    m_missing = name;
    m_error = Describe(true);
}

CString CsLibraryFunctions::Describe(bool sentence) const {
    if (m_library.IsOpen() && m_missing.IsEmpty())
        return {};
    const CString opening =
        CString(sentence ? u8"Knihovnu " : u8"knihovnu ") + m_fileName + u8" nelze načíst: ";
    if (m_missing.IsEmpty())
        return opening + m_library.GetError();
    return opening + u8"chybí v ní funkce " + m_missing + (sentence ? "." : "");
}

} // namespace kavina
