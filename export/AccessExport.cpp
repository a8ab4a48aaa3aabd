/*
 * Drives MS Access through automation calls so that it shows a ready-made report fed by text files
 * written just before. ExportToAccess runs the stages in a fixed order: it lets go of an earlier
 * Access, writes the files, creates the application, fetches its command object, then opens the
 * database and the report. A failed stage ends the run with its code, which AccessExportMessage
 * turns into text for the user. The two objects live in g_AccessApplication and g_AccessDoCmd and
 * outlast the export, so the report stays open until ReleaseAccess.
 */
#include "export/AccessExport.h"

#include "export/AccessFiles.h"
#include "export/OutputFile.h"
#include "report/Models.h"
#include "state/ReportState.h"

#include <array>

using platform::AutomationObject;
using platform::InvokeKind;
using platform::Variant;

namespace {

// The report view "print preview" of DoCmd.OpenReport.
constexpr long kAccessPreview = 2;

// Keeps only the success flag of a call; members that hand back an object or a number go to Invoke
// directly instead.
bool Call(AutomationObject& object, int dispatchId, InvokeKind kind,
          const std::vector<Variant>& args = {}) {
    return object.Invoke(dispatchId, kind, args).ok;
}

// The database, opening and showing the report: any failure gives its code;
// what the calls before it did stays.
int OpenDatabaseAndReport() {
    const std::filesystem::path database = FileInFolder(g_Settings.RootDir, kAccessDatabase);
    // u8string gives char8_t elements, so the bytes are copied into a std::string below, still as
    // UTF-8.
    const std::u8string path = database.u8string();
    if (!AccessOpenDatabase(*g_AccessApplication, std::string(path.begin(), path.end()), false))
        return ACCESS_NO_DATABASE;
    const Variant name = Variant::Text(AccessReportName(g_Meter.ModelCode, g_Report.Kind));
    // The chain stops at the first call that fails, so Access is told to become visible only after
    // the report is open and maximized.
    if (!DoCmdOpenReport(*g_AccessDoCmd, name, kAccessPreview, Variant::Text(""),
                         Variant::Text("")) ||
        !DoCmdMaximize(*g_AccessDoCmd) || !AccessSetVisible(*g_AccessApplication, true))
        return ACCESS_NO_REPORT;
    // The report may already be on screen here; without a window handle the result is
    // ACCESS_NO_REPORT all the same.
    const std::optional<long> window = AccessGetMainWindow(*g_AccessApplication);
    if (!window)
        return ACCESS_NO_REPORT;
    platform::AutomationServer().ShowWindowMaximized(*window);
    return ACCESS_SHOWN;
}

} // namespace

bool AccessQuit(AutomationObject& application, long option) {
    return Call(application, DISPID_ACCESS_QUIT, InvokeKind::Method, {Variant::Long(option)});
}

std::unique_ptr<AutomationObject> AccessGetDoCmd(AutomationObject& application) {
    platform::InvokeResult result =
        application.Invoke(DISPID_ACCESS_DOCMD, InvokeKind::PropertyGet, {});
    // A call that succeeds but brings no object also ends as null, so the caller needs one test
    // for both cases.
    return result.ok ? std::move(result.object) : nullptr;
}

bool AccessOpenDatabase(AutomationObject& application, const std::string& path, bool exclusive) {
    return Call(application, DISPID_ACCESS_OPEN_DATABASE, InvokeKind::Method,
                {Variant::Text(path), Variant::Bool(exclusive)});
}

bool AccessSetVisible(AutomationObject& application, bool visible) {
    return Call(application, DISPID_ACCESS_VISIBLE, InvokeKind::PropertyPut,
                {Variant::Bool(visible)});
}

std::optional<long> AccessGetMainWindow(AutomationObject& application) {
    const platform::InvokeResult result =
        application.Invoke(DISPID_ACCESS_MAIN_WINDOW, InvokeKind::Method, {});
    // The number is read only when the variant holds a Long; a value of another type counts as no
    // window.
    if (!result.ok || result.value.type != Variant::Type::Long)
        return std::nullopt;
    return result.value.number;
}

bool DoCmdMaximize(AutomationObject& doCmd) {
    return Call(doCmd, DISPID_DOCMD_MAXIMIZE, InvokeKind::Method);
}

bool DoCmdSetWarnings(AutomationObject& doCmd, const Variant& on) {
    return Call(doCmd, DISPID_DOCMD_SET_WARNINGS, InvokeKind::Method, {on});
}

bool DoCmdOpenReport(AutomationObject& doCmd, const Variant& name, long view, const Variant& filter,
                     const Variant& where) {
    return Call(doCmd, DISPID_DOCMD_OPEN_REPORT, InvokeKind::Method,
                {name, Variant::Long(view), filter, where});
}

// Any kind other than REPORT_DAILY gets the monthly report.
std::string AccessReportName(int modelCode, int reportKind) {
    const AccessRule& access = ModelOrEnri60(modelCode).access;
    return reportKind == REPORT_DAILY ? access.dailyReport : access.monthlyReport;
}

void ReleaseAccess() {
    // The command object came from the application, so it goes first. With nothing held the
    // function does nothing, so it can be called again at any time.
    g_AccessDoCmd.reset();
    if (g_AccessApplication) {
        // The result of quitting is not looked at: the reference is dropped either way.
        AccessQuit(*g_AccessApplication, 0);
        g_AccessApplication.reset();
    }
}

int ExportToAccess() {
    // Comes before the writing, so the program holds no earlier Access even when this export then
    // fails.
    ReleaseAccess();
    if (const int rc = WriteAccessFiles(); rc != ACCESS_SHOWN)
        return rc;
    g_AccessApplication = platform::AutomationServer().CreateObject(kAccessProgramId);
    if (!g_AccessApplication)
        return ACCESS_NOT_STARTED;
    // If this gives null, the Access just started stays in g_AccessApplication and is ended by the
    // next ReleaseAccess.
    g_AccessDoCmd = AccessGetDoCmd(*g_AccessApplication);
    if (!g_AccessDoCmd)
        return ACCESS_NO_INTERFACE;
    // A refusal here does not stop the export; the next stage runs regardless.
    DoCmdSetWarnings(*g_AccessDoCmd, Variant::Bool(false));
    return OpenDatabaseAndReport();
}

std::string AccessExportMessage(int result) {
    switch (result) {
    case ACCESS_SHOWN:
        return {};
    case ACCESS_ARHIV_NO_DATA:
    case ACCESS_READINGS_NO_DATA:
    case ACCESS_RECORDS_NO_DATA:
        return "Недостаточно данных для создания отчета.";
    case ACCESS_ARHIV_NOT_OPENED:
    case ACCESS_GLOBS_NOT_OPENED:
    case ACCESS_GLOBE_NOT_OPENED:
    case ACCESS_UZEL_NOT_OPENED:
    case ACCESS_GLARH_NOT_OPENED:
        return "Не удалось создать временный файл.";
    case ACCESS_NOT_STARTED:
        return "Не удалось запустить MS Access\nРабота с отчетами невозможна";
    case ACCESS_NO_INTERFACE:
        return "Не удалось получить интерфейс MS Access\nРабота с отчетами невозможна";
    case ACCESS_NO_DATABASE:
        return "Не удалось открыть базу данных\nРабота с отчетами невозможна";
    case ACCESS_NO_REPORT:
        return "Не удалось открыть отчет";
    // These codes share the default branch, so a code that has no case of its own also reads as a
    // failed save of the temporary file.
    case ACCESS_ARHIV_NOT_WRITTEN:
    case ACCESS_GLOBS_NOT_WRITTEN:
    case ACCESS_GLOBE_NOT_WRITTEN:
    case ACCESS_UZEL_NOT_WRITTEN:
    case ACCESS_GLARH_NOT_WRITTEN:
    default:
        return "Не удалось сохранить данные во временном файле.";
    }
}
