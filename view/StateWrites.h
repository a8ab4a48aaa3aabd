#pragma once

#include "state/ReportState.h"

// Every change the drawing routines make to the report state. A builder draws
// the report (ReportWindow::DrawActiveView) before it writes LastRep.rpt, and
// the saved file holds the header and form as the drawing left them: drawing
// must therefore come before saving, or the next start would show another
// form, heat system or cold-water temperature than the screen did.

namespace view {

// The ЭНРИ-61, ЭНРИ-62 and ЭНРИ-63 reports have the standard form only.
void UseStandardForm();
// The ЭНРИ-61 and ЭНРИ-62 reports show no cold-water temperature.
void DropColdWaterTemperature();
// The ЭНРИ-61 family has no page without a heat system: the first is ticked.
void TickFirstHeatSystem();
// A cumulative ЭНРИ-60 archive's failure and abnormal-situation hours of
// heat system `system` (0-based), from its first and last readings; the
// drawing is the first to read both.
void StoreCumulativeHours(std::size_t system, double SystemTimes::*counter, double hours);
// Printing needs a report that was drawn once.
void MarkReportDrawn();

} // namespace view
