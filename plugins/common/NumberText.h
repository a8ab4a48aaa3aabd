#pragma once

#include <cstdint>
#include <string>

namespace plugin {

// A double rounded to nearest single precision, as the C library reads a
// float: an infinity only beyond the largest float plus half a unit in its
// last place.
float ToSingle(double value);

// printf-style number text that never depends on the caller's locale.

// "%u", "%d"
void AppendUnsigned(std::string& out, std::uint64_t value);
void AppendSigned(std::string& out, std::int64_t value);
// The same as a new text.
std::string UnsignedText(std::uint64_t value);
std::string FixedText(double value, int decimals);
// "%0<width>d": the sign counts in the width.
void AppendZeroPadded(std::string& out, std::int64_t value, int width);
// "%.<decimals>f"
void AppendFixed(std::string& out, double value, int decimals);
// "%.<precision>G"
void AppendGeneral(std::string& out, double value, int precision);
// "%02X"
void AppendHexByte(std::string& out, unsigned value);
// The low `digits` bits, most significant first.
void AppendBinary(std::string& out, std::uint32_t value, int digits);

} // namespace plugin
