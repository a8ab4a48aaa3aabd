/*
 * Defines the shared report state and the few routines that reset it or derive values from it.
 * ApplyFormRule turns the report kind and header layout into the form fields, which IsHourlyLayout
 * then reads, so the rule has to run again after either input changes. The unit names are looked
 * up from the header's flags on each call.
 */
#include "state/ReportState.h"

AppSettings g_Settings;
LinkState g_Link;
MeterIdentity g_Meter;
ReportChoice g_Report;
ReportHeader g_Header;
ReportTables g_Tables;
TimeTotals g_TimeTotals;
EmergencyTotals63 g_Totals63;
std::array<double, 10> g_Totals62{};
ColumnLayoutTables g_ColumnLayout;
const std::array<std::string, 4> g_HeatUnitNames{"ГДж", "ТДж", "Гкал", "Ткал"};
const std::array<std::string, 2> g_MassUnitNames{"т", "кт"};
FontCandidates g_FontCandidates;
std::string g_CollectorFormName = kFormA0;
std::string g_CollectorScheme;
std::array<int, 18> g_TabStops{};
// Nine stops are used; the routine that passes it hands 18 positions, so the
// rest stay 0.
std::array<int, 18> g_AlarmTabStops{};
std::unique_ptr<platform::AutomationObject> g_AccessApplication;
std::unique_ptr<platform::AutomationObject> g_AccessDoCmd;

// Empty braces bring back the member initialisers of the header, not plain zeros: EndFromPicker
// becomes true again, for example.
void ResetReportState() {
    g_Settings = {};
    g_Link = {};
    g_Meter = {};
    g_Report = {};
    g_Header = {};
    g_Tables = {};
    g_TimeTotals = {};
    g_Totals63 = {};
    g_Totals62 = {};
    g_ColumnLayout = {};
    g_FontCandidates = {};
    g_CollectorFormName = kFormA0;
    g_CollectorScheme.clear();
    g_TabStops = {};
    g_AlarmTabStops = {};
    // The command object belongs to the application: it goes first.
    g_AccessDoCmd.reset();
    g_AccessApplication.reset();
}

void SetDefaultSettings() {
    g_Settings.RootDir = "C:\\";
    g_Settings.InitDir.clear();
    g_Settings.Tel.clear();
    g_Settings.ComPort = 1;
    g_Settings.Speed = 9600;
    g_Settings.Choice = LINK_PORT;
    g_Settings.GlobPannel = 0;
    g_Settings.SaveReport = 0;
    g_Settings.SaveHeader = 0;
    g_Settings.SaveText = 0;
}

void ApplyMainFrameResets() {
    g_Report.Kind = REPORT_MONTHLY;
    g_Link.PendingOperation = OP_NONE;
    SetDefaultSettings();
}

// Kind is tested first, so the header's layout matters only for a report that is not daily.
void ApplyFormRule() {
    if (g_Report.Kind == REPORT_DAILY) {
        g_Report.FormName = kFormStandard;
        g_Report.FormCode = FORM_STANDARD;
        g_Report.HourlyRows = 1;
    } else if (g_Header.Layout == LAYOUT_BY_SYSTEMS) {
        g_Report.FormName = kFormA0;
        g_Report.FormCode = FORM_A0;
        g_Report.HourlyRows = 0;
    } else {
        g_Report.FormName = kFormStandard;
        g_Report.FormCode = FORM_STANDARD;
        g_Report.HourlyRows = 0;
    }
}

bool IsHourlyLayout() {
    return g_Report.FormName == kFormStandard && g_Report.HourlyRows == 1 &&
           g_Report.FormCode == FORM_STANDARD;
}

// The assignment also drops a pending completion, so the dereference returns the new empty list
// and runs nothing. The reference holds only until the table is replaced or reset.
std::vector<std::string>& RecreateTable(Table& table) {
    table = std::make_unique<std::vector<std::string>>();
    return *table;
}

const std::string& HeatUnitName() {
    // The unit picks the pair and the scale the entry within it: HeatUnit 1 with HeatScale 1 gives
    // 2 + 1 = 3, "Ткал". Any value other than 1 counts as 0, which keeps the index in 0..3.
    const int index = (g_Header.HeatUnit == 1 ? 2 : 0) + (g_Header.HeatScale == 1 ? 1 : 0);
    return g_HeatUnitNames[static_cast<std::size_t>(index)];
}

const std::string& MassUnitName() {
    return g_MassUnitNames[g_Header.HeatScale == 1 ? 1 : 0];
}
