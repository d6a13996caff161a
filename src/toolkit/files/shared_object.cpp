#include "toolkit/files/shared_object.h"

#include "platform/system/native_path.h"
#include "toolkit/files/special_folders.h"
#include "toolkit/text/format.h"

namespace kavina {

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
    const CString folder = GetModuleFolder(&kHere);
    // Never a search of the loader's paths, which could find some other file of that name.
    const std::optional<std::filesystem::path> native = ToNativePath(folder);
    if (folder.IsEmpty() || !native) {
        CsSharedObject missing;
        missing.m_error = FormatText(u8"Nelze zjistit složku knihovny, v níž leží %s.", fileName);
        return missing;
    }
    return Open((*native / fileName).string());
}

} // namespace kavina
