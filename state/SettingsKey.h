#pragma once

#include "platform/SettingsStore.h"

#include <memory>
#include <string>

inline constexpr const char* kSettingsKeyName = "Svod_6X";

// The program's key below HKCU\SOFTWARE\Kverno, created when missing; null on failure.
std::unique_ptr<platform::SettingsKey> OpenSettingsKey(const std::string& name);

// The text value `name` of the program's key; empty when the key or the value is missing.
std::string SettingText(const char* name);
