#pragma once

#include <span>
#include <string>

// The main window's commands, keyed by their ids: menu text, accelerator,
// tooltip, status prompt and toolbar icon come from this one table.
constexpr int ID_FILE_LOAD = 32793;
constexpr int ID_FILE_SAVE_REPORT = 32794;
constexpr int ID_FILE_TO_ACCESS = 32795;
constexpr int ID_FILE_COLLECTOR_TASK = 32797;
constexpr int ID_FILE_READ_COLLECTOR = 32796;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_REPORT_DAYS = 32775;
constexpr int ID_REPORT_HOURLY = 32774;
constexpr int ID_REPORT_PRINT = 32776;
constexpr int ID_SETUP_HEADER = 32779;
constexpr int ID_SETUP_LINK = 32781;
constexpr int ID_SETUP_INTERFACE = 32790;
constexpr int ID_TOOLBAR_SHORT = 32799;
constexpr int ID_TOOLBAR_FULL = 32800;
constexpr int ID_SAVE_TYPE_RPT = 32805;
constexpr int ID_SAVE_TYPE_HDR = 32806;
constexpr int ID_SAVE_TYPE_TXT = 32807;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_HELP_MANUAL = 32808;
constexpr int ID_HELP_WEB = 32784;
constexpr int ID_FILE_LAST_REPORT = 32792;
constexpr int ID_ACCEL_CTRL_R = 32771;
constexpr int ID_ACCEL_ALT_ENTER = 32772;

// Toolbar controls and separators that are not commands.
constexpr int IDC_START_PICKER = 101;
constexpr int IDC_END_PICKER = 102;
constexpr int IDC_DEVICE_COMBO = 1077;
constexpr int IDC_FROM_LABEL = 4030;
constexpr int IDC_TO_LABEL = 4040;
constexpr int ID_SEPARATOR_LOAD = 130;
constexpr int ID_SEPARATOR_ACCESS = 131;
constexpr int ID_SEPARATOR_COLLECTOR = 132;
constexpr int ID_SEPARATOR_COLLECTOR_MENU = 1078;

enum class CommandCheck { None, Check, Radio };

struct CommandInfo {
    int id = 0;
    const char* menuText = "";    // empty: no menu item
    const char* accelerator = ""; // portable key sequence text, e.g. "Ctrl+O"
    const char* tooltip = "";
    const char* prompt = ""; // status bar text
    const char* icon = "";   // resource path of the toolbar icon, empty: none
    CommandCheck check = CommandCheck::None;
    bool enabled = true;
};

std::span<const CommandInfo> Commands();
// Null for an id that is not in the table.
const CommandInfo* FindCommand(int id);

// Tooltips of the toolbar controls that are not commands.
std::string ControlTooltip(int controlId);
