/*
 * Formats a number with "%g", then swaps the decimal point for the configured separator.
 */
#include "platform/Locale.h"

#include "platform/Format.h"

namespace platform {

std::string FixedLocale::FormatNumber(double value) const {
    std::string text = Format("%g", value);
    for (char& c : text)
        if (c == '.')
            c = separator_;
    return text;
}

} // namespace platform
