/*
 * Saves the current report in the file types chosen in the settings. SaveReportFiles first checks
 * the settings, the report and the meter number, then asks for the folder, and only then goes
 * through kSaveTypes, probing and writing one file per chosen type. Files written before a failure
 * stay. SaveMessage gives the user's text for the result.
 */
#include "export/FileSave.h"

#include "export/OutputFile.h"
#include "export/TextTable.h"
#include "platform/Environment.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"

#include <array>
#include <vector>

namespace {

// Takes a pointer to match the write member of SaveType. A missing table is passed on as an empty
// one, which WriteTextTable refuses as too short.
int WriteTextTableOfReport(const std::filesystem::path* file) {
    static const std::vector<std::string> none;
    return WriteTextTable(*file, g_Tables.AllLines ? *g_Tables.AllLines : none);
}

// One row per file type. chosen points to a member of AppSettings, so the setting is read at the
// time of the save; write gives 0 on success, and failed is the result for anything else.
struct SaveType {
    int AppSettings::*chosen;
    const char* extension;
    int (*write)(const std::filesystem::path* file);
    SaveResult failed;
};

constexpr std::array<SaveType, 3> kSaveTypes{{
    {.chosen = &AppSettings::SaveReport,
     .extension = ".rpt",
     .write = WriteReportFile,
     .failed = SAVE_REPORT_FAILED},
    {.chosen = &AppSettings::SaveHeader,
     .extension = ".hdr",
     .write = WriteHeaderFile,
     .failed = SAVE_HEADER_FAILED},
    {.chosen = &AppSettings::SaveText,
     .extension = ".txt",
     .write = WriteTextTableOfReport,
     .failed = SAVE_TEXT_FAILED},
}};

// Only 1 counts as chosen; any other value means off.
bool Chosen(int saveType) {
    return saveType == 1;
}

} // namespace

SaveResult SaveReportFiles() {
    const AppSettings& s = g_Settings;
    if (!Chosen(s.SaveReport) && !Chosen(s.SaveHeader) && !Chosen(s.SaveText))
        return SAVE_NO_TYPES;
    // The header file alone can be saved before any report is ready.
    if ((Chosen(s.SaveReport) || Chosen(s.SaveText)) && !g_Tables.Ready)
        return SAVE_NO_REPORT;
    // The number may come from a loaded report file: it must name a file in
    // the chosen folder and nothing else. No number yet names the files by
    // their extensions alone.
    if (!g_Meter.Number.empty() && !IsSafeFileBaseName(g_Meter.Number))
        return SAVE_BAD_NUMBER;
    // The picker works on a copy, so cancelling leaves InitDir unchanged.
    std::string folder = g_Settings.InitDir;
    if (!platform::Env().shell->PickFolder(kSaveFolderTitle, folder))
        return SAVE_CANCELLED;
    // A picked root such as "D:\" is kept as "D:"; FileInFolder puts the separator back.
    g_Settings.InitDir = platform::CutTrailingSeparator(folder);

    for (const SaveType& type : kSaveTypes) {
        if (!Chosen(g_Settings.*type.chosen))
            continue;
        const std::filesystem::path file =
            FileInFolder(g_Settings.InitDir, g_Meter.Number + type.extension);
        // Tested for each file in turn, so a later type can still fail here after earlier ones
        // were written.
        if (!CanCreateFile(file))
            return SAVE_NOT_OPENED;
        if (type.write(&file) != 0)
            return type.failed;
    }
    return SAVE_DONE;
}

std::string SaveMessage(int result) {
    switch (result) {
    case SAVE_NO_TYPES:
        return "Не указаны типы сохраняемых файлов, сохранение невозможно";
    case SAVE_NO_REPORT:
        return "Не выполнено считывание данных, сохранение невозможно";
    case SAVE_BAD_NUMBER:
        return "Номер прибора не годится для имени файла, сохранение невозможно";
    case SAVE_NOT_OPENED:
        return "Невозможно открыть файл";
    case SAVE_REPORT_FAILED:
        return "Не удалось произвести сохранение отчета";
    case SAVE_HEADER_FAILED:
        return "Не удалось произвести сохранение данных для шапки";
    case SAVE_TEXT_FAILED:
        return "Не удалось произвести сохранение текстовой таблицы";
    // SAVE_DONE and SAVE_CANCELLED end here: neither needs a message.
    default:
        return {};
    }
}
