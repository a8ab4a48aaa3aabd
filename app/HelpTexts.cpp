/*
 * Works out where the user manual lies, hands it and the web address to the platform's shell, and
 * words the messages shown when opening fails. The start notice text is built here too.
 */
#include "app/HelpTexts.h"

#include "platform/Environment.h"
#include "state/ReportState.h"
#include "state/SettingsKey.h"

std::filesystem::path ManualPath() {
    const std::string configured = SettingText("Manual");
    // An empty value counts as no setting, so the manual is then looked for under RootDir.
    if (!configured.empty())
        return configured;
    return std::filesystem::path(g_Settings.RootDir) / kManualFileName;
}

std::string ManualNotOpenedText(const std::string& path) {
    return "Не удалось открыть руководство пользователя.\nОткройте файл вручную:\n" + path;
}

std::string WebSiteNotOpenedText(const std::string& url) {
    return "Не удалось открыть сайт фирмы.\nОткройте в браузере адрес:\n" + url;
}

void OpenManual() {
    // The callback below captures the path by value, so it does not depend on this local when it
    // runs.
    const std::string path = ManualPath().string();
    platform::Env().shell->OpenDocument(
        path, [path] { platform::ShowMessage(ManualNotOpenedText(path)); });
}

void OpenWebSite() {
    const std::string url = WebUrl();
    platform::Env().shell->OpenUrl(url,
                                   [url] { platform::ShowMessage(WebSiteNotOpenedText(url)); });
}

std::string StartNoticeText() {
    return "Данная программа спроектирована для обслуживания от одного до нескольких\n"
           "десятков приборов. Задача обслуживания большого количества приборов\n"
           "с высокой степенью автоматизации решается программным обеспечением\n"
           "\"Сеть приборов \"Кверн СП\".\n"
           "Подробнее о нем можно узнать на сайте фирмы по адресу " +
           WebAddress();
}
