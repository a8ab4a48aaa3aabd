#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(TextCodec, EveryCp1251ByteRoundTrips) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string utf8 = platform::Utf8FromCp1251(all);
    EXPECT_EQ(platform::Cp1251FromUtf8(utf8), all);
    EXPECT_EQ(platform::Utf8Length(utf8), 255u);
}

TEST(TextCodec, KnownLettersAndFallbacks) {
    EXPECT_EQ(platform::Utf8FromCp1251("\xDD\xCD\xD0\xC8-6X"), "ЭНРИ-6X");
    EXPECT_EQ(platform::Utf8FromCp1251("\xA8\xB8\xB9"), "Ёё№");
    EXPECT_EQ(platform::Cp1251FromUtf8("Tнар1"), "T\xED\xE0\xF0"
                                                 "1");
    EXPECT_EQ(platform::Cp1251FromUtf8("日"), "?");
    EXPECT_EQ(platform::Cp1251FromUtf8("\xFF\xC3"), "??"); // broken UTF-8
    // DOS letters of the meters, including Ё.
    EXPECT_EQ(platform::Cp1251FromCp866("\x8D\xA5\xE2\xF0"), "\xCD\xE5\xF2\xA8");
}

// The scan takes 32 bytes at a time: a letter at each place around those
// blocks decodes as in a byte-by-byte decode, ASCII-only lines included.
TEST(TextCodec, LettersAnywhereInLongLinesDecode) {
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 100u}) {
        const std::string ascii(length, '7');
        EXPECT_EQ(platform::Utf8FromCp1251(ascii), ascii);
        for (std::size_t at = 0; at < length; ++at) {
            std::string line = ascii;
            line[at] = '\xDD';
            std::string expected = ascii;
            expected.replace(at, 1, "Э");
            EXPECT_EQ(platform::Utf8FromCp1251(line), expected) << length << ' ' << at;
        }
    }
}

TEST(TextCodec, WidthsCountCharacters) {
    EXPECT_EQ(platform::PadRight("Итого", 7), "Итого  ");
    EXPECT_EQ(platform::PadLeft("т", 3), "  т");
    EXPECT_EQ(platform::PadRight("длинный", 3), "длинный");
    EXPECT_EQ(platform::Utf8Left("Среднее:", 3), "Сре");
}

TEST(Format, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr ||
                         std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(platform::Format("%.3f|%.2f|%G", 2.5, -0.005, 1234.5), "2.500|-0.01|1234.5");
    EXPECT_EQ(platform::Format("%s", std::string(1000, 'x').c_str()).size(), 1000u);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!russian)
        GTEST_SKIP() << "no comma locale installed to prove the point";
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("svod-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        platform::SetWriteFailureHook(nullptr);
        fs::remove_all(dir);
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(TextFileTest, WritesCp1251WithCrLfAndReadsEitherLineEnd) {
    const fs::path file = dir / "a.txt";
    ASSERT_TRUE(platform::WriteTextLines(file, {"Итого:", "", "x"}));
    EXPECT_EQ(Bytes(file), "\xC8\xF2\xEE\xE3\xEE:\r\n\r\nx\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(file, lines).ok());
    EXPECT_EQ(lines, (std::vector<std::string>{"Итого:", "", "x"}));
    EXPECT_EQ(platform::SplitTextLines("a\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextFileTest, RefusesMissingBinaryAndOversizedFiles) {
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(platform::ReadTextLines(dir / "none", lines).code,
              platform::TextReadResult::Code::Missing);
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "bin", std::string("ab\0cd", 5)));
    EXPECT_EQ(platform::ReadTextLines(dir / "bin", lines).code,
              platform::TextReadResult::Code::Binary);
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "big", std::string(100, 'x')));
    EXPECT_EQ(platform::ReadTextLines(dir / "big", lines, 99).code,
              platform::TextReadResult::Code::TooLarge);
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFileWhole) {
    const fs::path file = dir / "LastRep.rpt";
    ASSERT_TRUE(platform::WriteTextLines(file, {"old"}));
    platform::SetWriteFailureHook([](const fs::path&) { return true; });
    EXPECT_FALSE(platform::WriteTextLines(file, {"new"}));
    platform::SetWriteFailureHook(nullptr);
    EXPECT_EQ(Bytes(file), "old\r\n");
    EXPECT_FALSE(platform::WriteTextLines(dir / "no-such-folder" / "x.txt", {"new"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
