#pragma once

#include "state/ReportState.h"

#include <map>
#include <string>
#include <vector>

// The main window's menu bar and toolbar as plain data, so the layout that
// ApplyUiMode makes for each toolbar variant and link kind is tested without
// a display; the frame renders it.

struct MenuEntry {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0;
    std::string text = {};
    bool checked = false;
    std::vector<MenuEntry> items = {}; // of a popup
};

struct MenuBar {
    std::vector<MenuEntry> popups;
};

// Menu resource 128 (the menu bar), 129 (the "Файл" items as inserted by the
// extended variant) and 162 (the save types, as the popup "Сохраняемые файлы").
MenuBar MainMenuResource();
MenuEntry FileMenuCopy();
MenuEntry SaveTypeMenu();

bool HasMenuItem(const MenuBar& menu, int id);
// Null when the menu bar holds no item with that id.
MenuEntry* FindMenuItem(MenuBar& menu, int id);

// The toolbar, position by position.
struct ToolbarSlot {
    enum class Kind { Label, Picker, Gap, Button, Separator, Combo };
    Kind kind = Kind::Gap;
    int id = 0;
    int width = 0; // pixels; 0 for a button, the picker text's width for a picker
    const char* text = "";
};
const std::vector<ToolbarSlot>& ToolbarSlots();

// Whether each toolbar item (by id) is shown; ids the mode never touches stay shown.
using ToolbarVisibility = std::map<int, bool>;
bool IsShown(const ToolbarVisibility& toolbar, int id);

struct UiModeOutcome {
    bool fillDeviceCombo = false; // the extended variant of a collector link refills the meter list
};

UiModeOutcome ApplyUiMode(MenuBar& menu, ToolbarVisibility& toolbar, const AppSettings& settings);
// Check marks of the save types from SaveText, SaveReport and SaveHeader (marked when 1).
void UpdateSaveTypeChecks(MenuBar& menu, const AppSettings& settings);

// Ids of the shown toolbar items after the pickers and the three report buttons.
std::vector<int> VisibleToolbarTail(const ToolbarVisibility& toolbar);
