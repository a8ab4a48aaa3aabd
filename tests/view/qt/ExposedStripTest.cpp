// A paint of an exposed strip leaves texts and lines out that cannot reach
// it: inside the strip it must give the pixels a paint of the whole view gives.

#include "platform/Environment.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"
#include "view/qt/ReportView.h"

#include <QImage>
#include <QRegion>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QImage Paint(QWidget& canvas, const QRect& area) {
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    canvas.render(&image, area.topLeft(), QRegion(area));
    return image;
}

// The canvas of a view over the report in the state, painted whole and in
// strips: a scroll step down and one to the right, at the top, inside and at
// the end.
void ExpectStripsAsTheWholePaint() {
    CSvod_6XView view;
    view.DrawNow();
    QWidget& canvas = *view.widget();
    canvas.resize(view.ContentSize());
    const QImage whole = Paint(canvas, canvas.rect());
    const int w = canvas.width(), h = canvas.height();
    const QRect strips[] = {{0, 0, w, 20},      {0, h / 7, w, 20}, {0, h / 3 + 5, w, 20},
                            {0, h - 20, w, 20}, {w / 2, 0, 20, h}, {w - 20, 0, 20, h},
                            {w / 5, h / 9, 37, 23}};
    for (const QRect& strip : strips) {
        const QImage part = Paint(canvas, strip);
        int differing = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                differing += part.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << strip.x() << "," << strip.y() << " " << strip.width() << "x"
                                << strip.height();
    }
}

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
        ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT);
        ExpectStripsAsTheWholePaint();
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
        ExpectStripsAsTheWholePaint();
    }
    ResetReportState();
}

} // namespace
