/*
 * Runs the link's identification of a meter against a simulated library and checks what it leaves
 * in g_Meter and which requests the library logged. A ProgramFolder supplies the scenario and the
 * call log, g_Settings.RootDir points the link at that folder, then Connect, ReadDeviceUnits and
 * Disconnect follow in that order. Some tests go on to save the result as a report file and load
 * it again, to see that both readers settle on one model. Settings, meter, tables and link state
 * are globals: the fixture resets them around a test, but not between the cases of a loop.
 */
#include "tests/link/LinkFixture.h"

#include "link/MeterLink.h"
#include "report/Dispatcher.h"
#include "report/Models.h"
#include "report/ReportFile.h"

namespace {

using linktest::LinkTest;
using linktest::ProgramFolder;

class IdentifyTest : public LinkTest {};

// The model code of each identification request, in order.
std::vector<std::string> RequestedModels(const ProgramFolder& line) {
    std::vector<std::string> models;
    for (const std::string& call : line.CallsOf("GetPhoneUnitsNewStyle ")) {
        // "GetPhoneUnitsNewStyle 9 2 9600" has its first blank at 21, so from is 22 and the blank
        // at 23 ends the code "9". Without a second blank the length runs past the end and substr
        // takes the rest of the line.
        const auto from = call.find(' ') + 1;
        models.push_back(call.substr(from, call.find(' ', from) - from));
    }
    return models;
}

TEST_F(IdentifyTest, VersionDrivesModelArchiveKindAndRequests) {
    const struct {
        const char* ident;
        int model, kind;
        std::vector<std::string> requests;
    } cases[] = {
        {"ЭНРИ-61М 76.30.3.0", 49, 1, {"9", "49"}},
        {"A76.30.3.0", 49, 1, {"9", "49"}},
        {"ЭНРИ-60 62.10.2.0", 9, 0, {"9"}},
        {"ЭНРИ-60 62.20.1.0", 9, 2, {"9"}},
        {"Прибор 76.10.5.0", 23, 1, {"9"}},
        {"ЭНРИ-61 76.30.1.0", 33, 1, {"9", "33"}},
        {"ЭНРИ-61М плюс 76.30.4.0", 64, 1, {"9", "64"}},
        {"ЭНРИ-62 76.90.1.0", 63, 1, {"9", "63"}},
        {"ЭНРИ-63 65.0.0.0", 44, 1, {"9", "44"}},
        {"ЭНРИ-63М 65.0.2.0", 50, 1, {"9", "50"}},
        {"без версии", 9, -1, {"9"}},
        // Each family is asked once more at most: four requests in all.
        {"76.30.3.0 | 76.90.1.0 | 65.0.1.0 | 76.30.4.0", 64, 1, {"9", "49", "63", "50"}},
    };
    for (const auto& c : cases) {
        // A folder per case starts with an empty log, so the requests counted are this case's own.
        // It is declared before the link and so outlives it.
        ProgramFolder line;
        line.WriteScenario(std::string("ident = ") + c.ident);
        g_Settings.RootDir = line.folder.string();
        // A leftover of an earlier meter. The requests must still start with 9, and an answer
        // without a version must end at 9, not at this 50.
        g_Meter.ModelCode = 50;
        MeterLink link(frame);
        Connect(link);
        ASSERT_EQ(link.ReadDeviceUnits(), 0) << c.ident;
        EXPECT_EQ(g_Meter.ModelCode, c.model) << c.ident;
        EXPECT_EQ(g_Meter.ArchiveKind, c.kind) << c.ident;
        EXPECT_EQ(RequestedModels(line), c.requests) << c.ident;
        Disconnect(link);
    }
    // The notifier is not cleared between cases, so one check covers them all, the text without a
    // version included.
    EXPECT_TRUE(Texts().empty());
}

// A report read from a meter is built for the same model when its file is
// loaded again: the file reader reads the version as the link does, also
// after a word that ends in a point.
TEST_F(IdentifyTest, ReportFileKeepsTheModelTheLinkRead) {
    const struct {
        int model;
        const char* version;
    } cases[] = {
        {MODEL_60, "62.10.2.0"},  {MODEL_OTHER_76, "76.10.5.0"}, {MODEL_61, "76.30.1.0"},
        {MODEL_61M, "76.30.3.0"}, {MODEL_61M_PLUS, "76.30.4.0"}, {MODEL_62, "76.90.1.0"},
        {MODEL_63, "65.0.0.0"},   {MODEL_63M, "65.0.2.1"},
    };
    for (const auto& c : cases) {
        const std::string name = FindModel(c.model)->name;
        for (const std::string& ident : {name + " " + c.version, name + " вер. " + c.version,
                                         "вер. " + std::string(c.version)}) {
            ProgramFolder line;
            line.WriteScenario("ident = " + ident);
            g_Settings.RootDir = line.folder.string();
            MeterLink link(frame);
            Connect(link);
            ASSERT_EQ(link.ReadDeviceUnits(), 0) << ident;
            // The identity outlives the link: hanging up leaves g_Meter filled for the writer
            // below.
            Disconnect(link);
            EXPECT_EQ(g_Meter.ModelCode, c.model) << ident;
            RecreateTable(g_Tables.ArchiveLines) = {"", "x", "y", "z"};
            const auto file = line.folder / "read.rpt";
            ASSERT_EQ(WriteReportFile(&file), 0);
            // Overwritten so that a code such as MODEL_61 found after loading comes from the file
            // and not from the reading before it.
            g_Meter.ModelCode = MODEL_60;
            ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT) << ident;
            EXPECT_EQ(g_Meter.IdentText, ident);
            EXPECT_EQ(g_Meter.ModelCode, c.model) << ident;
        }
    }
}

// A version of a single number is that number with zeros: "65." is asked
// about again as 65.0.0 and stays an ЭНРИ-63, whose saved report loads for
// the same model; a later point with two numbers has the last word.
TEST_F(IdentifyTest, SingleNumberVersionIsReadWithZeros) {
    const struct {
        const char* ident;
        int model, kind;
        std::vector<std::string> requests;
    } cases[] = {
        {"ЭНРИ-63 v 65.", 44, -1, {"9", "44"}},
        {"65.", 44, -1, {"9", "44"}},
        {"65..0.1", 9, 1, {"9", "44"}},
        {"ЭНРИ 76.", 9, -1, {"9"}},
        {"вер. 65.", 9, -1, {"9"}},
    };
    // "65..0.1" is first read as 65.0.0, which gives 44 and a second request; the final reading
    // then finds 0.1, which belongs to no known family, and falls back to 9 with kind 1. For "65."
    // the final reading finds no version, so 44 stays while the kind is -1.
    for (const auto& c : cases) {
        ProgramFolder line;
        line.WriteScenario(std::string("ident = ") + c.ident);
        g_Settings.RootDir = line.folder.string();
        MeterLink link(frame);
        Connect(link);
        ASSERT_EQ(link.ReadDeviceUnits(), 0) << c.ident;
        Disconnect(link);
        EXPECT_EQ(g_Meter.ModelCode, c.model) << c.ident;
        EXPECT_EQ(g_Meter.ArchiveKind, c.kind) << c.ident;
        EXPECT_EQ(RequestedModels(line), c.requests) << c.ident;
        RecreateTable(g_Tables.ArchiveLines) = {"", "x", "y", "z"};
        const auto file = line.folder / "read.rpt";
        ASSERT_EQ(WriteReportFile(&file), 0);
        // No row expects this model, so a load that left the code alone would fail here.
        g_Meter.ModelCode = MODEL_63M;
        ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT) << c.ident;
        EXPECT_EQ(g_Meter.ModelCode, c.model) << c.ident;
    }
}

// The whole road of an ЭНРИ-63 that names its version "65.": read as an
// ЭНРИ-63, built by its builder, and the same report again from LastRep.rpt.
TEST_F(IdentifyTest, SingleNumberVersionReadsBuildsAndReloads) {
    folder.WriteScenario("meter = 7\nident = ЭНРИ-63 v 65.");
    MeterLink link(frame);
    // Connect is not used here: it takes the connected message off the queue without handling it,
    // and handling it is what starts the reading and building under test.
    link.OpenLink();
    const auto [message, wParam] = frame.NextLinkMessage(link);
    ASSERT_EQ(message, WM_LINK_CONNECTED);
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(g_Meter.ModelCode, MODEL_63);
    EXPECT_EQ(folder.CallsOf("GetPhoneFullArcNewStyle").size(), 1u);
    ASSERT_TRUE(g_Tables.Ready);
    // A copy, because the load below fills g_Tables anew and a reference would compare the loaded
    // report with itself.
    const std::vector<std::string> shown = *g_Tables.DisplayLines;
    EXPECT_GT(shown.size(), 4u);

    g_Meter.ModelCode = MODEL_60;
    // Nothing is written explicitly here: handling the connected message has already left
    // LastRep.rpt behind.
    const std::filesystem::path last = LastReportPath();
    ASSERT_EQ(LoadReportFile(nullptr, &last), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ModelCode, MODEL_63);
    // Line 0 is the file's own first line.
    const std::vector<std::string>& loaded = *g_Tables.DisplayLines;
    // Must stop the test on a mismatch, since std::equal below is given no end for shown and would
    // read past it if loaded were longer.
    ASSERT_EQ(loaded.size(), shown.size());
    EXPECT_TRUE(std::equal(loaded.begin() + 1, loaded.end(), shown.begin() + 1));
}

TEST_F(IdentifyTest, StoresTextUnitsAndNumber) {
    folder.WriteScenario("meter = 2");
    MeterLink link(frame);
    Connect(link);
    ASSERT_EQ(link.ReadDeviceUnits(), 0);
    EXPECT_EQ(g_Meter.IdentText, "ЭНРИ-62 76.90.1.0");
    EXPECT_EQ(g_Meter.IdentWork, g_Meter.IdentText);
    EXPECT_EQ(g_Meter.Number, "62240");
    EXPECT_EQ(g_Meter.Units, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_TRUE(g_Link.UnitsLines);
    // The opening request goes out with 9 before anything is known of the meter; at() throws if no
    // call was logged.
    EXPECT_EQ(folder.CallsOf("GetPhoneUnitsNewStyle").at(0), "GetPhoneUnitsNewStyle 9 2 9600");
    Disconnect(link);
}

// The number read with the first answer stays when the repeated request
// leaves it alone.
TEST_F(IdentifyTest, NumberOfAnEarlierAnswerStays) {
    folder.WriteScenario("meter = 4\nnumbers = 61407 0");
    MeterLink link(frame);
    Connect(link);
    ASSERT_EQ(link.ReadDeviceUnits(), 0);
    // Two calls prove that the answer with number 0 did arrive; after a single request 61407 would
    // prove nothing.
    EXPECT_EQ(folder.CallsOf("GetPhoneUnitsNewStyle").size(), 2u);
    EXPECT_EQ(g_Meter.Number, "61407");
    Disconnect(link);
}

TEST_F(IdentifyTest, ShortUnitArrayLeavesTheLastUnitsAtZero) {
    folder.WriteScenario("unit_words = 6");
    MeterLink link(frame);
    Connect(link);
    ASSERT_EQ(link.ReadDeviceUnits(), 0);
    EXPECT_EQ(g_Meter.Units, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 0, 0}));
    Disconnect(link);
}

TEST_F(IdentifyTest, FailureLeavesTheMeterAsItWas) {
    const struct {
        const char* units;
        int requests;
        const char* text;
    } cases[] = {
        // A good first answer, then a timeout on the second request.
        {"0 9", 2, "Закончился таймаут ожидания"},
        {"21", 1, "Соединение прервано"},
        {"13", 1, "Версия прибора не поддерживается"},
        {"17", 1, "Общая ошибка получения архива"},
    };
    for (const auto& c : cases) {
        ProgramFolder line;
        line.WriteScenario(std::string("units = ") + c.units + "\nident = ЭНРИ-61М 76.30.3.0");
        g_Settings.RootDir = line.folder.string();
        g_Meter = {};
        g_Meter.ModelCode = MODEL_62;
        g_Meter.Units = {3, 2, 2, 2, 1, 1, 1, 1};
        g_Meter.Number = "777";
        g_Meter.IdentText = "ЭНРИ-62 76.90.1.0";
        // Taken by value after the fields are set. In the "0 9" case the first answer already
        // pointed to model 49, so equality below shows that nothing is stored until the whole
        // identification succeeds.
        const MeterIdentity before = g_Meter;
        environment.notifier.Clear();
        frame.events.clear();
        MeterLink link(frame);
        Connect(link);
        // Counted after connecting, so that only a hangup made by the failing read adds to it.
        const auto hangupsBefore = line.CallsOf("HangupPhone").size();
        // Runs inside ResetReportView and pins the order: the view is reset first, the line hung
        // up after. It captures locals of this pass by reference, so it must be removed before
        // they go out of scope.
        frame.onReset = [&] { EXPECT_EQ(line.CallsOf("HangupPhone").size(), hangupsBefore); };
        EXPECT_EQ(link.ReadDeviceUnits(), 1) << c.units;
        frame.onReset = nullptr;
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(frame.events.back(), "reset");
        EXPECT_EQ(line.CallsOf("HangupPhone").size(), hangupsBefore + 1);
        EXPECT_EQ(static_cast<int>(line.CallsOf("GetPhoneUnitsNewStyle").size()), c.requests);
        EXPECT_EQ(g_Meter.ModelCode, before.ModelCode);
        EXPECT_EQ(g_Meter.Units, before.Units);
        EXPECT_EQ(g_Meter.Number, before.Number);
        EXPECT_EQ(g_Meter.IdentText, before.IdentText);
        // The failed read has hung up already, so only the flag is cleared; Disconnect would hang
        // up a second time.
        g_Link.Busy = false;
    }
}

TEST_F(IdentifyTest, MissingLibraryOrEntryPointGivesTwo) {
    for (const auto& [missing, text] :
         {std::pair{"", "Не загрузить DLL"},
          std::pair{"GetPhoneUnitsNewStyle", "Не получить адрес функции"}}) {
        ProgramFolder lacking(linktest::Lacking{missing});
        g_Settings.RootDir = lacking.folder.string();
        g_Meter.ModelCode = MODEL_63M;
        environment.notifier.Clear();
        frame.events.clear();
        MeterLink link(frame);
        // Called without Connect, so the read has to find the library by itself. Unlike a failed
        // request, which returns 1, this result comes with neither a view reset nor a hangup.
        EXPECT_EQ(link.ReadDeviceUnits(), 2);
        EXPECT_EQ(Texts(), std::vector<std::string>{text});
        EXPECT_TRUE(frame.events.empty());
        EXPECT_TRUE(lacking.CallsOf("HangupPhone").empty());
        EXPECT_EQ(g_Meter.ModelCode, MODEL_63M);
    }
}

} // namespace
