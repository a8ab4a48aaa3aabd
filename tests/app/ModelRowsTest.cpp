// Every part of the program reads the model's row: each row has what every
// part needs, and a code no row lists is treated alike everywhere.
#include "app/HeaderDialogLogic.h"
#include "export/AccessExport.h"
#include "export/AccessFiles.h"
#include "export/TextTable.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/Dispatcher.h"
#include "report/Models.h"
#include "view/ColumnLayout.h"
#include "view/Printing.h"
#include "view/ReportDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every call the view's draw makes on the recording device, one line each.
std::vector<std::string> DrawnOnTheView() {
    // Entries are flattened to text so that two drawings compare as plain vectors; a difference in
    // kind, position, value or text changes a line.
    platform::RecordingDevice dc;
    OnDraw(dc);
    std::vector<std::string> calls;
    for (const platform::RecordingDevice::Entry& e : dc.log)
        calls.push_back(std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.x) + "," +
                        std::to_string(e.y) + "," + std::to_string(e.x2) + "," +
                        std::to_string(e.y2) + " " + std::to_string(e.value) + " " + e.text);
    return calls;
}

// ByModel's defaulted comparison needs this operator for its header member, so it has to stand
// before that struct. A field added to HeaderControlStates takes no part in the comparison until
// it is listed here.
bool operator==(const HeaderControlStates& x, const HeaderControlStates& y) {
    return x.systems == y.systems && x.coldWaterPressure == y.coldWaterPressure &&
           x.scaleAndUnit == y.scaleAndUnit && x.layout == y.layout;
}

// What each part of the program makes of the current model code.
struct ByModel {
    std::vector<std::string> display;
    std::vector<std::string> drawing;
    std::vector<int> pages;
    platform::Size paper;
    std::vector<std::string> textTable;
    std::string uzel;
    std::string accessDaily, accessMonthly;
    HeaderControlStates header;
    int headerLayout = -1;

    bool operator==(const ByModel&) const = default;
};

// Builds from the current ArchiveLines, which must exist, before anything is collected, since the
// later steps work from the tables and header state that the build leaves.
ByModel WhatThePartsMake() {
    ByModel made;
    BuildReportForModel(nullptr, *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    made.display = *g_Tables.DisplayLines;
    made.pages = view::PlanPrint().pages;
    made.paper = PaperSizeMm();
    made.textTable = FormatTextTable(*g_Tables.DisplayLines);
    made.uzel = UzelData();
    made.accessDaily = AccessReportName(g_Meter.ModelCode, REPORT_DAILY);
    made.accessMonthly = AccessReportName(g_Meter.ModelCode, REPORT_MONTHLY);
    HeaderFields fields = HeaderFieldsFrom(g_Header);
    made.header = OpenHeaderDialog(g_Meter.ModelCode, fields);
    // Taken after OpenHeaderDialog, so that a layout it sets for the model is part of the
    // comparison.
    made.headerLayout = fields.Layout;
    made.drawing = DrawnOnTheView();
    return made;
}

TEST(ModelRows, EveryRowHasWhatEveryPartNeeds) {
    platform::TestEnvironment env;
    for (const ModelRow& row : ModelRows()) {
        ResetReportState();
        g_Meter.ModelCode = row.code;
        g_Header.Systems = {"1", "1", "1"};
        // Marks a report as ready without building one: the row's drawing and page plan have to
        // cope with tables that are still null.
        g_Tables.Ready = true;
        EXPECT_FALSE(DrawnOnTheView().empty()) << row.name;
        // ResetReportState cleared this flag, so only the OnDraw call above can have set it.
        EXPECT_TRUE(g_Tables.Drawn) << row.name;
        EXPECT_FALSE(view::PlanPrint().pages.empty()) << row.name;
        EXPECT_EQ(AccessReportName(row.code, REPORT_DAILY), row.access.dailyReport);
    }
    ResetReportState();
}

TEST(ModelRows, UnknownCodeIsTreatedAsEnri60Everywhere) {
    platform::TestEnvironment env;
    ResetReportState();
    FillColumnLayout(); // as the view does when it is made
    const std::filesystem::path file = SVOD_FIXTURES "/60/DailyWithNoDataHour.rpt";
    ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT);
    ASSERT_EQ(g_Meter.ModelCode, MODEL_60);
    const ByModel enri60 = WhatThePartsMake();
    for (const int code : {0, -1, 7, 1000}) {
        // Loading the file set the code to MODEL_60, so it is replaced only afterwards; the
        // archive lines stay the same, and none of the four codes is a MODEL_ constant.
        g_Meter.ModelCode = code;
        EXPECT_TRUE(WhatThePartsMake() == enri60) << code;
    }
    ResetReportState();
}

} // namespace
