#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: the fuzzer records the input.
[[noreturn]] void Fail(const char* what);

inline void Expect(bool holds, const char* what) {
    if (!holds)
        Fail(what);
}

} // namespace fuzz
