/*
 * Checks how settings are read from and written to an in-memory store. Loading puts defaults into
 * g_Settings and then takes over the stored values whose type fits; it returns 0, or 1 when the
 * key cannot be opened or has no usable RootDir. Saving writes the values back except RootDir and
 * StartMessage, so a store has to get its RootDir from elsewhere before it can be loaded.
 * StartMessage is handled by its own pair of functions.
 */
#include "app/Settings.h"
#include "platform/Environment.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

using Values = platform::MemorySettingsStore::Values;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
    // Gives the stored values by reference, so tests can fill in or remove entries and later read
    // what the program wrote.
    Values& Key() { return env.settings.Key(kSettingsKeyName); }
    platform::TestEnvironment env;
};

TEST_F(SettingsTest, MissingKeyOrRootDirFails) {
    env.settings.FailOpening(true);
    EXPECT_EQ(LoadSettings(), 1);
    EXPECT_EQ(g_Settings.Speed, 9600); // defaults are in place

    env.settings.FailOpening(false);
    EXPECT_EQ(LoadSettings(), 1); // key created, but no RootDir
    // An empty RootDir is refused just like an absent one.
    Key()["RootDir"] = std::string();
    EXPECT_EQ(LoadSettings(), 1);
    Key()["RootDir"] = std::int32_t{5}; // the wrong type reads as absent
    EXPECT_EQ(LoadSettings(), 1);
}

TEST_F(SettingsTest, LoadsValuesAndKeepsDefaultsForAbsentOnes) {
    // The stored folders end in a separator and the loaded ones do not.
    Key()["RootDir"] = std::string("C:\\Program Files\\Kverno\\Svod_6X\\");
    Key()["InitDir"] = std::string("/home/user/reports/");
    Key()["Speed"] = std::int32_t{115200};
    Key()["Tel"] = std::string("84951234567");
    Key()["Choice"] = std::int32_t{2};
    Key()["GlobPannel"] = std::string("1"); // wrong type: keeps the default
    Key()["SaveText"] = std::int32_t{1};
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(g_Settings.RootDir, "C:\\Program Files\\Kverno\\Svod_6X");
    EXPECT_EQ(g_Settings.InitDir, "/home/user/reports");
    // ComPort is not in the store, so this is the default.
    EXPECT_EQ(g_Settings.ComPort, 1);
    EXPECT_EQ(g_Settings.Speed, 115200);
    EXPECT_EQ(g_Settings.Tel, "84951234567");
    EXPECT_EQ(g_Settings.Choice, LINK_COLLECTOR);
    EXPECT_EQ(g_Settings.GlobPannel, 0);
    EXPECT_EQ(g_Settings.SaveText, 1);
    EXPECT_EQ(g_Settings.SaveReport, 0);
}

TEST_F(SettingsTest, TrailingSeparatorAndInitDirFallbacks) {
    struct Case {
        const char* root;
        const char* rootLoaded;
    };
    // Either kind of separator is dropped from the end, even after a drive: "C:\" becomes "C:". A
    // path without one stays as it is.
    for (const Case& c :
         {Case{"C:\\", "C:"}, Case{"/opt/svod/", "/opt/svod"}, Case{"/opt/svod", "/opt/svod"}}) {
        Key()["RootDir"] = std::string(c.root);
        ASSERT_EQ(LoadSettings(), 0);
        EXPECT_EQ(g_Settings.RootDir, c.rootLoaded);
    }
    // With no InitDir stored, the documents folder is taken first and the home folder when there
    // is no documents folder.
    env.shell.documents = "/home/user/Documents";
    env.shell.home = "/home/user";
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(g_Settings.InitDir, "/home/user/Documents");
    env.shell.documents.reset();
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(g_Settings.InitDir, "/home/user");
    env.shell.home.reset();
    // Dropping the separator from "\" leaves nothing, and with both shell folders gone the result
    // is "C:".
    Key()["InitDir"] = std::string("\\");
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(g_Settings.InitDir, "C:");
}

TEST_F(SettingsTest, SaveWritesEverythingButRootDirAndStartMessage) {
    ApplyMainFrameResets();
    g_Settings.RootDir = "/opt/svod";
    g_Settings.Speed = 115200;
    g_Settings.GlobPannel = 1;
    g_Settings.InitDir = "/tmp";
    ASSERT_EQ(SaveSettings(), 0);
    // The whole map is compared, so an extra entry such as RootDir or StartMessage would fail the
    // test as surely as a missing one.
    const Values expected{{"ComPort", std::int32_t{1}},     {"Speed", std::int32_t{115200}},
                          {"Choice", std::int32_t{0}},      {"Tel", std::string()},
                          {"InitDir", std::string("/tmp")}, {"GlobPannel", std::int32_t{1}},
                          {"SaveReport", std::int32_t{0}},  {"SaveHeader", std::int32_t{0}},
                          {"SaveText", std::int32_t{0}}};
    EXPECT_EQ(Key(), expected);

    // The next start opens with what was saved.
    Key()["RootDir"] = std::string("/opt/svod");
    // Clears the values in memory, so those checked below can come just from the store.
    ResetReportState();
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(g_Settings.Speed, 115200);
    EXPECT_EQ(g_Settings.GlobPannel, 1);

    env.settings.FailOpening(true);
    EXPECT_EQ(SaveSettings(), 1);
}

TEST_F(SettingsTest, StartNoticeFlag) {
    // An absent flag and "1" both ask for the notice; the "0" stored once it has been shown turns
    // it off.
    EXPECT_TRUE(StartNoticeWanted());
    Key()["StartMessage"] = std::string("1");
    EXPECT_TRUE(StartNoticeWanted());
    StoreStartNoticeShown();
    EXPECT_FALSE(StartNoticeWanted());
    EXPECT_EQ(std::get<std::string>(Key()["StartMessage"]), "0");
}
