#pragma once

#include "state/ReportState.h"

#include <array>

namespace report {

// What a build reads and writes beside the result tables, as it stands when
// taken; Install() puts it back in place.
struct BuildState {
    MeterIdentity meter = g_Meter;
    ReportChoice report = g_Report;
    ReportHeader header = g_Header;
    TimeTotals timeTotals = g_TimeTotals;
    EmergencyTotals63 totals63 = g_Totals63;
    std::array<double, 10> totals62 = g_Totals62;

    void Install() const {
        g_Meter = meter;
        g_Report = report;
        g_Header = header;
        g_TimeTotals = timeTotals;
        g_Totals63 = totals63;
        g_Totals62 = totals62;
    }
};

} // namespace report
