/*
 * Finds the manual's path, from the "Manual" setting or the program folder, and builds the start
 * notice around the current web address.
 */
#include "app/HelpTexts.h"

#include "state/ReportState.h"
#include "state/SettingsKey.h"

std::filesystem::path ManualPath() {
    const std::string configured = SettingText("Manual");
    if (!configured.empty())
        return configured;
    // RootDir must be loaded by now; neither path is checked for existence.
    return std::filesystem::path(g_Settings.RootDir) / kManualFileName;
}

std::string StartNoticeText() {
    return "Данная программа спроектирована для обслуживания от одного до нескольких\n"
           "десятков приборов. Задача обслуживания большого количества приборов\n"
           "с высокой степенью автоматизации решается программным обеспечением\n"
           "\"Сеть приборов \"Кверн СП\".\n"
           "Подробнее о нем можно узнать на сайте фирмы по адресу " +
           WebAddress();
}
