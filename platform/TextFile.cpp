#include "platform/TextFile.h"

#include "platform/TextCodec.h"

#include <cstdio>
#include <fstream>
#include <memory>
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

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(Utf8FromCp1251(line));
        start = end + 1;
    }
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
    // Not zero-filled first: every byte is read over.
    const auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    in.read(buffer.get(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return {TextReadResult::Code::Unreadable, "Невозможно прочитать файл: " + path.string()};
    const std::string_view bytes(buffer.get(), static_cast<std::size_t>(size));
    if (bytes.find('\0') != std::string_view::npos)
        return {TextReadResult::Code::Binary, "Файл не является текстовым: " + path.string()};
    lines = SplitTextLines(bytes);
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
