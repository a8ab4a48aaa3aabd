#pragma once

#include <string>

namespace platform {

// printf-style formatting that always uses "." as the decimal point,
// whatever locale the process runs in (Qt sets the user's). Widths count
// bytes, so pad texts with PadRight/PadLeft instead of "%-10s".
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Appends what Format("%.<decimals>f", value) gives, without the cost of
// printf: for the builders' many number cells.
void AppendFixed(std::string& out, double value, int decimals);
// The same as a text of its own.
std::string FixedText(double value, int decimals);

} // namespace platform
