/*
 * Checks the command table against the accelerators, tooltips and toolbar slots the window is
 * expected to offer. Both tests go through FindCommand, so a toolbar slot or an expected row whose
 * id has no command fails by that id.
 */
#include "app/Commands.h"
#include "app/UiMode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Commands, AcceleratorsTooltipsAndIds) {
    struct Row {
        int id;
        std::string accelerator, tooltip;
    };
    const Row rows[] = {
        {ID_REPORT_DAYS, "Ctrl+O", "Посуточный отчет"},
        {ID_REPORT_HOURLY, "Ctrl+S", "Почасовой отчет"},
        {ID_REPORT_PRINT, "Ctrl+P", "Печать"},
        {ID_SETUP_HEADER, "Ctrl+D", "Данные для шапки"},
        {ID_SETUP_LINK, "Ctrl+H", "Связь с прибором"},
        {ID_FILE_LOAD, "", "Загрузить"},
        {ID_FILE_SAVE_REPORT, "", "Сохранить"},
        {ID_FILE_TO_ACCESS, "", "Передать данные в Access"},
        {ID_FILE_COLLECTOR_TASK, "", "Задание для НАКО-70"},
        {ID_FILE_READ_COLLECTOR, "", "Чтение данных из НАКО-70"},
        {ID_ACCEL_CTRL_R, "Ctrl+R", ""},
    };
    // The null check is an ASSERT because the lines after it dereference the pointer; the streamed
    // id tells which row failed.
    for (const Row& row : rows) {
        const CommandInfo* command = FindCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        EXPECT_EQ(command->accelerator, row.accelerator) << row.id;
        EXPECT_EQ(command->tooltip, row.tooltip) << row.id;
    }
    EXPECT_EQ(FindCommand(12345), nullptr);
    std::set<int> ids;
    // insert reports false for an id already in the set, so a duplicate in the table is named in
    // the failure.
    for (const CommandInfo& command : Commands())
        EXPECT_TRUE(ids.insert(command.id).second) << "twice: " << command.id;
    EXPECT_FALSE(FindCommand(ID_SETUP_INTERFACE)->enabled);
}

TEST(Commands, EveryToolbarButtonHasACommandWithAnIcon) {
    int buttons = 0;
    for (const ToolbarSlot& slot : ToolbarSlots()) {
        // Slots of other kinds are passed over, as they need no command: 8 of the 17 slots are
        // buttons, which leaves 9 others.
        if (slot.kind != ToolbarSlot::Kind::Button)
            continue;
        ++buttons;
        const CommandInfo* command = FindCommand(slot.id);
        ASSERT_NE(command, nullptr) << slot.id;
        // Wrapped in a string so that the icon's text is compared, not an address.
        EXPECT_NE(std::string(command->icon), "") << slot.id;
    }
    EXPECT_EQ(buttons, 8);
    EXPECT_EQ(ToolbarSlots().size(), 17u);
    EXPECT_EQ(ControlTooltip(IDC_START_PICKER), "Начало интервала для отчета");
    EXPECT_EQ(ControlTooltip(IDC_END_PICKER), "Окончание интервала для отчета");
    EXPECT_EQ(ControlTooltip(IDC_DEVICE_COMBO), "Электронные номера приборов");
}
