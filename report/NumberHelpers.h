#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The user's decimal separator, "," or ".". Take it once per build, drawing
// or export and pass it to ParseNumber.
char GetDecimalSeparator();

// Puts the separator in place of the text's first "." (else its first ",")
// and converts; on success stores the value, otherwise leaves `value` as it
// was. Blanks around the number and a sign are accepted; "nan", "inf" and
// hexadecimal texts are no numbers.
void ParseNumber(std::string& text, double* value, char separator);
// The same on the text as it stands, whatever the separator: the first "."
// (else the first ",") is the decimal point. False (value untouched) when
// the text is no number.
bool ReadNumber(std::string_view text, double& value);

bool WordArrayContains(const std::vector<std::uint16_t>& codes, int code);

namespace report {

// "%d" as sscanf reads it from `pos`: any white space, one optional sign, then
// at least one digit. On success stores the value, moves `pos` past the
// digits and is true; otherwise leaves both as they were. A number beyond
// int's range is not read.
bool ScanInt(std::string_view text, std::size_t& pos, int& value);
// The same from the start of `text`.
bool ParseInt(std::string_view text, int& value);

} // namespace report
