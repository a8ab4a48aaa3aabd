// Before the first report everything the program writes, opens or refuses
// works from the start values of the report state.
#include "app/HeaderDialogLogic.h"
#include "export/AccessExport.h"
#include "export/ExportCommands.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"
#include "view/Printing.h"
#include "view/ReportDrawing.h"

#include <gtest/gtest.h>

namespace {

class StartValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
    platform::TestEnvironment env;
};

class NoPrinter : public view::PrintBackend {
public:
    Choice ChoosePrinter(view::Orientation) override {
        asked = true;
        return Choice::Cancelled;
    }
    platform::DeviceContext& Printer() override { return device; }
    bool asked = false;
    platform::RecordingDevice device;
};

} // namespace

TEST_F(StartValuesTest, TheFirstReportFileHoldsTheStartHeaderOnly) {
    // Consumer, address, contract, device type, print font, two addenda, the
    // cold-water line, three systems not shown, ГДж, "1 : 1", summary layout.
    EXPECT_EQ(ReportFileLines(),
              (std::vector<std::string>{"", "", "", "ЭНРИ-60", "Times New Roman", "", "", "$$$",
                                        "0", "0", "0", "0", "0", "0"}));
    // Cumulative archive, eight units not given, form "А-0", no period title,
    // identification or number.
    EXPECT_EQ(MetaLine(), "0\t0__0__0__0__0__0__0__0\tА-0\t\t\t");
}

TEST_F(StartValuesTest, TheHeaderDialogOpensOnTheStartHeader) {
    HeaderFields fields = HeaderFieldsFrom(g_Header);
    const HeaderControlStates controls = OpenHeaderDialog(g_Meter.ModelCode, fields);
    // The model leaves every control free; the boxes follow the summary layout.
    EXPECT_TRUE(controls.coldWaterPressure && controls.scaleAndUnit && controls.layout);
    EXPECT_FALSE(controls.systems);
    EXPECT_EQ(fields.DeviceType, "ЭНРИ-60");
    EXPECT_EQ(fields.PrintFont, "Times New Roman");
    EXPECT_TRUE(fields.Consumer.empty() && fields.Address.empty() && fields.Contract.empty() &&
                fields.Addendum1.empty() && fields.Addendum2.empty() &&
                fields.ColdWaterTemp.empty() && fields.ColdWaterPressure.empty());
    EXPECT_EQ(fields.Systems, (std::array<bool, 3>{}));
    EXPECT_EQ(fields.Layout, LAYOUT_SUMMARY);
    EXPECT_EQ(kHeaderHeatScales[fields.HeatScale], std::string("1 : 1"));
    EXPECT_EQ(HeatUnitList(fields.HeatScale).at(static_cast<std::size_t>(fields.HeatUnit)), "ГДж");
}

TEST_F(StartValuesTest, NothingIsDrawnPrintedSavedOrExportedBeforeTheFirstReport) {
    platform::RecordingDevice screen;
    EXPECT_FALSE(OnDraw(screen).has_value());
    EXPECT_TRUE(screen.log.empty());

    // No link is busy: printing is refused for want of a report.
    NoPrinter printer;
    EXPECT_EQ(view::PrintReport(printer), view::PrintResult::NothingToPrint);
    EXPECT_FALSE(printer.asked);

    OnFileSave(); // no save type chosen yet
    g_Settings.SaveReport = 1;
    OnFileSave();
    OnFileSendToAccess(); // no program folder loaded yet
    g_Settings.RootDir = platform::StandardProgramFolder();
    OnFileSendToAccess();
    EXPECT_EQ(
        env.notifier.Texts(),
        (std::vector<std::string>{
            view::kNothingToPrint, "Не указаны типы сохраняемых файлов, сохранение невозможно",
            "Не выполнено считывание данных, сохранение невозможно",
            "Для передачи данных в MS Access программа должна быть установлена  в папку\n" +
                platform::StandardProgramFolder(),
            "Не выполнено считывание данных, передача в MS Access невозможна"}));
}

TEST_F(StartValuesTest, ReportsAreOfTheEnri60FamilyUntilAMeterSaysOtherwise) {
    EXPECT_EQ(AccessReportName(g_Meter.ModelCode, REPORT_MONTHLY),
              "Типовой_полный_Месячный_ЭНРИ60");
    EXPECT_EQ(HeatUnitName(), "ГДж");
    EXPECT_EQ(MassUnitName(), "т");
    EXPECT_FALSE(IsHourlyLayout());
}
