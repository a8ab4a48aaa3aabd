#include "platform/Format.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <vector>

#if defined(_WIN32)
#include <locale.h>
#else
#include <locale.h>
#endif

namespace platform {
namespace {

#if defined(_WIN32)
_locale_t CLocale() {
    static _locale_t c = _create_locale(LC_ALL, "C");
    return c;
}
#else
locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
#endif

int FormatInto(char* buffer, std::size_t size, const char* format, va_list args) {
#if defined(_WIN32)
    return _vsnprintf_l(buffer, size, format, CLocale(), args);
#else
    const locale_t previous = uselocale(CLocale());
    const int n = std::vsnprintf(buffer, size, format, args);
    uselocale(previous);
    return n;
#endif
}

} // namespace

std::string Format(const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = FormatInto(small, sizeof small, format, args);
    va_end(args);
    std::string result;
    if (n < 0) {
        va_end(copy);
        return result;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        result.assign(small, static_cast<std::size_t>(n));
    } else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        FormatInto(big.data(), big.size(), format, copy);
        result.assign(big.data(), static_cast<std::size_t>(n));
    }
    va_end(copy);
    return result;
}

} // namespace platform
