/*
 * Carries out the export commands of the main frame. The save and the Access export each return a
 * result code, which is turned into a message and shown unless it is empty. The toggles change
 * only g_Settings.
 */
#include "export/ExportCommands.h"

#include "export/AccessExport.h"
#include "export/FileSave.h"
#include "platform/Environment.h"
#include "state/ReportState.h"

#include <cctype>

namespace {

// Any value other than 0 becomes 0, so a setting outside 0 and 1 is back in range after one
// toggle.
void Flip(int& saveType) {
    saveType = saveType == 0 ? 1 : 0;
}

bool SameFolderIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // The casts matter because tolower is undefined for negative values, which the bytes of
    // Cyrillic UTF-8 names can be as plain char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void ShowPlainMessage(const std::string& text) {
    platform::ShowMessage(text, platform::Notifier::Icon::None);
}

} // namespace

void OnFileSave() {
    const std::string message = SaveMessage(SaveReportFiles());
    if (!message.empty())
        ShowPlainMessage(message);
}

void OnFileSendToAccess() {
    const std::string programFolder = platform::StandardProgramFolder();
    // This check and the next come before ExportToAccess, so a refusal leaves an earlier Access
    // and its files as they were.
    if (!SameFolderIgnoringCase(g_Settings.RootDir, programFolder)) {
        platform::ShowMessage(
            "Для передачи данных в MS Access программа должна быть установлена  в папку\n" +
            programFolder);
        return;
    }
    if (!g_Tables.Ready) {
        ShowPlainMessage("Не выполнено считывание данных, передача в MS Access невозможна");
        return;
    }
    const std::string message = AccessExportMessage(ExportToAccess());
    if (!message.empty())
        ShowPlainMessage(message);
}

void OnToggleSaveText() {
    Flip(g_Settings.SaveText);
}
void OnToggleSaveReport() {
    Flip(g_Settings.SaveReport);
}
void OnToggleSaveHeader() {
    Flip(g_Settings.SaveHeader);
}

// An overload beside AccessQuit(application, option), which ReleaseAccess calls; this one takes no
// arguments and also drops both objects.
void AccessQuit() {
    ReleaseAccess();
}
