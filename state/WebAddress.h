#pragma once

#include <string>

// The maker's web address is a setting beside the program's own (value
// "WebAddress"), with this default.
inline constexpr const char* kDefaultWebAddress = "www.kvern.ru";

std::string WebAddress();
// The address as the shell opens it: a scheme is added when it has none.
std::string WebUrl();
