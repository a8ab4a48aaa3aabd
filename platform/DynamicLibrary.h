#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A shared library loaded by file name; entry points are looked up by name
// at each use, as the outside libraries expect.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool Load(const std::filesystem::path& path);
    void Free();
    bool IsLoaded() const { return handle_ != nullptr; }
    void* Symbol(const char* name) const;

    template <typename Function> Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    void* handle_ = nullptr;
};

// The platform's file name of a library: "Priyom" gives "libPriyom.so" here,
// "Priyom.dll" on Windows.
std::string LibraryFileName(const std::string& base);

} // namespace platform
