/*
 * Moves the program's settings between the settings key and g_Settings, and keeps the start notice
 * flag in the same key. Loading begins from defaults and overlays the stored values, so g_Settings
 * is filled even when loading fails. The notice flag bypasses g_Settings and is read and written
 * directly.
 */
#include "app/Settings.h"

#include "platform/Environment.h"
#include "state/ReportState.h"

namespace {

// An absent value leaves the field alone, so the default set before loading stays.
void ReadNumberInto(platform::SettingsKey& key, const char* name, int& field) {
    if (const auto value = key.ReadNumber(name))
        field = *value;
}

// Tries the documents folder, then the home folder; a folder reported as empty text counts as
// missing, so the result is never empty.
std::string DefaultInitDir() {
    auto& shell = *platform::Env().shell;
    if (auto documents = shell.DocumentsFolder(); documents && !documents->empty())
        return *documents;
    // Where Windows falls back to "C:", the home folder is the nearest root.
    if (auto home = shell.HomeFolder(); home && !home->empty())
        return *home;
    return "C:";
}

} // namespace

int LoadSettings() {
    SetDefaultSettings();
    {
        auto key = OpenSettingsKey(kSettingsKeyName);
        if (!key)
            return 1;
        // RootDir is the one value that must exist; without it the load stops before the other
        // values are read.
        const auto root = key->ReadText("RootDir");
        if (!root || root->empty())
            return 1;
        g_Settings.RootDir = platform::CutTrailingSeparator(*root);
    }
    auto key = OpenSettingsKey(kSettingsKeyName);
    if (!key)
        return 1;
    if (const auto initDir = key->ReadText("InitDir"))
        g_Settings.InitDir = platform::CutTrailingSeparator(*initDir);
    // Covers both an absent InitDir and one stored as empty text.
    if (g_Settings.InitDir.empty())
        g_Settings.InitDir = DefaultInitDir();
    ReadNumberInto(*key, "ComPort", g_Settings.ComPort);
    ReadNumberInto(*key, "Speed", g_Settings.Speed);
    if (const auto tel = key->ReadText("Tel"))
        g_Settings.Tel = *tel;
    ReadNumberInto(*key, "Choice", g_Settings.Choice);
    ReadNumberInto(*key, "GlobPannel", g_Settings.GlobPannel);
    ReadNumberInto(*key, "SaveReport", g_Settings.SaveReport);
    ReadNumberInto(*key, "SaveHeader", g_Settings.SaveHeader);
    ReadNumberInto(*key, "SaveText", g_Settings.SaveText);
    return 0;
}

int SaveSettings() {
    auto key = OpenSettingsKey(kSettingsKeyName);
    if (!key)
        return 1;
    // RootDir is read by LoadSettings but not written here, so a save leaves the stored one as it
    // was.
    key->WriteNumber("ComPort", g_Settings.ComPort);
    key->WriteNumber("Speed", g_Settings.Speed);
    key->WriteNumber("Choice", g_Settings.Choice);
    key->WriteText("Tel", g_Settings.Tel);
    key->WriteText("InitDir", g_Settings.InitDir);
    key->WriteNumber("GlobPannel", g_Settings.GlobPannel);
    key->WriteNumber("SaveReport", g_Settings.SaveReport);
    key->WriteNumber("SaveHeader", g_Settings.SaveHeader);
    key->WriteNumber("SaveText", g_Settings.SaveText);
    return 0;
}

bool StartNoticeWanted() {
    auto key = OpenSettingsKey(kSettingsKeyName);
    if (!key)
        return false;
    const auto flag = key->ReadText("StartMessage");
    // An absent flag means the notice is still wanted; the text "0" turns it off.
    return !flag || *flag != "0";
}

void StoreStartNoticeShown() {
    // If the key cannot be opened, nothing is stored and no error is reported.
    if (auto key = OpenSettingsKey(kSettingsKeyName))
        key->WriteText("StartMessage", "0");
}
