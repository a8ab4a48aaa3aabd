/*
 * Checks the web address and manual path, first from defaults and then from values in the
 * program's settings key, and the messages shown when the shell cannot open them. A
 * TestEnvironment stands in for the settings, shell and notifier, while ResetReportState clears
 * the process-wide g_Settings, so the program folder is set after the reset.
 */
#include "app/HelpTexts.h"
#include "app/Settings.h"
#include "platform/Environment.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

TEST(HelpTexts, WebAddressAndManualAreSettingsWithDefaults) {
    platform::TestEnvironment env;
    ResetReportState();
    g_Settings.RootDir = "/opt/svod";
    EXPECT_EQ(WebAddress(), "www.kvern.ru");
    EXPECT_EQ(WebUrl(), "http://www.kvern.ru");
    EXPECT_EQ(ManualPath(), std::filesystem::path("/opt/svod/Manual.txt"));

    // The key is changed between calls, so both functions have to read the settings anew on each
    // call.
    auto& key = env.settings.Key(kSettingsKeyName);
    key["WebAddress"] = std::string("https://example.org/svod");
    key["Manual"] = std::string("/usr/share/doc/svod/Manual.txt");
    EXPECT_EQ(WebUrl(), "https://example.org/svod");
    EXPECT_EQ(ManualPath(), std::filesystem::path("/usr/share/doc/svod/Manual.txt"));
    ResetReportState();
}

TEST(HelpTexts, StartNoticeEndsWithTheWebAddress) {
    platform::TestEnvironment env;
    EXPECT_EQ(StartNoticeText(),
              "Данная программа спроектирована для обслуживания от одного до нескольких\n"
              "десятков приборов. Задача обслуживания большого количества приборов\n"
              "с высокой степенью автоматизации решается программным обеспечением\n"
              "\"Сеть приборов \"Кверн СП\".\n"
              "Подробнее о нем можно узнать на сайте фирмы по адресу www.kvern.ru");
}

// Where nothing opens them, the user learns what to open by hand; where the
// desktop opens them, nothing is said.
TEST(HelpTexts, HelpCommandsNameWhatCouldNotBeOpened) {
    const struct {
        bool opens;
        std::vector<std::string> texts;
    } cases[] = {
        {true, {}},
        {false,
         {"Не удалось открыть руководство пользователя.\nОткройте файл вручную:\n"
          "/opt/svod/Manual.txt",
          "Не удалось открыть сайт фирмы.\nОткройте в браузере адрес:\nhttp://www.kvern.ru"}},
    };
    for (const auto& c : cases) {
        platform::TestEnvironment env;
        ResetReportState();
        g_Settings.RootDir = "/opt/svod";
        env.shell.opens = c.opens;
        OpenManual();
        OpenWebSite();
        // The shell records the attempt in both cases, so what was opened is the same and only the
        // messages differ.
        EXPECT_EQ(env.shell.opened,
                  (std::vector<std::string>{"/opt/svod/Manual.txt", "http://www.kvern.ru"}));
        EXPECT_EQ(env.notifier.Texts(), c.texts);
        for (const auto& shown : env.notifier.shown)
            EXPECT_EQ(shown.caption, "Svod_6X");
    }
    ResetReportState();
}
