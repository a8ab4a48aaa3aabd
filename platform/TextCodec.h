#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Every text in memory is UTF-8; files and the outside libraries speak code
// page 1251. A character that 1251 cannot hold becomes '?'.
std::string Utf8FromCp1251(std::string_view bytes);
std::string Cp1251FromUtf8(std::string_view text);
// The meters' DOS texts, for the plug-ins.
std::string Cp1251FromCp866(std::string_view bytes);

// Widths in characters, not bytes: column layouts count letters.
std::size_t Utf8Length(std::string_view text);
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
// The first `count` characters.
std::string Utf8Left(std::string_view text, std::size_t count);

} // namespace platform
