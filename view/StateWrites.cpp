/*
 * Writes the report-state fields that drawing changes, each by a plain overwrite of shared
 * globals, so repeating a call changes nothing further.
 */
#include "view/StateWrites.h"

namespace view {

void UseStandardForm() {
    g_Report.FormName = kFormStandard;
}

void DropColdWaterTemperature() {
    g_Header.ColdWaterTemp.clear();
}

void TickFirstHeatSystem() {
    g_Header.Systems[0] = "1";
}

void StoreCumulativeHours(std::size_t system, double SystemTimes::*counter, double hours) {
    g_TimeTotals.Systems[system].*counter = hours;
}

void MarkReportDrawn() {
    g_Tables.Drawn = true;
}

} // namespace view
