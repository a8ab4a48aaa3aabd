#pragma once

#include "export/AccessFiles.h"
#include "export/TextTable.h"
#include "platform/Environment.h"
#include "platform/TextCodec.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace exporttest {

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::mt19937 random{std::random_device{}()};
        path_ = std::filesystem::temp_directory_path() /
                ("svod_export_" + std::to_string(random()) + "_" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The file's lines in UTF-8, each line end checked to be CR LF.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF in " << file;
        if (end == std::string::npos)
            break;
        lines.push_back(platform::Utf8FromCp1251(bytes.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

inline Table MakeTable(std::vector<std::string> lines) {
    return std::make_unique<std::vector<std::string>>(std::move(lines));
}

// The fields of a text-table line, the ";" and the blanks around them cut off.
inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(';', start);
        if (end == std::string::npos)
            end = line.size();
        std::string field = line.substr(start, end - start);
        while (!field.empty() && field.back() == ' ')
            field.pop_back();
        field.erase(0, field.find_first_not_of(' ') == std::string::npos
                           ? field.size()
                           : field.find_first_not_of(' '));
        fields.push_back(field);
        start = end + 1;
    }
    return fields;
}

// The text table of AllLines and the Access files of the built report, as
// written into `folder` (the program folder for the Access files) now, by name.
inline std::map<std::string, std::string>
WriteTableAndAccessFiles(const std::filesystem::path& folder) {
    const char* const names[] = {"Table.txt", "Arhiv.txt", "GlArh.txt",
                                 "Globs.txt", "Globe.txt", "Uzel.txt"};
    for (const char* name : names)
        std::filesystem::remove(folder / name);
    WriteTextTable(folder / names[0], *g_Tables.AllLines);
    WriteAccessFiles();
    std::map<std::string, std::string> files;
    for (const char* name : names)
        if (std::filesystem::exists(folder / name))
            files[name] = ReadBytes(folder / name);
    return files;
}

// Clean report state and in-memory platform for every test.
class ExportTest : public ::testing::Test {
protected:
    ExportTest() { ResetReportState(); }
    ~ExportTest() override { ResetReportState(); }

    platform::TestEnvironment env;
};

} // namespace exporttest
