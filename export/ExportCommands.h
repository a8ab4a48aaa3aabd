#pragma once

// The export commands of the main frame. The toggles only flip their setting;
// the frame then updates the check marks of the save-type menu.
void OnFileSave();
void OnFileSendToAccess();
void OnToggleSaveText();
void OnToggleSaveReport();
void OnToggleSaveHeader();
// Quits the Access instance an export left running and releases it.
void AccessQuit();
