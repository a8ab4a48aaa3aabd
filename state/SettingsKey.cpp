/*
 * Reads text settings through the platform's settings store, opening the key for each lookup and
 * holding it no longer.
 */
#include "state/SettingsKey.h"

#include "platform/Environment.h"

std::unique_ptr<platform::SettingsKey> OpenSettingsKey(const std::string& name) {
    return platform::Env().settings->OpenKey(name);
}

std::string SettingText(const char* name) {
    if (auto key = OpenSettingsKey(kSettingsKeyName))
        if (auto value = key->ReadText(name))
            return *value;
    return {};
}
