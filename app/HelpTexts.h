#pragma once

#include <filesystem>
#include <string>

// The maker's web address and the manual's place are settings beside the
// program's own (values "WebAddress" and "Manual"), with these defaults.
inline constexpr const char* kDefaultWebAddress = "www.kvern.ru";
inline constexpr const char* kManualFileName = "Manual.txt";

std::string WebAddress();
// The address as the shell opens it: a scheme is added when it has none.
std::string WebUrl();
// The manual in the program folder unless the setting names another file.
std::filesystem::path ManualPath();

inline constexpr const char* kStartNoticeCaption = "Svod_4Q";
std::string StartNoticeText();

inline constexpr const char* kAboutCaption = "О программе Svod_6X";
inline constexpr const char* kAboutVersionLine = "Svod_6X    Версия     4, 0, 0, 24";
inline constexpr const char* kAboutCloseButton = "Закрыть";
