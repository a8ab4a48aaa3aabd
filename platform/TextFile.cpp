#include "platform/TextFile.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

WriteFailureHook g_writeFailure = nullptr;

constexpr std::size_t kScratchDigits = 6;
constexpr std::string_view kTemporaryTag = ".tmp";
// A temporary this old is no longer being written: its writer was killed.
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The target's name cut at a character boundary so that the tag and the
// digits still fit into one file name.
std::string ScratchPrefix(const std::filesystem::path& target, std::string_view tag) {
    std::string name = target.filename().string();
    const std::size_t room = kMaxFileNameBytes - tag.size() - kScratchDigits;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name += tag;
}

bool IsScratchOf(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kScratchDigits || !name.starts_with(prefix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Temporaries of `target` that a killed write left behind; a live write of
// another instance keeps its file fresh and is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = ScratchPrefix(target, kTemporaryTag);
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleAfter;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code ignored;
        if (IsScratchOf(it->path().filename().string(), prefix) && it->is_regular_file(ignored) &&
            it->last_write_time(ignored) < staleBefore)
            std::filesystem::remove(it->path(), ignored);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// As many links as the system itself follows before it gives up on a loop.
constexpr int kMaxLinkHops = 40;

// The permission bits of the file being replaced; none for a new file.
std::optional<mode_t> PermissionsOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 0777;
}

// The data on the disk before the rename makes it the file, so that a power
// cut leaves the old file or the new one, never an empty one. The replacement
// takes the old file's permissions; before they are set it is readable by its
// owner only, so that the bytes of a private file are never open to others.
bool WriteDurably(const std::filesystem::path& file, std::string_view bytes,
                  std::optional<mode_t> permissions) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions ? 0600 : 0666);
    if (fd < 0)
        return false;
    const bool written = (!permissions || ::fchmod(fd, *permissions) == 0) && WriteAll(fd, bytes) &&
                         ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// The rename itself on the disk: the folder's entry.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::filesystem::path ReplacedFile(std::filesystem::path path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            return {};
        path = target.is_absolute() ? target : FolderOf(path) / target;
    }
    return {};
}

void SetWriteFailureHook(WriteFailureHook hook) {
    g_writeFailure = hook;
}

namespace {

// Cuts the complete lines of `bytes` into `lines`; returns where the
// unfinished last line starts.
std::size_t AppendCompleteLines(std::string_view bytes, std::vector<std::string>& lines) {
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(Utf8FromCp1251(line));
    }
    return start;
}

void AppendLastLine(std::string_view rest, std::vector<std::string>& lines) {
    if (!rest.empty())
        AppendCompleteLines(std::string(rest) + '\n', lines);
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    AppendLastLine(bytes.substr(AppendCompleteLines(bytes, lines)), lines);
    return lines;
}

TextReadResult ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                             std::size_t maxBytes) {
    lines.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {TextReadResult::Code::Missing, "Файл не найден: " + path.string()};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return {TextReadResult::Code::Unreadable, "Невозможно прочитать файл: " + path.string()};
    if (size > maxBytes)
        return {TextReadResult::Code::TooLarge, "Файл слишком велик: " + path.string()};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {TextReadResult::Code::Unreadable, "Невозможно открыть файл: " + path.string()};
    // Read in pieces and cut as we go, so that the file's bytes and its lines
    // are never held whole at the same time. The piece is not cleared first:
    // only what was read of it is looked at.
    constexpr std::size_t kPiece = 1u << 20;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    std::string carry; // a line that spans pieces, so far
    std::size_t total = 0;
    while (true) {
        in.read(piece.get(), static_cast<std::streamsize>(kPiece));
        const auto got = static_cast<std::size_t>(in.gcount());
        total += got;
        if (total > maxBytes) { // grew while being read
            lines.clear();
            return {TextReadResult::Code::TooLarge, "Файл слишком велик: " + path.string()};
        }
        std::string_view bytes(piece.get(), got);
        if (bytes.find('\0') != std::string_view::npos) {
            lines.clear();
            return {TextReadResult::Code::Binary, "Файл не является текстовым: " + path.string()};
        }
        if (!carry.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
            carry.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            if (end != std::string_view::npos) {
                AppendCompleteLines(carry, lines);
                carry.clear();
            }
        }
        carry.append(bytes.substr(AppendCompleteLines(bytes, lines)));
        if (got < kPiece)
            break;
    }
    if (in.bad()) {
        lines.clear();
        return {TextReadResult::Code::Unreadable, "Невозможно прочитать файл: " + path.string()};
    }
    AppendLastLine(carry, lines);
    return {};
}

std::string EncodeTextLines(std::span<const std::string> lines) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size); // 1251 takes no more bytes than UTF-8
    for (const auto& line : lines) {
        bytes += Cp1251FromUtf8(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::filesystem::path ScratchFileBeside(const std::filesystem::path& target, std::string_view tag) {
    static std::mt19937 random{std::random_device{}()};
    char digits[kScratchDigits + 1];
    std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(random() % 1000000));
    return FolderOf(target) / (ScratchPrefix(target, tag) + digits);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (g_writeFailure && g_writeFailure(path))
        return false;
    // The temporary goes beside the file itself, so that the rename stays
    // within one folder and atomic.
    const std::filesystem::path file = ReplacedFile(path);
    if (file.empty())
        return false;
    RemoveStaleTemporaries(file);
    const std::filesystem::path temporary = ScratchFileBeside(file, kTemporaryTag);
    std::error_code ec;
    if (!WriteDurably(temporary, bytes, PermissionsOf(file))) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(FolderOf(file));
    return true;
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeTextLines(lines));
}

} // namespace platform
