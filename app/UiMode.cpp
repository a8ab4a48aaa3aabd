/*
 * Builds the menu bar and toolbar as data and reshapes them for the short or extended variant and
 * the chosen link. ApplyUiMode edits the existing menu in place instead of rebuilding it, so each
 * step first checks whether its items are already there, and calls can be repeated or alternate
 * between variants. Some steps address popups by position, which ties them to the order laid down
 * in MainMenuResource and to whether "Файл" is present at that moment. Toolbar slots never move; a
 * separate map from id to flag says which are shown.
 */
#include "app/UiMode.h"

#include "app/Commands.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

// An id missing from the command table still gives an entry, with empty text.
MenuEntry Command(int id) {
    const CommandInfo* command = FindCommand(id);
    return {.kind = MenuEntry::Kind::Command, .id = id, .text = command ? command->menuText : ""};
}

// Separators keep id 0 unless they must be found again later, as the one under the collector items
// is.
MenuEntry Separator(int id = 0) {
    return {.kind = MenuEntry::Kind::Separator, .id = id};
}

MenuEntry Popup(const char* text, std::vector<MenuEntry> items) {
    return {.kind = MenuEntry::Kind::Popup, .text = text, .items = std::move(items)};
}

// The text of the Access item is passed in because the menu resource and its copy spell it
// differently; the rest is the same.
MenuEntry FileMenu(const char* accessText) {
    MenuEntry access = Command(ID_FILE_TO_ACCESS);
    access.text = accessText;
    return Popup("Файл", {Command(ID_FILE_SAVE_REPORT), Command(ID_FILE_LOAD), Separator(), access,
                          Separator(), Command(ID_FILE_COLLECTOR_TASK),
                          Command(ID_FILE_READ_COLLECTOR), Command(ID_APP_EXIT)});
}

// Walks every item of the menu bar; the visitor gets the list that holds the
// item and its index there, and returns true to stop.
using Visitor = std::function<bool(std::vector<MenuEntry>&, std::size_t)>;

// Depth first, in menu order. A visitor that changes the list must return true: the walk then
// stops at once, so no index or reference into the changed vector is used again.
bool Walk(std::vector<MenuEntry>& items, const Visitor& visit) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (visit(items, i))
            return true;
        if (items[i].kind == MenuEntry::Kind::Popup && Walk(items[i].items, visit))
            return true;
    }
    return false;
}

const MenuEntry* FindIn(const std::vector<MenuEntry>& items, int id) {
    for (const MenuEntry& item : items) {
        // A popup is searched but never returned itself, as popups carry no id of their own.
        if (item.kind == MenuEntry::Kind::Popup) {
            if (const MenuEntry* found = FindIn(item.items, id))
                return found;
        } else if (id != 0 && item.id == id) {
            // Id 0 is shared by plain separators, so it never counts as a match.
            return &item;
        }
    }
    return nullptr;
}

// Removes the first item with this id and does nothing when there is none.
void DeleteMenuItem(MenuBar& menu, int id) {
    Walk(menu.popups, [id](std::vector<MenuEntry>& items, std::size_t i) {
        if (items[i].kind == MenuEntry::Kind::Popup || items[i].id != id)
            return false;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    });
}

// When beforeId is not in the menu, the entry is dropped without notice, so the anchor must be
// inserted first.
void InsertMenuItemBefore(MenuBar& menu, int beforeId, MenuEntry entry) {
    Walk(menu.popups, [&](std::vector<MenuEntry>& items, std::size_t i) {
        if (items[i].kind == MenuEntry::Kind::Popup || items[i].id != beforeId)
            return false;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), std::move(entry));
        return true;
    });
}

// Sets both items each time, so exactly one of the pair is marked afterwards.
void MarkRadio(MenuBar& menu, int chosen) {
    for (const int id : {ID_TOOLBAR_SHORT, ID_TOOLBAR_FULL})
        if (MenuEntry* item = FindMenuItem(menu, id))
            item->checked = id == chosen;
}

void SetShown(ToolbarVisibility& toolbar, std::initializer_list<int> ids, bool shown) {
    // Indexing creates the entry on first use; until then IsShown treats the id as shown.
    for (const int id : ids)
        toolbar[id] = shown;
}

void ShowCollectorItems(MenuBar& menu, ToolbarVisibility& toolbar, bool withMenu) {
    SetShown(toolbar, {ID_FILE_READ_COLLECTOR, ID_FILE_COLLECTOR_TASK, IDC_DEVICE_COMBO}, true);
    // ID_FILE_READ_COLLECTOR stands for the whole group: if it is present, for instance in a fresh
    // copy of the "Файл" menu, nothing is inserted twice.
    if (!withMenu || HasMenuItem(menu, ID_FILE_READ_COLLECTOR))
        return;
    // Built upwards from the exit item, each insertion serving as the anchor of the next. The
    // result reads: task, read, separator, exit.
    InsertMenuItemBefore(menu, ID_APP_EXIT, Separator(ID_SEPARATOR_COLLECTOR_MENU));
    InsertMenuItemBefore(menu, ID_SEPARATOR_COLLECTOR_MENU, Command(ID_FILE_READ_COLLECTOR));
    InsertMenuItemBefore(menu, ID_FILE_READ_COLLECTOR, Command(ID_FILE_COLLECTOR_TASK));
}

UiModeOutcome ApplyExtended(MenuBar& menu, ToolbarVisibility& toolbar, int choice) {
    UiModeOutcome outcome;
    SetShown(toolbar, {ID_FILE_LOAD, ID_FILE_SAVE_REPORT, ID_FILE_TO_ACCESS}, true);
    MarkRadio(menu, ID_TOOLBAR_FULL);
    // The save command marks the "Файл" popup, which the short variant removes. It must be back at
    // the front before popups[2] is used below.
    if (!HasMenuItem(menu, ID_FILE_SAVE_REPORT))
        menu.popups.insert(menu.popups.begin(), FileMenuCopy());
    SetShown(toolbar, {ID_SEPARATOR_LOAD, ID_SEPARATOR_ACCESS, ID_SEPARATOR_COLLECTOR}, true);
    if (choice == LINK_COLLECTOR) {
        ShowCollectorItems(menu, toolbar, true);
        outcome.fillDeviceCombo = true;
    } else {
        // Deleting an id that is already gone is harmless, so this also works on a fresh copy,
        // where the separator with an id was never inserted.
        for (const int id :
             {ID_FILE_READ_COLLECTOR, ID_FILE_COLLECTOR_TASK, ID_SEPARATOR_COLLECTOR_MENU})
            DeleteMenuItem(menu, id);
        SetShown(toolbar,
                 {ID_FILE_READ_COLLECTOR, ID_FILE_COLLECTOR_TASK, IDC_DEVICE_COMBO,
                  ID_SEPARATOR_COLLECTOR},
                 false);
    }
    // With "Файл" in front, index 2 is "Настройка". Its five items take indexes 0 to 4, so the
    // save types land at index 5, where ApplyShort looks for them.
    if (!HasMenuItem(menu, ID_SAVE_TYPE_RPT) && menu.popups.size() > 2)
        menu.popups[2].items.push_back(SaveTypeMenu());
    return outcome;
}

void ApplyShort(MenuBar& menu, ToolbarVisibility& toolbar, int choice) {
    MarkRadio(menu, ID_TOOLBAR_SHORT);
    // Removing "Файл" moves "Настройка" from index 2 to 1, which the next step relies on.
    if (HasMenuItem(menu, ID_FILE_SAVE_REPORT) && !menu.popups.empty())
        menu.popups.erase(menu.popups.begin());
    // Index 5 is the save types popup that ApplyExtended appended. The test for ID_SAVE_TYPE_RPT
    // keeps a second call from erasing something else.
    if (HasMenuItem(menu, ID_SAVE_TYPE_RPT) && menu.popups.size() > 1 &&
        menu.popups[1].items.size() > 5)
        menu.popups[1].items.erase(menu.popups[1].items.begin() + 5);
    // Shows three separators, then hides two of them again, so ID_SEPARATOR_LOAD is the one left
    // on for the collector branch.
    SetShown(toolbar, {ID_SEPARATOR_LOAD, ID_SEPARATOR_ACCESS, ID_SEPARATOR_COLLECTOR}, true);
    SetShown(toolbar,
             {ID_FILE_LOAD, ID_FILE_SAVE_REPORT, ID_FILE_TO_ACCESS, ID_FILE_READ_COLLECTOR,
              IDC_DEVICE_COMBO, ID_SEPARATOR_ACCESS, ID_SEPARATOR_COLLECTOR},
             false);
    // A collector link brings back its two buttons and the meter list, but no menu items, as there
    // is no "Файл" menu to hold them. For other links nothing stays shown after the print button.
    if (choice == LINK_COLLECTOR)
        ShowCollectorItems(menu, toolbar, false);
    else
        SetShown(toolbar, {ID_FILE_COLLECTOR_TASK, ID_SEPARATOR_LOAD}, false);
}

} // namespace

// The order of the popups and of the "Настройка" items is relied on by index in ApplyExtended and
// ApplyShort; change them together.
MenuBar MainMenuResource() {
    MenuEntry toolbarVariant =
        Popup("Панель инструментов", {Command(ID_TOOLBAR_SHORT), Command(ID_TOOLBAR_FULL)});
    return {.popups = {
                FileMenu("Передать в ACCESS"),
                Popup("Отчет", {Command(ID_REPORT_DAYS), Command(ID_REPORT_HOURLY),
                                Command(ID_REPORT_PRINT)}),
                Popup("Настройка", {Command(ID_SETUP_HEADER), Command(ID_SETUP_LINK),
                                    Command(ID_SETUP_INTERFACE), Separator(), toolbarVariant}),
                Popup("?", {Command(ID_APP_ABOUT), Command(ID_HELP_MANUAL), Command(ID_HELP_WEB)}),
            }};
}

MenuEntry FileMenuCopy() {
    return FileMenu("Передать в Access");
}

MenuEntry SaveTypeMenu() {
    return Popup("Сохраняемые файлы",
                 {Command(ID_SAVE_TYPE_RPT), Command(ID_SAVE_TYPE_HDR), Command(ID_SAVE_TYPE_TXT)});
}

bool HasMenuItem(const MenuBar& menu, int id) {
    return FindIn(menu.popups, id) != nullptr;
}

// The cast is sound because menu itself is not const. The pointer goes stale once items are
// inserted or erased in the list that holds it, or in one above it.
MenuEntry* FindMenuItem(MenuBar& menu, int id) {
    return const_cast<MenuEntry*>(FindIn(menu.popups, id));
}

const std::vector<ToolbarSlot>& ToolbarSlots() {
    using K = ToolbarSlot::Kind;
    // Built once, on the first call. The order matters to VisibleToolbarTail, which takes what
    // follows the print button.
    static const std::vector<ToolbarSlot> slots{
        {.kind = K::Label, .id = IDC_FROM_LABEL, .width = 20, .text = " C"},
        {.kind = K::Picker, .id = IDC_START_PICKER},
        {.kind = K::Label, .id = IDC_TO_LABEL, .width = 30, .text = "по"},
        {.kind = K::Picker, .id = IDC_END_PICKER},
        {.kind = K::Gap, .id = 0, .width = 20},
        {.kind = K::Button, .id = ID_REPORT_DAYS},
        {.kind = K::Button, .id = ID_REPORT_HOURLY},
        {.kind = K::Button, .id = ID_REPORT_PRINT},
        {.kind = K::Separator, .id = ID_SEPARATOR_LOAD, .width = 10},
        {.kind = K::Button, .id = ID_FILE_LOAD},
        {.kind = K::Button, .id = ID_FILE_SAVE_REPORT},
        {.kind = K::Separator, .id = ID_SEPARATOR_ACCESS, .width = 10},
        {.kind = K::Button, .id = ID_FILE_TO_ACCESS},
        {.kind = K::Separator, .id = ID_SEPARATOR_COLLECTOR, .width = 10},
        {.kind = K::Button, .id = ID_FILE_COLLECTOR_TASK},
        {.kind = K::Button, .id = ID_FILE_READ_COLLECTOR},
        {.kind = K::Combo, .id = IDC_DEVICE_COMBO, .width = 120},
    };
    return slots;
}

bool IsShown(const ToolbarVisibility& toolbar, int id) {
    const auto found = toolbar.find(id);
    // An id without an entry is shown, so an empty map means a full toolbar.
    return found == toolbar.end() || found->second;
}

UiModeOutcome ApplyUiMode(MenuBar& menu, ToolbarVisibility& toolbar, const AppSettings& settings) {
    UiModeOutcome outcome;
    // Zero and negative values of GlobPannel select the short variant, which leaves the outcome at
    // its default of not refilling the meter list.
    if (settings.GlobPannel > 0)
        outcome = ApplyExtended(menu, toolbar, settings.Choice);
    else
        ApplyShort(menu, toolbar, settings.Choice);
    // Must come after the menu is reshaped, since a newly added save types popup starts with no
    // marks.
    UpdateSaveTypeChecks(menu, settings);
    return outcome;
}

void UpdateSaveTypeChecks(MenuBar& menu, const AppSettings& settings) {
    const std::pair<int, int> marks[] = {{ID_SAVE_TYPE_TXT, settings.SaveText},
                                         {ID_SAVE_TYPE_RPT, settings.SaveReport},
                                         {ID_SAVE_TYPE_HDR, settings.SaveHeader}};
    for (const auto& [id, value] : marks)
        if (MenuEntry* item = FindMenuItem(menu, id))
            item->checked = value == 1;
}

std::vector<int> VisibleToolbarTail(const ToolbarVisibility& toolbar) {
    std::vector<int> ids;
    const auto& slots = ToolbarSlots();
    const auto after = std::find_if(slots.begin(), slots.end(), [](const ToolbarSlot& slot) {
        return slot.id == ID_REPORT_PRINT;
    });
    // Needs ID_REPORT_PRINT among the slots, or after + 1 would step past the end. Separators are
    // listed too: the short variant with a collector link gives ID_SEPARATOR_LOAD, the task and
    // read buttons and the meter list.
    for (auto slot = after + 1; slot != slots.end(); ++slot)
        if (IsShown(toolbar, slot->id))
            ids.push_back(slot->id);
    return ids;
}
