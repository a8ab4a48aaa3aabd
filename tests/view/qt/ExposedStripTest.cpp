/*
 * Compares partial repaints of the report canvas with a whole paint, pixel by pixel, for reports
 * loaded from files and for a generated month in two forms. Each round resets the global report
 * state, fills it and leaves the comparison to the strip helper, which builds its own view over
 * that state. The reset at the end of a test keeps its report from reaching the next one.
 */
#include "platform/Environment.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "tests/view/qt/StripPaint.h"
#include "view/ColumnLayout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExposedStrip, PaintsWhatTheWholePaintHasThere) {
    const char* fixtures[] = {"60/MonthlyGcalGapRollOver.rpt", "61/Enri61MPlusDaily.rpt",
                              "62/daily-gap-and-drift.rpt", "63/enri63m-monthly-no-data.rpt"};
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        platform::TestEnvironment env;
        ResetReportState();
        QTemporaryDir dir;
        g_Settings.RootDir = dir.path().toStdString();
        const std::filesystem::path file = std::filesystem::path(SVOD_FIXTURES) / fixture;
        // No window is passed, since the strip helper draws the view itself. A failed load ends
        // the test before an unbuilt report could be compared.
        ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT);
        strippaint::ExpectStripsAsTheWholePaint();
    }
    ResetReportState();
}

// Rows a strip cannot show are left out, in either form of a month.
TEST(ExposedStrip, LeavesOutRowsOfBothForms) {
    for (const char* form : {kFormStandard, kFormA0}) {
        SCOPED_TRACE(form);
        platform::TestEnvironment env;
        ResetReportState();
        FillColumnLayout();
        fixture60::MakeMonthlyReport(31, form);
        g_Tables.Drawn = true;
        strippaint::ExpectStripsAsTheWholePaint();
    }
    ResetReportState();
}

} // namespace
