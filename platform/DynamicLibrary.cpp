/*
 * Wraps the system's loader behind one handle that is null while nothing is loaded; loading,
 * lookup and release all depend on it.
 */
#include "platform/DynamicLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform {

DynamicLibrary::~DynamicLibrary() {
    Free();
}

bool DynamicLibrary::Load(const std::filesystem::path& path) {
    // The earlier library goes first, so a failed load leaves nothing loaded and pointers obtained
    // from it must no longer be used.
    Free();
#if defined(_WIN32)
    handle_ = reinterpret_cast<void*>(LoadLibraryW(path.wstring().c_str()));
#else
    // RTLD_NOW makes unresolved functions fail the load here instead of at their first call.
    handle_ = dlopen(path.string().c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    return handle_ != nullptr;
}

void DynamicLibrary::Free() {
    if (!handle_)
        return;
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    // Clearing the handle makes a repeated Free, including the destructor's, do nothing.
    handle_ = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (!handle_)
        return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

std::string LibraryFileName(const std::string& base) {
#if defined(_WIN32)
    return base + ".dll";
#elif defined(__APPLE__)
    return "lib" + base + ".dylib";
#else
    return "lib" + base + ".so";
#endif
}

} // namespace platform
