#pragma once

#include <dlfcn.h>

#include <cstdlib>

/// What a library that stands in for functions of the C library needs: the attributes of its own definitions,
/// and the system's function of the same name, which it calls on.

/// Before the definition of a function that this library takes over from the C library.
#define KAVINA_INTERPOSED extern "C" __attribute__((visibility("default")))

namespace kavina::test {

/// The next definition of `name` after this library's own; aborts when there is none.
template <typename Function>
Function* NextDefinition(const char* name) {
    auto* next = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (next == nullptr)
        abort();
    return next;
}

} // namespace kavina::test

/// Within a stand-in for `name`, `next` is the system's own, looked up at the first call.
#define KAVINA_NEXT(name) static auto* const next = kavina::test::NextDefinition<decltype(::name)>(#name)
