// The collector memory read and check, and the meter list it fills, through
// both stand-in libraries.

#include "link/LinkTexts.h"
#include "tests/link/CollectorFixture.h"

#include <gtest/gtest.h>

namespace {

using linktest::CollectorTest;
using linktest::kCollectorMeters;
namespace fs = std::filesystem;

// Shown when the information, table or area read answers with an error such as 7 or 9. The answer
// 2 means cancelled and gives the same result code without a message.
constexpr const char* kNoExchange =
    "Нет обмена с устройством.\nПроверьте подключение или режим устройства.";
// The read gives this text for an absent library (result 10) and also for a library without
// CheckCS (result 11). Only the entry points needed later, for converting and listing, are
// reported with kNakoEntry.
constexpr const char* kNakoMissing = "Ошибка при загрузке библиотеки NakoTrans.dll";
constexpr const char* kNakoEntry = "Ошибка при загрузке функции из библиотеки NakoTrans.dll";

TEST_F(CollectorTest, ReadListsEveryMeterOnceInTheImageOrder) {
    ASSERT_EQ(Read(), 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(devices.items, kCollectorMeters);
    EXPECT_EQ(devices.selected, 0);
    EXPECT_TRUE(devices.enabled);
    EXPECT_TRUE(collector.HasImage());
    EXPECT_FALSE(g_Link.Busy);
    // Two passes: the table of contents (a directory and three records per
    // meter), then the area it names.
    const auto flash = folder.CallsOf("GetNKFlashAreaNewStyle");
    ASSERT_EQ(flash.size(), 2u);
    // The collector reports 22 entries here: one directory plus three records for each of seven
    // meters. The table also has an entry 0, so the first read asks for (22 + 1) * 12 = 276 bytes.
    EXPECT_EQ(flash[0],
              "GetNKFlashAreaNewStyle 100 3 " + std::to_string(12 * (1 + 1 + 21)) + " 115200");
    EXPECT_EQ(flash[1], "GetNKFlashAreaNewStyle 100 3 " + std::to_string(collector.Image().size()) +
                            " 115200");
    // The second argument is the index of the last valid entry, not the number of entries. With
    // entry 0 and 22 good ones after it, that is 22.
    EXPECT_EQ(
        folder.CallsOf("CheckCS"),
        std::vector<std::string>{"CheckCS " + std::to_string(collector.Image().size()) + " 22"});
    EXPECT_EQ(folder.CallsOf("GetNKAddInformationNewStyle"),
              std::vector<std::string>{"GetNKAddInformationNewStyle 100 3 115200"});
}

// The scenario adds repeated meters and meters of types 12 and 45. Type 12 is not a listed type
// and is dropped. Type 45 is listed, so its meter 90045 follows the seven usual ones.
TEST_F(CollectorTest, DuplicatesAndUnknownTypesStayOutOfTheList) {
    Scenario("nk_duplicates = on\nnk_unknown = 12 45");
    ASSERT_EQ(Read(), 0);
    auto expected = kCollectorMeters;
    expected.push_back({.text = "90045", .typeCode = 45});
    EXPECT_EQ(devices.items, expected);
}

// Each failure of the read: its result, its message, the image gone or
// kept, whether it hung up and that Busy ends cleared.
TEST_F(CollectorTest, EveryFailureRowInItsOrder) {
    // Result codes are not unique. In the rows that lose the image, 1 to 12 name the step of the
    // read that stopped. In the rows that keep it, 2 to 4 come from the listing that follows a
    // good read, so code 2 can mean a Priyom entry point or a failed conversion. In nk_flash the
    // first number answers the table read and the second the area read.
    const struct Case {
        const char* why;
        const char* scenario;
        const char* unlink; // a library the program folder lacks
        int result;
        const char* message; // "" none
        int hangups;         // by the read itself
        bool keepsImage;
    } cases[] = {
        {"no communication library", "", "Priyom", 1, kPriyomLibraryMissing, 0, false},
        {"an entry point missing", "missing = GetNKFlashAreaNewStyle", "", 2, kPriyomEntryMissing,
         0, false},
        {"information read fails", "nk_info = 7", "", 3, kNoExchange, 1, false},
        {"information read cancelled", "nk_info = 2", "", 3, "", 1, false},
        {"no entries", "nk_entries = 0", "", 4, "В устройстве нет данных", 1, false},
        {"a negative entry count", "nk_entries = -3", "", 4, "В устройстве нет данных", 1, false},
        {"a huge entry count", "nk_entries = 2000000000", "", 5, "Не удалось получить память", 1,
         false},
        {"cancelled in the table read", "nk_flash = 2 0", "", 6, "", 1, false},
        {"table read fails", "nk_flash = 7 0", "", 6, kNoExchange, 1, false},
        {"entry 0 damaged", "nk_bad_crc = 0", "", 7, "Нет корректных записей в оглавлении", 1,
         false},
        {"a zero-filled short read", "nk_count = 0", "", 7, "Нет корректных записей в оглавлении",
         1, false},
        {"an area shorter than its table", "nk_area = 5", "", 7,
         "Нет корректных записей в оглавлении", 1, false},
        {"an area beyond any collector", "nk_area = 4000000000", "", 8,
         "Не удалось получить память", 1, false},
        {"area read fails", "nk_flash = 0 9", "", 9, kNoExchange, 1, false},
        {"area read cancelled", "nk_flash = 0 2", "", 9, "", 1, false},
        {"no collector library", "", "NakoTrans", 10, kNakoMissing, 1, false},
        {"no checksum test", "missing = CheckCS", "", 11, kNakoMissing, 1, false},
        {"table errors", "nk_checkcs = 1", "", 12,
         "Данные получены с ошибками. Повторите считывание", 1, false},
        {"area errors", "nk_checkcs = 2", "", 12,
         "Данные получены с ошибками. Повторите считывание", 1, false},
        {"any other checksum answer is sound", "nk_checkcs = 3", "", 0, "", 1, true},
        {"no conversion", "missing = ConvByteArray", "", 2, kNakoEntry, 1, true},
        {"conversion fails", "nk_conv = 1", "", 2,
         "Ошибка при разборе блока данных. Повторите считывание", 1, true},
        {"no list entry point", "missing = GetListOfServedEquipment", "", 3, kNakoEntry, 1, true},
        {"list fails", "nk_list = 5", "", 4, "Не удалось получить список обслуженных приборов", 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row gets its own program folder, because a row may delete a library or change the
        // scenario. It is declared before the link and the collector, so it is destroyed after
        // them.
        linktest::ProgramFolder own;
        g_Settings.RootDir = own.folder.string();
        fs::current_path(own.folder);
        own.WriteScenario(std::string("nk_end = 2024-03-03 12\nnk_days = 1\n") + c.scenario);
        MeterLink ownLink(frame);
        CollectorLink ownCollector(frame, devices, ownLink);
        environment.notifier.Clear();
        // The library has to go before OpenLink runs, so that the link and the read both meet the
        // folder without it.
        if (*c.unlink)
            fs::remove(own.folder / platform::LibraryFileName(c.unlink));
        // Without Priyom no link can be opened. That row sets Busy by hand instead, so the check
        // below still proves that the read clears the flag on its earliest exit.
        if (std::string(c.unlink) != "Priyom") {
            ownLink.OpenLink();
            ASSERT_EQ(frame.NextLinkMessage(ownLink).first, WM_LINK_CONNECTED);
        } else
            g_Link.Busy = true;
        // Only the difference counts as the read's own hang-up. Disconnect at the end of the row
        // comes after the count, so it cannot blur it.
        const auto hangupsBefore = own.CallsOf("HangupPhone").size();
        EXPECT_EQ(ownCollector.ReadCollectorImage(), c.result);
        EXPECT_EQ(own.CallsOf("HangupPhone").size() - hangupsBefore,
                  static_cast<std::size_t>(c.hangups));
        const std::vector<std::string> shown =
            *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(Texts(), shown);
        EXPECT_EQ(ownCollector.HasImage(), c.keepsImage);
        EXPECT_FALSE(g_Link.Busy);
        // The device list is shared by all rows. The row that ends with result 0 fills it, so the
        // failing row after it also proves that a failed read empties a list left by an earlier
        // one.
        if (c.result != 0) {
            EXPECT_TRUE(devices.items.empty());
        }
        if (std::string(c.unlink) != "Priyom")
            Disconnect(ownLink);
        // Nk.dat goes into the current folder, so the process steps back to the fixture's folder
        // before this row's own folder goes out of scope.
        fs::current_path(folder.folder);
    }
}

// Entry 3 is damaged, so the walk stops at entry 2 although later entries are sound. The second
// read then ends at the byte entry 2 names, and CheckCS gets 2 as its last index.
TEST_F(CollectorTest, ABadEntryEndsTheWalkAndTheAreaComesFromTheLastGoodOne) {
    Scenario("nk_bad_crc = 3");
    ASSERT_EQ(Read(), 0);
    // Directory and two records: the meter list is still whole.
    EXPECT_EQ(folder.CallsOf("CheckCS").at(0),
              "CheckCS " + std::to_string(collector.Image().size()) + " 2");
    EXPECT_LT(collector.Image().size(), 4000u);
    EXPECT_EQ(devices.items, kCollectorMeters);
}

TEST_F(CollectorTest, ACountBeyondTheBlockNeverWidensTheImage) {
    Scenario("nk_count = 100000000");
    ASSERT_EQ(Read(), 0);
    const auto flash = folder.CallsOf("GetNKFlashAreaNewStyle");
    ASSERT_EQ(flash.size(), 2u);
    EXPECT_EQ(flash[1], "GetNKFlashAreaNewStyle 100 3 " + std::to_string(collector.Image().size()) +
                            " 115200");
}

TEST_F(CollectorTest, ANewReadDropsTheOldImageFirst) {
    ASSERT_EQ(Read(), 0);
    // The table read succeeds and the area read fails with 7, which gives result 9. By then the
    // first image and its meter list must both be gone, so that no report can mix old data with a
    // failed read.
    Scenario("nk_flash = 0 7");
    EXPECT_EQ(Read(), 9);
    EXPECT_FALSE(collector.HasImage());
    EXPECT_TRUE(devices.items.empty());
}

TEST_F(CollectorTest, TheMeterListWithoutAnImageStaysEmptyAndSilent) {
    devices.items = kCollectorMeters;
    // The list is emptied before the image is looked for. Old meters therefore disappear even
    // though the call returns 1 and shows nothing.
    EXPECT_EQ(collector.FillDeviceCombo(), 1);
    EXPECT_TRUE(devices.items.empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CollectorTest, AnImageFileThatCannotBeCreatedIsSaid) {
    fs::create_directory(folder.folder / "blocked");
    fs::current_path(folder.folder / "blocked");
    // A directory with the file's name makes creating the file fail. The 2 that Read returns comes
    // from the listing, so the image in memory stays valid.
    fs::create_directory("Nk.dat");
    EXPECT_EQ(Read(), 2);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Ошибка при создании файла. Повторите считывание"});
    EXPECT_TRUE(collector.HasImage());
    EXPECT_TRUE(devices.items.empty());
    // A later listing tries again.
    fs::remove("Nk.dat");
    // The retry works from the image in memory and needs no link, since Read has already hung up.
    EXPECT_EQ(collector.FillDeviceCombo(), 0);
    EXPECT_EQ(devices.items, kCollectorMeters);
}

// The image goes into its file once per read; the listings and reports that
// follow read that file, and the next read writes it anew.
TEST_F(CollectorTest, TheImageIsConvertedOncePerRead) {
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Count("ConvByteArray"), 1u);
    for (const int kind : {REPORT_MONTHLY, REPORT_DAILY})
        for (const char* number : {"60125", "63705"}) {
            BuildFor(number, kind);
            EXPECT_TRUE(g_Tables.Ready) << number;
        }
    EXPECT_EQ(collector.FillDeviceCombo(), 0);
    EXPECT_EQ(devices.items, kCollectorMeters);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Count("ConvByteArray"), 1u);
    // One listing belongs to Read and one to the direct call above. The four reports in between
    // add none, so they work from the converted file alone.
    EXPECT_EQ(Count("GetListOfServedEquipment"), 2u);

    ASSERT_EQ(Read(), 0);
    // The call log runs through the whole test, so the second read raises the conversion count
    // from 1 to 2, and the report after it adds nothing.
    BuildFor("62240", REPORT_MONTHLY);
    EXPECT_EQ(Count("ConvByteArray"), 2u);
}

} // namespace
