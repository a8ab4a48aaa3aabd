#include "report/Dispatcher.h"

#include "platform/RecordingDevice.h"

#include "tests/report/ArchiveText.h"
#include "view/ColumnLayout.h"
#include "view/Draw61.h"

#include <gtest/gtest.h>

using testing_archive::FakeWindow;

namespace {

class Fixtures61 : public testing_archive::ReportTest {};

// The running totals below the summary table come from the meter's header
// line, whose first names stand over the time stamp.
TEST_F(Fixtures61, DrawsTheRunningTotalsOfTheReportFile) {
    FakeWindow window;
    const std::filesystem::path file =
        std::filesystem::path(SVOD_FIXTURES) / "61" / "Enri61MMonthly.rpt";
    ASSERT_EQ(LoadReportFile(&window, &file), LOAD_BUILT);
    FillColumnLayout();
    platform::RecordingDevice dc;
    DrawReport61(dc, 2);
    for (const auto& [text, x] :
         {std::pair{"100.500", 460}, {"108.000", 460}, {"500.000", 710}, {"7.000", 960}}) {
        const auto* drawn = dc.FirstText(text);
        ASSERT_NE(drawn, nullptr) << text;
        EXPECT_EQ(drawn->x, x) << text;
    }
}

} // namespace
