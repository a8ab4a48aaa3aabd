/*
 * Holds the fixed table of the main window's commands and answers lookups in it, so a command's
 * texts, shortcut and icon are edited in one place. Callers either go through the table as a span
 * or ask for one entry by id; the menu builder in app/UiMode.cpp takes its item texts by such a
 * lookup. Tooltips of toolbar controls that are not commands come from a separate switch, because
 * those controls have no entry in the table. Nothing here changes at run time, so there is no call
 * order to keep.
 */
#include "app/Commands.h"

#include <array>

namespace {

// Designated initializers must follow the field order of CommandInfo, and a field left out keeps
// its default: an empty string, no check kind, enabled. So ID_FILE_LAST_REPORT has just an id, and
// the two ID_ACCEL_ entries carry a key sequence but no menu text. The array size is deduced, so a
// new entry needs no count updated. Keep ids unique, since a lookup stops at the first match.
// Ctrl+O and Ctrl+S belong to the two reports here, not to opening and saving.
constexpr std::array kCommands{
    CommandInfo{.id = ID_FILE_LOAD,
                .menuText = "Загрузить",
                .tooltip = "Загрузить",
                .prompt = "Загрузить отчет (.rpt) или данные для шапки (.hdr) из файла",
                .icon = ":/icons/file_load.png"},
    CommandInfo{.id = ID_FILE_SAVE_REPORT,
                .menuText = "Сохранить",
                .tooltip = "Сохранить",
                .prompt = "Сохранить отчет в файлы выбранных типов",
                .icon = ":/icons/file_save.png"},
    CommandInfo{.id = ID_FILE_TO_ACCESS,
                .menuText = "Передать в ACCESS",
                .tooltip = "Передать данные в Access",
                .prompt = "Передать данные отчета в MS Access",
                .icon = ":/icons/file_access.png"},
    CommandInfo{.id = ID_FILE_COLLECTOR_TASK,
                .menuText = "Задание для НАКО-70",
                .tooltip = "Задание для НАКО-70",
                .prompt = "Записать задание на считывание в НАКО-70",
                .icon = ":/icons/collector_task.png"},
    CommandInfo{.id = ID_FILE_READ_COLLECTOR,
                .menuText = "Прочитать НАКО-70",
                .tooltip = "Чтение данных из НАКО-70",
                .prompt = "Прочитать данные из НАКО-70",
                .icon = ":/icons/collector_read.png"},
    CommandInfo{.id = ID_APP_EXIT, .menuText = "Выход", .prompt = "Завершить работу программы"},
    CommandInfo{.id = ID_REPORT_DAYS,
                .menuText = "Посуточный",
                .accelerator = "Ctrl+O",
                .tooltip = "Посуточный отчет",
                .prompt = "Отчет за период по суткам",
                .icon = ":/icons/report_days.png"},
    CommandInfo{.id = ID_REPORT_HOURLY,
                .menuText = "Почасовой",
                .accelerator = "Ctrl+S",
                .tooltip = "Почасовой отчет",
                .prompt = "Отчет за сутки по часам",
                .icon = ":/icons/report_hourly.png"},
    CommandInfo{.id = ID_REPORT_PRINT,
                .menuText = "Печать",
                .accelerator = "Ctrl+P",
                .tooltip = "Печать",
                .prompt = "Напечатать отчет",
                .icon = ":/icons/report_print.png"},
    CommandInfo{.id = ID_SETUP_HEADER,
                .menuText = "Данные для шапки",
                .accelerator = "Ctrl+D",
                .tooltip = "Данные для шапки",
                .prompt = "Данные потребителя и вид отчета"},
    CommandInfo{.id = ID_SETUP_LINK,
                .menuText = "Связь с прибором",
                .accelerator = "Ctrl+H",
                .tooltip = "Связь с прибором",
                .prompt = "Способ связи с прибором"},
    CommandInfo{.id = ID_SETUP_INTERFACE, .menuText = "Приборный интерфейс", .enabled = false},
    CommandInfo{.id = ID_TOOLBAR_SHORT,
                .menuText = "Сокращенная",
                .prompt = "Сокращенная панель инструментов",
                .check = CommandCheck::Radio},
    CommandInfo{.id = ID_TOOLBAR_FULL,
                .menuText = "Расширенная",
                .prompt = "Расширенная панель инструментов",
                .check = CommandCheck::Radio},
    CommandInfo{.id = ID_SAVE_TYPE_RPT,
                .menuText = "Отчет во внутреннем формате, (.rpt)",
                .prompt = "Сохранять отчет во внутреннем формате",
                .check = CommandCheck::Check},
    CommandInfo{.id = ID_SAVE_TYPE_HDR,
                .menuText = "Данные, используемые в шапке, (.hdr)",
                .prompt = "Сохранять данные для шапки",
                .check = CommandCheck::Check},
    CommandInfo{.id = ID_SAVE_TYPE_TXT,
                .menuText = "Текстовая таблица, (.txt)",
                .prompt = "Сохранять текстовую таблицу",
                .check = CommandCheck::Check},
    CommandInfo{.id = ID_APP_ABOUT, .menuText = "О программе...", .prompt = "Сведения о программе"},
    CommandInfo{
        .id = ID_HELP_MANUAL, .menuText = "Руководство", .prompt = "Руководство пользователя"},
    CommandInfo{.id = ID_HELP_WEB, .menuText = "КВЕРН на Web", .prompt = "Сайт фирмы"},
    CommandInfo{.id = ID_FILE_LAST_REPORT},
    CommandInfo{.id = ID_ACCEL_CTRL_R, .accelerator = "Ctrl+R"},
    CommandInfo{.id = ID_ACCEL_ALT_ENTER, .accelerator = "Alt+Return"},
};

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const CommandInfo> Commands() {
    return kCommands;
}

// Scans from the start and returns a pointer into the table, which the caller must not free. Check
// it for null, as Command in app/UiMode.cpp does.
const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& command : kCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

std::string ControlTooltip(int controlId) {
    switch (controlId) {
    case IDC_START_PICKER:
        return "Начало интервала для отчета";
    case IDC_END_PICKER:
        return "Окончание интервала для отчета";
    case IDC_DEVICE_COMBO:
        return "Электронные номера приборов";
    // Other ids, the two label ids included, give an empty string rather than an error.
    default:
        return {};
    }
}
