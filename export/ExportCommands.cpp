#include "export/ExportCommands.h"

// Placeholder until the exports land.
void OnFileSave() {}
void OnFileSendToAccess() {}
void OnToggleSaveText() {}
void OnToggleSaveReport() {}
void OnToggleSaveHeader() {}
void AccessQuit() {}
