#include "app/HelpTexts.h"

#include "app/ReportState.h"
#include "app/Settings.h"

namespace {

std::string SettingText(const char* name) {
    if (auto key = OpenSettingsKey(kSettingsKeyName))
        if (auto value = key->ReadText(name))
            return *value;
    return {};
}

} // namespace

std::string WebAddress() {
    std::string address = SettingText("WebAddress");
    return address.empty() ? kDefaultWebAddress : address;
}

std::string WebUrl() {
    std::string address = WebAddress();
    if (address.find("://") == std::string::npos)
        address = "http://" + address;
    return address;
}

std::filesystem::path ManualPath() {
    const std::string configured = SettingText("Manual");
    if (!configured.empty())
        return configured;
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
