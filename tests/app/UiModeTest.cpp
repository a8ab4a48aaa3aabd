/*
 * Checks how the interface variant and the link kind shape the menu bar and the toolbar.
 * ApplyUiMode changes the menu and the toolbar visibility it is given, so calling it again on the
 * same menu tests that removed parts come back in the right place. GlobPannel above 0 gives the
 * extended variant with the File menu and the save types; otherwise the short variant drops both.
 * The table covers single calls on a fresh menu, and the later tests cover sequences of calls.
 */
#include "app/UiMode.h"
#include "app/Commands.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> PopupTitles(const MenuBar& menu) {
    std::vector<std::string> titles;
    for (const MenuEntry& popup : menu.popups)
        titles.push_back(popup.text);
    return titles;
}

// Lists the ids in menu order. A nested popup appears as -1, so it cannot be mistaken for a
// command.
std::vector<int> ItemIds(const MenuEntry& popup) {
    std::vector<int> ids;
    for (const MenuEntry& item : popup.items)
        ids.push_back(item.kind == MenuEntry::Kind::Popup ? -1 : item.id);
    return ids;
}

// An item missing from the menu counts as not checked, so a false result does not prove that the
// item is there.
bool Checked(MenuBar& menu, int id) {
    const MenuEntry* item = FindMenuItem(menu, id);
    return item && item->checked;
}

// The other settings keep their defaults, and a test that needs save types sets them afterwards.
AppSettings Mode(int globPannel, int choice) {
    AppSettings settings;
    settings.GlobPannel = globPannel;
    settings.Choice = choice;
    return settings;
}

} // namespace

// One row of the table: the two settings that go in, then what the menu and toolbar must look like
// after a single call.
struct UiModeCase {
    const char* name;
    int globPannel;
    int choice;
    // The ids expected from VisibleToolbarTail, in order, separators included. Empty means that
    // this part of the toolbar is hidden.
    std::vector<int> toolbarTail;
    std::vector<std::string> popups;
    // Whether the File menu holds the two collector commands. This can differ from the toolbar:
    // the short variant shows the collector's buttons but has no File menu to put the commands in.
    bool collectorMenu;
    bool saveTypes;
    // Whether the caller is told to fill the device combo. It is false for the short variant even
    // with a collector link, although the combo is visible there.
    bool fillsCombo;
};

class UiModeCases : public ::testing::TestWithParam<UiModeCase> {};

TEST_P(UiModeCases, LaysOutMenuAndToolbar) {
    const UiModeCase& c = GetParam();
    // A fresh menu for each case, so no result depends on an earlier mode.
    MenuBar menu = MainMenuResource();
    ToolbarVisibility toolbar;
    const UiModeOutcome outcome = ApplyUiMode(menu, toolbar, Mode(c.globPannel, c.choice));
    EXPECT_EQ(VisibleToolbarTail(toolbar), c.toolbarTail);
    EXPECT_EQ(PopupTitles(menu), c.popups);
    EXPECT_EQ(HasMenuItem(menu, ID_FILE_READ_COLLECTOR), c.collectorMenu);
    EXPECT_EQ(HasMenuItem(menu, ID_FILE_COLLECTOR_TASK), c.collectorMenu);
    EXPECT_EQ(HasMenuItem(menu, ID_SAVE_TYPE_RPT), c.saveTypes);
    EXPECT_EQ(outcome.fillDeviceCombo, c.fillsCombo);
    // Exactly one of the two variant items is checked, whatever the value: 7 checks the full one,
    // -3 the short one.
    EXPECT_EQ(Checked(menu, ID_TOOLBAR_FULL), c.globPannel > 0);
    EXPECT_EQ(Checked(menu, ID_TOOLBAR_SHORT), c.globPannel <= 0);
}

const std::vector<std::string> kShortPopups{"Отчет", "Настройка", "?"};
const std::vector<std::string> kFullPopups{"Файл", "Отчет", "Настройка", "?"};

INSTANTIATE_TEST_SUITE_P(
    VariantsAndLinks, UiModeCases,
    ::testing::Values(
        UiModeCase{"ShortPort", 0, LINK_PORT, {}, kShortPopups, false, false, false},
        UiModeCase{"ShortPhone", 0, LINK_PHONE, {}, kShortPopups, false, false, false},
        // The short variant shows the collector's buttons, but the File menu is gone.
        UiModeCase{
            "ShortCollector",
            0,
            LINK_COLLECTOR,
            {ID_SEPARATOR_LOAD, ID_FILE_COLLECTOR_TASK, ID_FILE_READ_COLLECTOR, IDC_DEVICE_COMBO},
            kShortPopups,
            false,
            false,
            false},
        UiModeCase{"FullPort",
                   1,
                   LINK_PORT,
                   {ID_SEPARATOR_LOAD, ID_FILE_LOAD, ID_FILE_SAVE_REPORT, ID_SEPARATOR_ACCESS,
                    ID_FILE_TO_ACCESS},
                   kFullPopups,
                   false,
                   true,
                   false},
        UiModeCase{"FullCollector",
                   1,
                   LINK_COLLECTOR,
                   {ID_SEPARATOR_LOAD, ID_FILE_LOAD, ID_FILE_SAVE_REPORT, ID_SEPARATOR_ACCESS,
                    ID_FILE_TO_ACCESS, ID_SEPARATOR_COLLECTOR, ID_FILE_COLLECTOR_TASK,
                    ID_FILE_READ_COLLECTOR, IDC_DEVICE_COMBO},
                   kFullPopups,
                   true,
                   true,
                   true},
        // Any value above 0 is the extended variant, any value up to 0 the short one.
        UiModeCase{"NegativeIsShort", -3, LINK_PORT, {}, kShortPopups, false, false, false},
        UiModeCase{"AboveOneIsFull",
                   7,
                   LINK_PHONE,
                   {ID_SEPARATOR_LOAD, ID_FILE_LOAD, ID_FILE_SAVE_REPORT, ID_SEPARATOR_ACCESS,
                    ID_FILE_TO_ACCESS},
                   kFullPopups,
                   false,
                   true,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiMode, RoundTripExtendedShortExtendedRestoresFileMenuAndSaveTypes) {
    MenuBar menu = MainMenuResource();
    ToolbarVisibility toolbar;
    AppSettings settings = Mode(1, LINK_PORT);
    settings.SaveReport = 1;
    settings.SaveText = 1;
    ApplyUiMode(menu, toolbar, settings);
    // A copy of the menu before the File menu is removed, kept to compare the Access item's text
    // with that of the restored menu.
    MenuBar extended = menu;

    settings.GlobPannel = 0;
    ApplyUiMode(menu, toolbar, settings);
    EXPECT_EQ(PopupTitles(menu), kShortPopups);
    // Without the File menu "Настройка" is at index 1; in the extended variant below it is at
    // index 2.
    EXPECT_EQ(menu.popups[1].items.size(), 5u); // "Сохраняемые файлы" removed again

    settings.GlobPannel = 1;
    // Changed while the save types are out of the menu, so its mark below shows that the restored
    // popup is checked from the current settings and not from its old state.
    settings.SaveHeader = 1;
    ApplyUiMode(menu, toolbar, settings);
    EXPECT_EQ(PopupTitles(menu), kFullPopups);
    // The restored File menu is resource 129, with its own spelling of the Access item.
    EXPECT_EQ(FindMenuItem(menu, ID_FILE_TO_ACCESS)->text, "Передать в Access");
    EXPECT_EQ(FindMenuItem(extended, ID_FILE_TO_ACCESS)->text, "Передать в ACCESS");
    // The zeros are the separators, so their places are checked together with the commands.
    EXPECT_EQ(ItemIds(menu.popups[0]), (std::vector<int>{ID_FILE_SAVE_REPORT, ID_FILE_LOAD, 0,
                                                         ID_FILE_TO_ACCESS, 0, ID_APP_EXIT}));
    const MenuEntry& setup = menu.popups[2];
    // Five items of its own plus the save types. The assertion must stop the test here, because
    // the lines below index item 5.
    ASSERT_EQ(setup.items.size(), 6u);
    EXPECT_EQ(setup.items[5].text, "Сохраняемые файлы");
    EXPECT_EQ(ItemIds(setup.items[5]),
              (std::vector<int>{ID_SAVE_TYPE_RPT, ID_SAVE_TYPE_HDR, ID_SAVE_TYPE_TXT}));
    EXPECT_TRUE(Checked(menu, ID_SAVE_TYPE_RPT));
    EXPECT_TRUE(Checked(menu, ID_SAVE_TYPE_TXT));
    EXPECT_TRUE(Checked(menu, ID_SAVE_TYPE_HDR));
    EXPECT_TRUE(Checked(menu, ID_TOOLBAR_FULL));
    EXPECT_FALSE(Checked(menu, ID_TOOLBAR_SHORT));
}

TEST(UiMode, CollectorItemsComeBackBeforeExitWithTheirSeparator) {
    MenuBar menu = MainMenuResource();
    ToolbarVisibility toolbar;
    // Applying the port mode first leaves the menu without the collector commands, so the next
    // call has to insert them.
    ApplyUiMode(menu, toolbar, Mode(1, LINK_PORT));
    ApplyUiMode(menu, toolbar, Mode(1, LINK_COLLECTOR));
    EXPECT_EQ(ItemIds(menu.popups[0]),
              (std::vector<int>{ID_FILE_SAVE_REPORT, ID_FILE_LOAD, 0, ID_FILE_TO_ACCESS, 0,
                                ID_FILE_COLLECTOR_TASK, ID_FILE_READ_COLLECTOR,
                                ID_SEPARATOR_COLLECTOR_MENU, ID_APP_EXIT}));
    // Leaving the collector link takes out the added separator too; otherwise two separators would
    // stand before the exit item.
    ApplyUiMode(menu, toolbar, Mode(1, LINK_PHONE));
    EXPECT_EQ(ItemIds(menu.popups[0]), (std::vector<int>{ID_FILE_SAVE_REPORT, ID_FILE_LOAD, 0,
                                                         ID_FILE_TO_ACCESS, 0, ID_APP_EXIT}));
}

TEST(UiMode, SaveTypeChecksFollowTheSettingsExactlyAtOne) {
    MenuBar menu = MainMenuResource();
    ToolbarVisibility toolbar;
    AppSettings settings = Mode(1, LINK_PORT);
    settings.SaveText = 2; // only 1 marks
    settings.SaveReport = 1;
    ApplyUiMode(menu, toolbar, settings);
    EXPECT_FALSE(Checked(menu, ID_SAVE_TYPE_TXT));
    EXPECT_TRUE(Checked(menu, ID_SAVE_TYPE_RPT));
    settings.SaveReport = 0;
    // Refreshes just the marks, without laying out the menu again.
    UpdateSaveTypeChecks(menu, settings);
    EXPECT_FALSE(Checked(menu, ID_SAVE_TYPE_RPT));
}
