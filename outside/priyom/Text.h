#pragma once

#include <string>
#include <string_view>

namespace priyom {

// The library speaks code page 1251; its own sources are UTF-8.
std::string ToCp1251(std::string_view utf8);

// Numbers without the process locale (the program sets the user's).
std::string Fixed(double value, int decimals);
std::string Integer(long long value);

} // namespace priyom
