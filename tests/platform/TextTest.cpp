/*
 * Tests the platform layer's text handling: conversion between UTF-8, CP1251 and CP866, padding by
 * characters, locale-free formatting, and reading and replacing text files. In memory, lines are
 * UTF-8 without line ends; on disk they are CP1251 with CR LF. The file tests share a fixture with
 * a temporary folder per test and compare raw bytes and folder listings, because a write must
 * either replace the file whole or leave the old one and no debris. Several of them use POSIX
 * calls such as fork, umask and symbolic links to produce the hard cases.
 */
#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TextCodec, EveryCp1251ByteRoundTrips) {
    std::string all;
    // Zero is left out. The other 255 bytes include 0x98, which has no character assigned in
    // CP1251 and still has to survive the round trip; the length check shows that each byte
    // becomes exactly one character.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string utf8 = platform::Utf8FromCp1251(all);
    EXPECT_EQ(platform::Cp1251FromUtf8(utf8), all);
    EXPECT_EQ(platform::Utf8Length(utf8), 255u);
}

TEST(TextCodec, KnownLettersAndFallbacks) {
    EXPECT_EQ(platform::Utf8FromCp1251("\xDD\xCD\xD0\xC8-6X"), "ЭНРИ-6X");
    EXPECT_EQ(platform::Utf8FromCp1251("\xA8\xB8\xB9"), "Ёё№");
    // The literal is split because a hex escape takes every hex digit that follows: "\xF01" would
    // be read as one escape.
    EXPECT_EQ(platform::Cp1251FromUtf8("Tнар1"), "T\xED\xE0\xF0"
                                                 "1");
    // One valid character that CP1251 lacks gives one question mark, although it is three bytes
    // long. Broken input on the next line gives one for each byte.
    EXPECT_EQ(platform::Cp1251FromUtf8("日"), "?");
    EXPECT_EQ(platform::Cp1251FromUtf8("\xFF\xC3"), "??"); // broken UTF-8
    // DOS letters of the meters, including Ё.
    EXPECT_EQ(platform::Cp1251FromCp866("\x8D\xA5\xE2\xF0"), "\xCD\xE5\xF2\xA8");
}

// The scan takes 32 bytes at a time: a letter at each place around those
// blocks decodes as in a byte-by-byte decode, ASCII-only lines included.
TEST(TextCodec, LettersAnywhereInLongLinesDecode) {
    // The lengths sit on and around the block size: 31, 32 and 33 for one block, 64 for two, and
    // 100 for three blocks and a tail of 4 bytes.
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 100u}) {
        const std::string ascii(length, '7');
        EXPECT_EQ(platform::Utf8FromCp1251(ascii), ascii);
        for (std::size_t at = 0; at < length; ++at) {
            std::string line = ascii;
            line[at] = '\xDD';
            std::string expected = ascii;
            // One CP1251 byte becomes two bytes of UTF-8, so everything after the letter shifts by
            // one.
            expected.replace(at, 1, "Э");
            EXPECT_EQ(platform::Utf8FromCp1251(line), expected) << length << ' ' << at;
        }
    }
}

TEST(TextCodec, RefusesOverlongSurrogateAndOutOfRangeForms) {
    // Each would decode to a real character if only the bit pattern counted.
    const struct {
        const char* utf8;
        const char* cp1251;
    } cases[] = {
        {"\xC0\x8A", "??"},           // overlong line feed
        {"\xC1\xBF", "??"},           // overlong DEL
        {"\xE0\x80\xAF", "???"},      // overlong "/"
        {"\xF0\x80\x80\xAF", "????"}, // overlong "/" in four bytes
        {"\xED\xA0\x80", "???"},      // a surrogate half
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
        {"a\xC2\xA0"
         "b",
         "a\xA0"
         "b"},                 // the shortest forms still pass
        {"\xEF\xBF\xBD", "?"}, // U+FFFD itself is a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Cp1251FromUtf8(c.utf8), c.cp1251) << c.utf8;
}

TEST(TextCodec, WidthsCountCharacters) {
    // Five letters take ten bytes; counted in bytes, no padding would be added for a width of 7. A
    // text longer than the width is returned uncut, as the third line shows.
    EXPECT_EQ(platform::PadRight("Итого", 7), "Итого  ");
    EXPECT_EQ(platform::PadLeft("т", 3), "  т");
    EXPECT_EQ(platform::PadRight("длинный", 3), "длинный");
    EXPECT_EQ(platform::Utf8Left("Среднее:", 3), "Сре");
}

TEST(Format, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // Either locale will do, as both write a decimal comma; the second is tried only when the
    // first is not installed.
    const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr ||
                         std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(platform::Format("%.3f|%.2f|%G", 2.5, -0.005, 1234.5), "2.500|-0.01|1234.5");
    // A long result must come back whole, not cut to the size of some fixed buffer.
    EXPECT_EQ(platform::Format("%s", std::string(1000, 'x').c_str()).size(), 1000u);
    // The locale is process-wide, so it is restored before the skip below can leave the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!russian)
        GTEST_SKIP() << "no comma locale installed to prove the point";
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share a
        // folder.
        dir =
            fs::temp_directory_path() /
            ("svod-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The hook is global; clearing it here keeps a test that ended early from making later
        // writes fail.
        platform::SetWriteFailureHook(nullptr);
        fs::remove_all(dir);
    }
    // Binary mode shows line ends exactly as they are stored.
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(TextFileTest, WritesCp1251WithCrLfAndReadsEitherLineEnd) {
    const fs::path file = dir / "a.txt";
    ASSERT_TRUE(platform::WriteTextLines(file, {"Итого:", "", "x"}));
    // An empty line is a bare CR LF, and the last line is terminated too; reading back must still
    // give three lines, without an empty fourth.
    EXPECT_EQ(Bytes(file), "\xC8\xF2\xEE\xE3\xEE:\r\n\r\nx\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(file, lines).ok());
    EXPECT_EQ(lines, (std::vector<std::string>{"Итого:", "", "x"}));
    EXPECT_EQ(platform::SplitTextLines("a\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextFileTest, RefusesMissingBinaryAndOversizedFiles) {
    // The old content shows that a failed read empties the vector, so a caller cannot take stale
    // lines for the file's.
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(platform::ReadTextLines(dir / "none", lines).code,
              platform::TextReadResult::Code::Missing);
    EXPECT_TRUE(lines.empty());
    // The length is given because the literal holds a zero byte, which would otherwise end the
    // string after "ab". That byte is what marks the file as binary.
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "bin", std::string("ab\0cd", 5)));
    EXPECT_EQ(platform::ReadTextLines(dir / "bin", lines).code,
              platform::TextReadResult::Code::Binary);
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "big", std::string(100, 'x')));
    // The third argument is the size limit in bytes: 100 bytes against 99 is one too many.
    EXPECT_EQ(platform::ReadTextLines(dir / "big", lines, 99).code,
              platform::TextReadResult::Code::TooLarge);
}

TEST_F(TextFileTest, ReadsFilesPastTheOldLimitAcrossItsPieces) {
    // Five years of hourly ЭНРИ-61М records make a LastRep.rpt of about
    // 100 MB; here 65 MiB of lines, some of them across the reader's 1 MiB
    // pieces, in CR LF and LF alike, and a last line without an end.
    std::string bytes;
    std::size_t count = 0;
    while (bytes.size() <= (65u << 20)) {
        // Lengths run from 997 to 1003 and letters from a to z, so neighbouring lines differ and a
        // lost, doubled or joined line shows up at its index.
        const std::string line(997 + count % 7, static_cast<char>('a' + count % 26));
        bytes += line + (count % 2 == 0 ? "\r\n" : "\n");
        ++count;
    }
    bytes += "\xC8\xF2\xEE\xE3\xEE:"; // "Итого:"
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "big.rpt", bytes));
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(dir / "big.rpt", lines).ok());
    // The unterminated last line counts as a line, hence the extra one. The check is fatal because
    // the loop below indexes by count.
    ASSERT_EQ(lines.size(), count + 1);
    // ASSERT stops at the first wrong line; with tens of thousands of them, EXPECT could flood the
    // log.
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(lines[i], std::string(997 + i % 7, static_cast<char>('a' + i % 26))) << i;
    EXPECT_EQ(lines.back(), "Итого:");
}

TEST_F(TextFileTest, JoinsLinesAndLineEndsThatAPieceBoundaryCuts) {
    // The reader's pieces are 1 MiB: the first one ends between CR and LF,
    // the next line is longer than two pieces.
    std::string bytes = "x\r\n" + std::string((1u << 20) - 4, 'a') + "\r\n";
    // 2.5 MiB, so at least one whole piece passes without any line end in it.
    const std::string longLine((5u << 20) / 2, 'b');
    bytes += longLine + "\n\xC8\xF2\xEE\xE3\xEE:\r\n";
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "cut.rpt", bytes));
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(dir / "cut.rpt", lines).ok());
    EXPECT_EQ(lines, (std::vector<std::string>{"x", std::string((1u << 20) - 4, 'a'), longLine,
                                               "Итого:"}));
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFileWhole) {
    const fs::path file = dir / "LastRep.rpt";
    ASSERT_TRUE(platform::WriteTextLines(file, {"old"}));
    // Returning true makes the write fail, so the old file's survival can be checked without a
    // full disk.
    platform::SetWriteFailureHook([](const fs::path&) { return true; });
    EXPECT_FALSE(platform::WriteTextLines(file, {"new"}));
    platform::SetWriteFailureHook(nullptr);
    EXPECT_EQ(Bytes(file), "old\r\n");
    EXPECT_FALSE(platform::WriteTextLines(dir / "no-such-folder" / "x.txt", {"new"}));
    // A single entry means that the failed write left no temporary behind and that the missing
    // folder was not created for it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, ReplacingAFileRemovesItsStaleTemporariesOnly) {
    const fs::path file = dir / "LastRep.rpt";
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // What killed writes leave, and names that are not ours or still in use.
    const std::vector<std::string> stale = {"LastRep.rpt.tmp000042", "LastRep.rpt.tmp918273"};
    const std::vector<std::string> kept = {"LastRep.rpt.tmp12", "LastRep.rpt.tmp12345x",
                                           "Other.rpt.tmp123456", "LastRep.rpt.bak",
                                           "LastRep.rpt.tmp1234567"};
    for (const auto& name : stale)
        std::ofstream(dir / name) << "half";
    for (const auto& name : kept)
        std::ofstream(dir / name) << "mine";
    for (const auto& name : stale)
        fs::last_write_time(dir / name, hourAgo);
    // These are made just as old, so it is their names alone that save them. The fresh file below
    // is the opposite case: its name matches and only its age saves it.
    for (const auto& name : kept)
        fs::last_write_time(dir / name, hourAgo);
    const std::string fresh = "LastRep.rpt.tmp555555"; // another writer's, just now
    std::ofstream(dir / fresh) << "live";

    ASSERT_TRUE(platform::WriteTextLines(file, {"new"}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back(fresh);
    expected.push_back("LastRep.rpt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST_F(TextFileTest, AWriteKilledHalfWayLeavesOnlyWhatTheNextWriteRemoves) {
    const fs::path file = dir / "LastRep.rpt";
    ASSERT_TRUE(platform::WriteTextLines(file, {"old"}));
    // About 80 MB with the line ends, to keep the child writing long enough to be caught.
    const std::vector<std::string> big(400000, std::string(200, 'x'));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the child without running the parent's exit handlers or flushing its copied
        // stream buffers, and keeps it from going on with the tests.
        platform::WriteTextLines(file, big);
        ::_exit(0);
    }
    // Killed as soon as its temporary is there.
    std::vector<fs::path> temporaries;
    // Polls about once a millisecond, up to 2000 times, and takes any name but the target's for
    // the temporary.
    for (int wait = 0; wait < 2000 && temporaries.empty(); ++wait) {
        ::usleep(1000);
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "LastRep.rpt")
                temporaries.push_back(entry.path());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now and can change nothing more. If it renamed its temporary
    // before the signal arrived, there is no half-written file to test, so the test is skipped.
    if (temporaries.empty() || !fs::exists(temporaries[0]))
        GTEST_SKIP() << "the write finished before it could be killed";
    EXPECT_EQ(Bytes(file), "old\r\n");
    // A temporary this young would be left alone as possibly in use, so it is made an hour old
    // before the next write.
    fs::last_write_time(temporaries[0], fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(platform::WriteTextLines(file, {"new"}));
    EXPECT_FALSE(fs::exists(temporaries[0]));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, ReplacingKeepsPermissionsAndFollowsLinksToTheirFile) {
    // Folders a/ and b/; the program writes "a/LastRep.rpt" (or the file
    // itself), which is a chain of links or a plain file. A target starting
    // with "/" is taken below the test folder.
    struct Link {
        const char* name;
        const char* target;
    };
    struct Case {
        const char* why;
        const char* written;
        std::vector<Link> links;
        // Without a value the file does not exist before the write, and the umask decides its
        // mode.
        std::optional<fs::perms> oldMode; // of b/file.rpt, when it exists
        mode_t mask;
        bool ok;
        fs::perms newMode; // of b/file.rpt afterwards
    };
    using P = fs::perms;
    const P owner = P::owner_read | P::owner_write;
    const P group = P::group_read | P::group_write;
    // A new file gets 666 less the umask: 644 under 022 and 600 under 077. An existing one keeps
    // its mode whatever the umask: 660 stays 660 under 022, where a newly created file would lose
    // the group's write bit. The mode of a refused case is left empty and is not compared.
    const std::vector<Case> cases = {
        {"a private file stays private", "b/file.rpt", {}, owner, 022, true, owner},
        {"a group-writable file stays so",
         "b/file.rpt",
         {},
         owner | group,
         022,
         true,
         owner | group},
        {"a new file takes the umask",
         "b/file.rpt",
         {},
         std::nullopt,
         022,
         true,
         owner | P::group_read | P::others_read},
        {"a new file under a strict umask", "b/file.rpt", {}, std::nullopt, 077, true, owner},
        {"a relative link into another folder",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "../b/file.rpt"}},
         owner,
         022,
         true,
         owner},
        {"an absolute link",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "/b/file.rpt"}},
         owner | P::group_read,
         022,
         true,
         owner | P::group_read},
        {"a chain of links",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "next"}, {"a/next", "../b/file.rpt"}},
         owner,
         022,
         true,
         owner},
        {"a dangling link creates the file it names",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "../b/file.rpt"}},
         std::nullopt,
         022,
         true,
         owner | P::group_read | P::others_read},
        {"a loop of links is refused",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "next"}, {"a/next", "LastRep.rpt"}},
         std::nullopt,
         022,
         false,
         {}},
        {"a link to a folder is refused",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "../b"}},
         std::nullopt,
         022,
         false,
         {}},
        {"a link into a missing folder is refused",
         "a/LastRep.rpt",
         {{"a/LastRep.rpt", "../c/file.rpt"}},
         std::nullopt,
         022,
         false,
         {}},
    };
    // Octal text makes a failure read as 644 against 600; the permission bits fit easily into the
    // 8 characters.
    const auto Octal = [](fs::perms perms) {
        char text[8];
        std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(perms));
        return std::string(text);
    };
    const auto names = [](const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case starts from empty folders. Symbolic links are removed as links, without
        // touching what they point to.
        fs::remove_all(dir);
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
        const fs::path file = dir / "b" / "file.rpt";
        if (c.oldMode) {
            std::ofstream(file) << "old\r\n";
            fs::permissions(file, *c.oldMode);
        }
        // Creating a symbolic link does not check its target, which is what makes the dangling
        // link and the loop possible.
        for (const Link& link : c.links)
            fs::create_symlink(link.target[0] == '/' ? dir.string() + link.target : link.target,
                               dir / link.name);
        // Listed after the links and the old file are in place, so a refused write can be shown to
        // have changed nothing.
        const auto before = std::make_pair(names(dir / "a"), names(dir / "b"));

        // The umask belongs to the whole process, so it is changed just around the write and
        // restored before an assertion can leave the test.
        const mode_t saved = ::umask(c.mask);
        const bool ok = platform::WriteTextLines(dir / c.written, {"new"});
        ::umask(saved);

        ASSERT_EQ(ok, c.ok);
        // A write that renamed over the link itself would turn it into a plain file; both the link
        // and the text of its target must be unchanged.
        for (const Link& link : c.links) {
            ASSERT_TRUE(fs::is_symlink(dir / link.name)) << link.name;
            EXPECT_EQ(fs::read_symlink(dir / link.name).string(),
                      link.target[0] == '/' ? dir.string() + link.target : link.target);
        }
        if (!c.ok) {
            EXPECT_EQ(std::make_pair(names(dir / "a"), names(dir / "b")), before);
            continue;
        }
        EXPECT_EQ(Bytes(file), "new\r\n");
        EXPECT_EQ(Octal(fs::status(file).permissions()), Octal(c.newMode));
        // Nothing but the file in its folder: the temporary was renamed there.
        EXPECT_EQ(names(dir / "b"), std::vector<std::string>{"file.rpt"});
        EXPECT_EQ(names(dir / "a"), before.first);
    }
}

TEST(ScratchFile, FitsIntoAFileNameBesideItsTarget) {
    // The scratch name adds 10 bytes, ".tmp" and six more. 245 + 10 is exactly 255, so 245 is the
    // longest name kept whole; 246 loses one byte and 255 loses ten.
    for (const std::size_t length : {1u, 200u, 245u, 246u, 255u}) {
        const fs::path target = fs::path("/some/folder") / std::string(length, 'n');
        const fs::path scratch = platform::ScratchFileBeside(target, ".tmp");
        EXPECT_EQ(scratch.parent_path(), target.parent_path());
        EXPECT_LE(scratch.filename().string().size(), platform::kMaxFileNameBytes) << length;
        EXPECT_EQ(scratch.filename().string().size(), std::min<std::size_t>(length + 10, 255));
    }
    // A cut never splits a letter.
    std::string letters;
    // Two bytes a letter make 254. Room for the 10 added bytes leaves 245, which would fall inside
    // a letter, so the cut goes back to 244 bytes, or 122 letters, and the whole name comes to 254
    // bytes.
    for (int i = 0; i < 127; ++i)
        letters += "ж";
    const std::string name = platform::ScratchFileBeside(letters, ".tmp").filename().string();
    EXPECT_EQ(name.size(), 254u);
    EXPECT_EQ(platform::Utf8Length(name.substr(0, 244)), 122u);
}
