/*
 * Checks which pages get printed and how printing runs or stops. PlanPrint picks page numbers and
 * paper orientation from the global meter, form and header data. PrintReport first refuses if the
 * link is busy or nothing can be printed, then asks the back end for a printer, and finally draws
 * each page between its start and end calls. A fake back end takes the place of the print dialog
 * and hands out a recording device, so the tests can compare the order of the calls, the pages
 * drawn and the messages shown.
 */
#include "view/Printing.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"

#include <gtest/gtest.h>

using platform::RecordingDevice;
using view::Orientation;
using view::PrintBackend;
using view::PrintResult;

namespace {

// Answers the printer dialog with a preset choice and notes the orientation of each request, so an
// empty list proves that the dialog was never reached.
class FakeBackend : public PrintBackend {
public:
    Choice ChoosePrinter(Orientation orientation) override {
        asked.push_back(orientation);
        return choice;
    }
    platform::DeviceContext& Printer() override { return printer; }

    Choice choice = Choice::Printer;
    std::vector<Orientation> asked;
    RecordingDevice printer;

    std::vector<RecordingDevice::Kind> Brackets() const {
        std::vector<RecordingDevice::Kind> kinds;
        // The comparison relies on the order of the enum: the document and page calls must be
        // declared from StartDoc onwards, after the drawing kinds, or drawing events would get
        // into the list.
        for (const auto& e : printer.log)
            if (e.kind >= RecordingDevice::Kind::StartDoc)
                kinds.push_back(e.kind);
        return kinds;
    }
};

using K = RecordingDevice::Kind;

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        fixture60::MakeMonthlyReport(3, kFormStandard);
        // The fixture fills the tables without drawing them. Printing is refused until a report
        // has been drawn, so the flag is set by hand.
        g_Tables.Drawn = true;
    }
    void TearDown() override { ResetReportState(); }

    platform::TestEnvironment env;
};

// In the 61 family each heat system owns two pages, so systems one and three give 1, 2, 5 and 6.
// On the А-0 form a system has a single page with its own number, giving 1 and 3. The standard
// form of 60 prints both pages even with all systems off. For the 63 family a cold water
// temperature drops page 3.
TEST_F(PrintingTest, PageSetsAndOrientationsByModel) {
    struct Case {
        int model;
        const char* form;
        std::array<std::string, 3> systems;
        const char* coldWater;
        std::vector<int> pages;
        Orientation orientation;
    } cases[] = {
        {MODEL_61M, "Типовой", {"1", "0", "1"}, "", {1, 2, 5, 6}, Orientation::Landscape},
        {MODEL_61, "Типовой", {"0", "1", "0"}, "", {3, 4}, Orientation::Landscape},
        {MODEL_61M_PLUS,
         "Типовой",
         {"1", "1", "1"},
         "",
         {1, 2, 3, 4, 5, 6},
         Orientation::Landscape},
        {MODEL_63, "Типовой", {"1", "1", "1"}, "5", {1, 2}, Orientation::Landscape},
        {MODEL_63M, "Типовой", {"1", "1", "1"}, "", {1, 2, 3}, Orientation::Landscape},
        {MODEL_62, "Типовой", {"0", "0", "0"}, "", {1, 2}, Orientation::Landscape},
        {MODEL_60, "Типовой", {"0", "0", "0"}, "", {1, 2}, Orientation::Landscape},
        {23, "Типовой", {"1", "1", "1"}, "", {1, 2}, Orientation::Landscape},
        {MODEL_60, "А-0", {"1", "0", "1"}, "", {1, 3}, Orientation::Portrait},
        {MODEL_60, "А-0", {"0", "0", "0"}, "", {}, Orientation::Portrait},
    };
    // PlanPrint takes everything from globals, so each case sets all four inputs and nothing is
    // left over from the case before.
    for (const Case& c : cases) {
        g_Meter.ModelCode = c.model;
        g_Report.FormName = c.form;
        g_Header.Systems = c.systems;
        g_Header.ColdWaterTemp = c.coldWater;
        const view::PrintPlan plan = view::PlanPrint();
        EXPECT_EQ(plan.pages, c.pages) << c.model << " " << c.form;
        EXPECT_EQ(plan.orientation, c.orientation) << c.model << " " << c.form;
    }
}

TEST_F(PrintingTest, PrintsOneDevicePagePerPage) {
    g_Report.FormName = kFormA0;
    g_Header.Systems = {"1", "0", "1"};
    FakeBackend backend;
    EXPECT_EQ(view::PrintReport(backend), PrintResult::Printed);
    // The dialog is asked once for the whole job, with the orientation of the plan.
    EXPECT_EQ(backend.asked, (std::vector<Orientation>{Orientation::Portrait}));
    // Two of the three systems are on, so there are two page brackets inside one document.
    EXPECT_EQ(backend.Brackets(), (std::vector<K>{K::StartDoc, K::StartPage, K::EndPage,
                                                  K::StartPage, K::EndPage, K::EndDoc}));
    // The document start is the first thing logged, and its text is the name of the print job.
    EXPECT_EQ(backend.printer.log.front().text, "Svod_6X printing...");
    // Each printed page stands at the top: the footer at 270 mm on both.
    std::vector<int> footers;
    for (const auto& e : backend.printer.TextsEqual("Программа ЗАО \"КВЕРН\""))
        footers.push_back(e.y);
    // On the screen the second footer would stand one page height lower, at 5670. On paper each
    // page starts from the top again, whatever its number in the plan.
    EXPECT_EQ(footers, (std::vector<int>{2700, 2700}));
    EXPECT_TRUE(env.notifier.shown.empty());
}

TEST_F(PrintingTest, RefusalsAndFailures) {
    // Each case names what differs from a drawn standard report with all
    // three systems, a printer chosen and no device call failing.
    struct Case {
        const char* why;
        bool busy = false;
        bool drawn = true;
        const char* form = "Типовой";
        std::array<std::string, 3> systems{"1", "1", "1"};
        PrintBackend::Choice choice = PrintBackend::Choice::Printer;
        int failStartDoc = 0, failStartPage = 0, failEndPage = 0, failEndDoc = 0;
        // This member has no default, so each case has to name its result.
        PrintResult result;
        std::vector<std::string> messages{};
        bool dialogShown = false;
        std::vector<K> brackets{};
        int pagesDrawn = 0; // title lines drawn
    };
    // One message serves all device failures, whichever call failed.
    const std::string failed = "Общая ошибка печати документа";
    const Case cases[] = {
        {.why = "busy link: silence", .busy = true, .result = PrintResult::Busy},
        {.why = "nothing drawn yet",
         .drawn = false,
         .result = PrintResult::NothingToPrint,
         .messages = {"Нет данных для печати"}},
        {.why = "А-0 without a heat system",
         .form = "А-0",
         .systems = {"0", "0", "0"},
         .result = PrintResult::NothingToPrint,
         .messages = {"Нет данных для печати"}},
        {.why = "dialog cancelled",
         .choice = PrintBackend::Choice::Cancelled,
         .result = PrintResult::Cancelled,
         .dialogShown = true},
        {.why = "no printer context",
         .choice = PrintBackend::Choice::NoPrinter,
         .result = PrintResult::NoPrinter,
         .messages = {"Ошибка создания контекста принтера"},
         .dialogShown = true},
        {.why = "start of the document fails",
         .failStartDoc = 1,
         .result = PrintResult::Failed,
         .messages = {failed},
         .dialogShown = true,
         .brackets = {K::StartDoc}},
        {.why = "page 2 fails to start",
         .failStartPage = 2,
         .result = PrintResult::Failed,
         .messages = {failed},
         .dialogShown = true,
         .brackets = {K::StartDoc, K::StartPage, K::EndPage, K::StartPage, K::EndDoc},
         .pagesDrawn = 1},
        {.why = "page 1 fails to end",
         .failEndPage = 1,
         .result = PrintResult::Failed,
         .messages = {failed},
         .dialogShown = true,
         .brackets = {K::StartDoc, K::StartPage, K::EndPage, K::EndDoc},
         .pagesDrawn = 1},
        {.why = "document fails to end",
         .failEndDoc = 1,
         .result = PrintResult::Failed,
         .messages = {failed},
         .dialogShown = true,
         .brackets = {K::StartDoc, K::StartPage, K::EndPage, K::StartPage, K::EndPage, K::EndDoc},
         .pagesDrawn = 2},
    };
    const std::string title =
        "Отчет о потреблении тепловой энергии и теплоносителя за январь 2009 г.";
    // The cases run from the earliest refusal to the latest failure. A fail number of N makes the
    // Nth call of that kind fail. If StartDoc fails, no EndDoc follows. After that point EndDoc is
    // called even on failure, while a page that did not start gets no EndPage and later pages are
    // not tried.
    for (const Case& c : cases) {
        // The notifier belongs to the fixture and outlives a case, so old messages must be cleared
        // first.
        env.notifier.Clear();
        g_Link.Busy = c.busy;
        g_Tables.Drawn = c.drawn;
        g_Report.FormName = c.form;
        g_Header.Systems = c.systems;
        FakeBackend backend;
        backend.choice = c.choice;
        backend.printer.failStartDoc = c.failStartDoc;
        backend.printer.failStartPage = c.failStartPage;
        backend.printer.failEndPage = c.failEndPage;
        backend.printer.failEndDoc = c.failEndDoc;
        EXPECT_EQ(view::PrintReport(backend), c.result) << c.why;
        EXPECT_EQ(env.notifier.Texts(), c.messages) << c.why;
        for (const auto& shown : env.notifier.shown) {
            EXPECT_EQ(shown.caption, "Svod_6X") << c.why;
            EXPECT_EQ(shown.buttons, platform::Notifier::Buttons::Ok) << c.why;
        }
        // A busy link and an empty plan have to be noticed before the user is asked for a printer.
        EXPECT_EQ(!backend.asked.empty(), c.dialogShown) << c.why;
        EXPECT_EQ(backend.Brackets(), c.brackets) << c.why;
        // The title appears once on each page, so counting it counts the pages drawn. A page whose
        // EndPage fails has already been drawn and is included.
        EXPECT_EQ(static_cast<int>(backend.printer.TextsEqual(title).size()), c.pagesDrawn)
            << c.why;
    }
}

} // namespace
