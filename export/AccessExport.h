#pragma once

#include "platform/Automation.h"
#include "state/ReportState.h"

#include <memory>
#include <optional>
#include <string>

inline constexpr const char* kAccessProgramId = "Access.Application";
inline constexpr const char* kAccessDatabase = "Svod_6X.mdb";

// Dispatch ids of the members the program calls.
constexpr int DISPID_ACCESS_QUIT = 2016;
constexpr int DISPID_ACCESS_DOCMD = 2025;
constexpr int DISPID_ACCESS_OPEN_DATABASE = 2140;
constexpr int DISPID_ACCESS_VISIBLE = 2148;
constexpr int DISPID_ACCESS_MAIN_WINDOW = 2163;
constexpr int DISPID_DOCMD_MAXIMIZE = 1015;
constexpr int DISPID_DOCMD_SET_WARNINGS = 1035;
constexpr int DISPID_DOCMD_OPEN_REPORT = 1039;

// The thin calls, each one member of one object; false (or none) when the
// server raised an error.
bool AccessQuit(platform::AutomationObject& application, long option);
std::unique_ptr<platform::AutomationObject> AccessGetDoCmd(platform::AutomationObject& application);
bool AccessOpenDatabase(platform::AutomationObject& application, const std::string& path,
                        bool exclusive);
bool AccessSetVisible(platform::AutomationObject& application, bool visible);
std::optional<long> AccessGetMainWindow(platform::AutomationObject& application);
bool DoCmdMaximize(platform::AutomationObject& doCmd);
bool DoCmdSetWarnings(platform::AutomationObject& doCmd, const platform::Variant& on);
bool DoCmdOpenReport(platform::AutomationObject& doCmd, const platform::Variant& name, long view,
                     const platform::Variant& filter, const platform::Variant& where);

// The ready-made report of the database for the model and report kind.
std::string AccessReportName(int modelCode, int reportKind);

// Lets go of the command object, then quits and lets go of Access.
void ReleaseAccess();

// Releases an earlier Access, writes the text files, starts Access and shows
// the model's report; the ACCESS_* codes of export/AccessFiles.h.
int ExportToAccess();

// The message for a result of ExportToAccess; empty for success.
std::string AccessExportMessage(int result);
