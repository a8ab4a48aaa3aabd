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
// replaces the target atomically and durably (the data reaches the disk
// before the rename), so a failed write or a power cut leaves the old file whole.
// A replaced file keeps its permission bits, and a symbolic link keeps naming
// its file, which gets the new bytes.
struct TextReadResult {
    enum class Code { Ok, Missing, Unreadable, TooLarge, Binary };
    Code code = Code::Ok;
    std::string message; // in UTF-8, for a message box
    bool ok() const { return code == Code::Ok; }
};

// Well above the largest LastRep.rpt the program writes (five years of
// hourly ЭНРИ-61М records are about 100 MB).
constexpr std::size_t kMaxTextFileBytes = std::size_t{1} << 30;

TextReadResult ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                             std::size_t maxBytes = kMaxTextFileBytes);
// Cuts the UTF-8 lines of a 1251 text with CR LF or LF ends.
std::vector<std::string> SplitTextLines(std::string_view bytes);

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// Writes bytes as they are (already encoded), atomically.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The 1251 bytes of lines joined with CR LF after each.
std::string EncodeTextLines(std::span<const std::string> lines);

// The file that a write to `path` replaces: a symbolic link is followed, link
// by link, to the file it names (which may not exist yet), so that the link
// stays and its file gets the bytes. Empty for a loop of links.
std::filesystem::path ReplacedFile(std::filesystem::path path);

// The longest file name, in bytes, that the file systems in use take.
constexpr std::size_t kMaxFileNameBytes = 255;
// A name beside `target` for a scratch file of ours, never longer than a file
// name may be: the target's name (cut where needed), `tag`, six random digits.
// Writers remove the stale ones of a file the next time they replace it.
std::filesystem::path ScratchFileBeside(const std::filesystem::path& target, std::string_view tag);

// Where tests inject a failing disk: every atomic write asks this first.
using WriteFailureHook = bool (*)(const std::filesystem::path& target);
void SetWriteFailureHook(WriteFailureHook hook);

} // namespace platform
