#include "platform/Format.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>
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

// Room for any double with up to 6 decimals: 309 integer digits, sign, point.
constexpr std::size_t kFixedBytes = 320;

void AppendFixed(std::string& out, double value, int decimals) {
    static constexpr long long kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals >= 0 && decimals < static_cast<int>(std::size(kScale)) && std::isfinite(value)) {
        const long long scale = kScale[decimals];
        const double scaled = value * static_cast<double>(scale);
        const double below = std::floor(scaled);
        const double fraction = scaled - below;
        // Below 1e9 the product is within 1e-7 of the exact one, so away from
        // a tie the rounding is the one printf makes on the exact value.
        if (std::fabs(scaled) < 1e9 && std::fabs(fraction - 0.5) > 1e-6) {
            long long units = static_cast<long long>(fraction > 0.5 ? below + 1 : below);
            if (std::signbit(value))
                out += '-';
            units = units < 0 ? -units : units;
            char digits[24];
            // Appends by length: the iterator-pair overload takes a slow general path.
            auto end = std::to_chars(digits, digits + sizeof digits, units / scale).ptr;
            out.append(digits, static_cast<std::size_t>(end - digits));
            if (decimals > 0) {
                out += '.';
                end = std::to_chars(digits, digits + sizeof digits, units % scale).ptr;
                out.append(static_cast<std::size_t>(decimals - (end - digits)), '0');
                out.append(digits, static_cast<std::size_t>(end - digits));
            }
            return;
        }
    }
    // Ties and large values: to_chars rounds the exact binary value as printf
    // does. printf alone spells "nan" and "inf" the way the files have them.
    if (std::isfinite(value)) {
        char text[kFixedBytes];
        const auto [end, ec] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        if (ec == std::errc()) {
            out.append(text, static_cast<std::size_t>(end - text));
            return;
        }
    }
    out += Format("%.*f", decimals, value);
}

std::string FixedText(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

} // namespace platform
