#pragma once

#include "state/SettingsKey.h"

// 0 loaded; 1 the key or RootDir is missing. After 1 the caller must not
// save the defaults over what the store holds.
int LoadSettings();
// 0 written; 1 the key cannot be opened.
int SaveSettings();

// The start notice flag kept beside the settings.
bool StartNoticeWanted();
void StoreStartNoticeShown();
