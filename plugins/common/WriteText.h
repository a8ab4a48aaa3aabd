#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plugin {

// Conversions of the user's value text before a write.

// Exactly 8 characters that read completely as one base-2 number (leading
// blanks and a sign allowed): its low 8 bits.
std::optional<std::uint32_t> BinaryByteValue(std::string_view text);

// The number at the start of the text times 10^shift, truncated towards zero.
// Scaled in decimal, so "0.57" gives 57 hundredths; a negative number, which
// the register cannot hold, and one beyond 32 bits give nothing.
std::optional<std::uint32_t> ScaledValue(std::string_view text, int shift);

// A date-and-time text (ParseDateTimeText, which may cut the text) as seconds
// since 1970: PLUGIN_ERR_VALUE_TEXT when it does not read, PLUGIN_ERR_YEAR
// when the count cannot hold it.
std::int32_t DateTimeSeconds(std::string& text, std::uint32_t& seconds);
// The same, the text replaced by the seconds' "%u" on success.
std::int32_t ConvertDateTimeText(std::string& text);

} // namespace plugin
