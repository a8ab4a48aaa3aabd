#include "platform/TextFile.h"

#include "platform/TextCodec.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace platform {
namespace {

WriteFailureHook g_writeFailure = nullptr;

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::mt19937 random{std::random_device{}()};
    return target.parent_path() /
           (target.filename().string() + ".tmp" + std::to_string(random() % 1000000));
}

} // namespace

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
    // are never held whole at the same time.
    constexpr std::size_t kPiece = 1u << 20;
    std::string buffer;
    std::size_t total = 0;
    while (true) {
        const std::size_t kept = buffer.size();
        buffer.resize(kept + kPiece);
        in.read(buffer.data() + kept, static_cast<std::streamsize>(kPiece));
        const auto got = static_cast<std::size_t>(in.gcount());
        buffer.resize(kept + got);
        total += got;
        if (total > maxBytes) { // grew while being read
            lines.clear();
            return {TextReadResult::Code::TooLarge, "Файл слишком велик: " + path.string()};
        }
        if (std::string_view(buffer).substr(kept).find('\0') != std::string_view::npos) {
            lines.clear();
            return {TextReadResult::Code::Binary, "Файл не является текстовым: " + path.string()};
        }
        // A long line spans pieces: look for its end in the new bytes only.
        if (buffer.find('\n', kept) != std::string::npos)
            buffer.erase(0, AppendCompleteLines(buffer, lines));
        if (got < kPiece)
            break;
    }
    if (in.bad()) {
        lines.clear();
        return {TextReadResult::Code::Unreadable, "Невозможно прочитать файл: " + path.string()};
    }
    AppendLastLine(buffer, lines);
    return {};
}

std::string EncodeTextLines(const std::vector<std::string>& lines) {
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (g_writeFailure && g_writeFailure(path))
        return false;
    const std::filesystem::path temporary = TemporaryBeside(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeTextLines(lines));
}

} // namespace platform
