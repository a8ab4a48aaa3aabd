/*
 * Fills the global report state with a finished monthly ЭНРИ-60 report, so that drawing and
 * printing can be tested without running a builder. MakeMonthlyReport sets the report, header and
 * meter fields, then recreates two tables: the display lines, with daily rows and two summary
 * rows, and the reading lines. The small functions above it produce the form-feed format of single
 * lines. Nothing is marked as drawn, so a test that needs that flag has to set it.
 */
#pragma once

#include "platform/Format.h"
#include "state/ReportState.h"

#include <map>
#include <string>
#include <vector>

// ЭНРИ-60 result tables made by hand in the builder's row format: cell 0 the
// date, cells 1 .. 45 the values, 46 "Wсум" in data rows, closing "\f".
namespace fixture60 {

using Cells = std::map<int, std::string>;

// This is the order of the archive columns, with four names for each channel. The display rows
// have only three cells for a channel, so from "m0" on a position here is not a cell number there.
inline const char* const kHeaderNames[] = {
    "W11",   "W21",   "W31",    "Tраб1",  "Tотк1",  "TНС11", "TНС21", "TНС31", "W12", "W22",
    "W32",   "Tраб2", "Tотк2",  "TНС12",  "TНС22",  "TНС32", "W13",   "W23",   "W33", "Tраб3",
    "Tотк3", "TНС13", "TНС23",  "TНС33",  "m0",     "t0",    "P0",    "СС0",   "m1",  "t1",
    "P1",    "СС1",   "m2",     "t2",     "P2",     "СС2",   "m3",    "t3",    "P3",  "СС3",
    "m4",    "t4",    "P4",     "СС4",    "m5",     "t5",    "P5",    "СС5",   "m6",  "t6",
    "P6",    "СС6",   "СС_ТС1", "СС_ТС2", "СС_ТС3", "Wсум"};

inline std::string HeaderLine() {
    std::string line;
    for (const char* name : kHeaderNames)
        line += std::string("\t") + name + "\f";
    return line;
}

// A row: every value cell "1.000" unless given.
inline std::string Row(const std::string& first, const Cells& cells, int lastCell = 46) {
    // Row("x", {{2, "5"}}, 3) gives "x", "1.000", "5" and "1.000", each closed by a form feed.
    // Numbers beyond lastCell are ignored.
    std::string row = first;
    for (int c = 1; c <= lastCell; ++c) {
        const auto given = cells.find(c);
        row += "\f" + (given != cells.end() ? given->second : std::string("1.000"));
    }
    return row + "\f";
}

// A reading line: the time text and the archive cells in header order.
inline std::string Reading(const std::string& time, const std::map<std::string, double>& values) {
    std::string line = time + "\f";
    // The loop runs over the names, not over the given values, so a key that is not in the list is
    // silently left out and a name without a value reads 0.000.
    for (const char* name : kHeaderNames) {
        const auto given = values.find(name);
        line += platform::Format("\t%.3f\f", given != values.end() ? given->second : 0.0);
    }
    return line;
}

// `days` daily rows of plausible values, then "Среднее:" and "Итого:".
inline void MakeMonthlyReport(int days, const std::string& form) {
    g_Tables.Ready = true;
    g_Report.FormName = form;
    g_Report.Kind = REPORT_MONTHLY;
    g_Report.FormCode = form == kFormA0 ? FORM_A0 : FORM_STANDARD;
    g_Report.HourlyRows = 0;
    g_Report.PeriodTitle = "за январь 2009 г.";
    g_Header.Consumer = "МУП Теплосеть";
    g_Header.Address = "ул. Ленина, 1";
    g_Header.Contract = "12/09";
    g_Header.ColdWaterTemp = "5";
    g_Header.Systems = {"1", "1", "1"};
    g_Meter.ModelCode = MODEL_60;
    g_Meter.Number = "1234";
    std::vector<std::string>& lines = RecreateTable(g_Tables.DisplayLines);
    lines.push_back("0\t0__0__0__0__0__0__0__0\t" + form);
    lines.push_back(HeaderLine());
    // The date is always in January, so days must not exceed 31.
    for (int d = 1; d <= days; ++d) {
        Cells cells;
        for (int k = 0; k < 3; ++k) {
            // The eight cells of a system follow each other, hence the step of 8: on day 1 the
            // cells 1, 9 and 17 get 11.000, 12.000 and 13.000.
            cells[1 + 8 * k] = platform::Format("%.3f", 10.0 + d + k);
            cells[4 + 8 * k] = "24.00";
        }
        // Seven channels of three cells fill 25 to 45. On day 1 channel 0 gets 98.000 and 46.00,
        // channel 1 gets 101.000 and 71.00.
        for (int n = 0; n <= 6; ++n) {
            // Odd channels are supply pipes: warmer, and a little more mass.
            cells[25 + 3 * n] = platform::Format("%.3f", 100.0 + d - (n % 2 ? 0 : 3));
            cells[26 + 3 * n] = platform::Format("%.2f", n % 2 ? 70.0 + d % 3 : 45.0 + d % 5);
            cells[27 + 3 * n] = "0.40";
        }
        lines.push_back(Row(platform::Format("%02d.01.2009 00:00", d), cells));
    }
    Cells averages, totals;
    for (int k = 0; k < 3; ++k) {
        // Three days give 72.00. The other cells of both summary rows stay at "1.000" and are not
        // worked out from the daily rows.
        totals[4 + 8 * k] = platform::Format("%.2f", 24.0 * days);
        for (int c = 5; c <= 8; ++c)
            averages[c + 8 * k] = "";
    }
    // Summary rows end at cell 45, as they have no "Wсум".
    lines.push_back(Row("Среднее:", averages, 45));
    lines.push_back(Row("Итого:", totals, 45));
    std::vector<std::string>& readings = RecreateTable(g_Tables.ReadingLines);
    readings.push_back(
        Reading("01.01.2009 00:00", {{"W11", 1000.0}, {"m1", 50.0}, {"Tотк1", 7200}}));
    readings.push_back(
        Reading("31.01.2009 00:00", {{"W11", 1400.0}, {"m1", 3150.0}, {"Tотк1", 18000}}));
}

} // namespace fixture60
