#pragma once

#include "state/WebAddress.h"

#include <filesystem>
#include <string>

// The manual's place is a setting beside the program's own (value "Manual"),
// with this default.
inline constexpr const char* kManualFileName = "Manual.txt";

// The manual in the program folder unless the setting names another file.
std::filesystem::path ManualPath();

// The two Help commands: the manual and the maker's web site with the
// desktop's programs; when nothing opens them, a message names the file or
// the address, for the user to open by hand.
void OpenManual();
void OpenWebSite();
std::string ManualNotOpenedText(const std::string& path);
std::string WebSiteNotOpenedText(const std::string& url);

inline constexpr const char* kStartNoticeCaption = "Svod_4Q";
std::string StartNoticeText();

inline constexpr const char* kAboutCaption = "О программе Svod_6X";
inline constexpr const char* kAboutVersionLine = "Svod_6X    Версия     4, 0, 0, 24";
inline constexpr const char* kAboutCloseButton = "Закрыть";
