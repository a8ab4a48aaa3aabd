/*
 * Stateless arithmetic and text helpers for the report builders.
 */
#include "report/BuilderHelpers.h"

#include "report/RowCells.h"
#include "state/ReportState.h"

namespace report {

double HeatUnitFactor(int selection) {
    return selection == 2 ? 4.1868 : selection == 3 ? 1.163 : 1.0;
}

// Both bounds count, so 23.98 hours weigh 24 in a monthly report; in another kind only values near
// 1 snap and 23.98 stays.
double SnappedHours(double hours, int reportKind) {
    if (reportKind == REPORT_MONTHLY)
        return hours >= 23.97 && hours <= 24.03 ? 24.0 : hours;
    return hours >= 0.97 && hours <= 1.03 ? 1.0 : hours;
}

std::string StampCellsText(const std::string& row) {
    std::string text = WithoutTabs(row);
    const std::size_t cut = text.find('\f');
    return cut == std::string::npos ? text + "\f" : text.substr(0, cut + 1);
}

} // namespace report
