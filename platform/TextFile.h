#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Line files in code page 1251. Reading accepts CR LF or LF line ends and
// returns UTF-8 lines without them; writing puts CR LF after every line and
// replaces the target atomically, so a failed write leaves the old file whole.
struct TextReadResult {
    enum class Code { Ok, Missing, Unreadable, TooLarge, Binary };
    Code code = Code::Ok;
    std::string message; // in UTF-8, for a message box
    bool ok() const { return code == Code::Ok; }
};

constexpr std::size_t kMaxTextFileBytes = 64u << 20;

TextReadResult ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                             std::size_t maxBytes = kMaxTextFileBytes);
// Cuts the UTF-8 lines of a 1251 text with CR LF or LF ends.
std::vector<std::string> SplitTextLines(std::string_view bytes);

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// Writes bytes as they are (already encoded), atomically.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The 1251 bytes of lines joined with CR LF after each.
std::string EncodeTextLines(std::span<const std::string> lines);

// Where tests inject a failing disk: every atomic write asks this first.
using WriteFailureHook = bool (*)(const std::filesystem::path& target);
void SetWriteFailureHook(WriteFailureHook hook);

} // namespace platform
