/*
 * Checks the command table against the toolbar slots: ids must be unique, an unlisted id must look
 * up as null, and a button slot must lead through FindCommand to a command with an icon text. The
 * fixed counts and tooltips have to change together with the toolbar.
 */
#include "app/Commands.h"
#include "app/UiMode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// An id listed twice would leave one of its commands without an action.
TEST(Commands, EachIdIsListedOnce) {
    std::set<int> ids;
    for (const CommandInfo& command : Commands())
        EXPECT_TRUE(ids.insert(command.id).second) << "twice: " << command.id;
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(Commands, EveryToolbarButtonHasACommandWithAnIcon) {
    int buttons = 0;
    for (const ToolbarSlot& slot : ToolbarSlots()) {
        if (slot.kind != ToolbarSlot::Kind::Button)
            continue;
        ++buttons;
        const CommandInfo* command = FindCommand(slot.id);
        // Stops the test here, because the next check reads through the pointer.
        ASSERT_NE(command, nullptr) << slot.id;
        EXPECT_NE(std::string(command->icon), "") << slot.id;
    }
    EXPECT_EQ(buttons, 8);
    EXPECT_EQ(ToolbarSlots().size(), 17u);
    EXPECT_EQ(ControlTooltip(IDC_START_PICKER), "Начало интервала для отчета");
    EXPECT_EQ(ControlTooltip(IDC_END_PICKER), "Окончание интервала для отчета");
    EXPECT_EQ(ControlTooltip(IDC_DEVICE_COMBO), "Электронные номера приборов");
}
