/*
 * Turns UTF-8 folder and file names into paths and tells beforehand whether an output file can be
 * made. The name test looks at the bare text, while the creation test asks the disk by making and
 * removing a scratch file beside the real target.
 */
#include "export/OutputFile.h"

#include "platform/TextFile.h"

#include <fstream>
#include <string>
#include <system_error>

std::filesystem::path PathFromUtf8(std::string_view text) {
    // A char8_t string marks the bytes as UTF-8; plain chars would be read in the platform's own
    // narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::filesystem::path FileInFolder(std::string_view folder, std::string_view name) {
    // Joined as text because on Windows operator/ would turn "D:" and "a.txt" into the
    // drive-relative "D:a.txt".
    std::string joined(folder);
    joined += static_cast<char>(std::filesystem::path::preferred_separator);
    joined += name;
    return PathFromUtf8(joined);
}

bool CanCreateFile(const std::filesystem::path& path) {
    // A link is written through to its file, so the test is made beside that.
    const std::filesystem::path file = platform::ReplacedFile(path);
    if (file.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec) || std::filesystem::is_directory(file, ec))
        return false;
    // A name the file system cannot take is refused the same way every time.
    if (file.filename().string().size() > platform::kMaxFileNameBytes)
        return false;
    // Opening the target itself with trunc would empty an existing file, so a separate one is
    // tried.
    const std::filesystem::path probe = platform::ScratchFileBeside(file, ".probe");
    bool created = false;
    {
        // The inner block closes the stream before the remove, since Windows does not delete a
        // file held open this way.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        created = static_cast<bool>(out);
    }
    if (created)
        std::filesystem::remove(probe, ec);
    return created;
}

bool IsSafeFileBaseName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        // As a signed char, the bytes of a Cyrillic name would be negative and be refused as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}
