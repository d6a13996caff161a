#include "api/window_module.h"

#include "kavina/error.h"
#include "platform/system/shared_object.h"
#include "toolkit/text/format.h"

// A program that links the window layers in has no module to load: a test of them, for one.
#pragma weak KavinaWindowModule

namespace kavina {
namespace {

IWindowModule* g_windowModule = nullptr;

IWindowModule& LoadWindowModule() {
    if (&KavinaWindowModule != nullptr)
        return *KavinaWindowModule();
    const CsSharedObject module = CsSharedObject::OpenModule(kWindowModuleFile);
    const auto entry = module.Find<IWindowModule* (*)()>(kWindowModuleEntry);
    if (!entry)
        throw CsException(FormatText(u8"Okna knihovny nelze načíst: %s", module.GetError()));
    return *entry();
}

} // namespace

IWindowModule& GetWindowModule() {
    if (!g_windowModule)
        g_windowModule = &LoadWindowModule();
    return *g_windowModule;
}

IWindowModule* GetLoadedWindowModule() {
    return g_windowModule;
}

} // namespace kavina
