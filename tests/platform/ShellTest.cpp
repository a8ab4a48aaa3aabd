/*
 * Checks the order in which PickerStartFolder falls back: the wanted folder, then the documents
 * folder, then the home. Real folders are made under a name with the process id, so parallel runs
 * don't collide.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(PickerStartFolder, FirstOfWantedDocumentsAndHomeThatExists) {
    const fs::path root = fs::temp_directory_path() / ("svod_shell_" + std::to_string(::getpid()));
    fs::create_directories(root / "wanted");
    fs::create_directories(root / "Documents");
    const std::string wanted = (root / "wanted").string(),
                      documents = (root / "Documents").string(),
                      missing = (root / "missing").string(), home = root.string();
    const struct {
        std::string start;
        std::string documents;
        std::string expected;
    } cases[] = {
        {wanted, documents, wanted},
        {missing, documents, documents},
        {"", documents, documents},
        // A home without Documents: the home itself, never the missing name.
        {missing, missing, home},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the folders are still removed at the end.
    for (const auto& c : cases) {
        platform::FakeShell shell;
        shell.documents = c.documents;
        shell.home = home;
        EXPECT_EQ(platform::PickerStartFolder(shell, c.start), c.expected) << c.start;
    }
    fs::remove_all(root);
}

} // namespace
