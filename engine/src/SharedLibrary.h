// Libraries the program loads when it first needs them instead of linking them: each is a
// share of the resident memory and of the launch that a run which never uses it need not pay.
#pragma once

#include <dlfcn.h>

#include <initializer_list>

namespace engine::shared {

/// The first of `names` that loads, kept loaded for the whole run; null when none does
/// (`dlerror()` says why).
inline void* openFirst(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return lib;
    return nullptr;
}

/// Points `into` at the library's function `name`; false when the library has none.
template <typename F>
bool bind(void* lib, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(lib, name));
    return into != nullptr;
}

}  // namespace engine::shared
