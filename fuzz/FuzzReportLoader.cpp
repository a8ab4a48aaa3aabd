// The report loader: a report file from the input through LoadReportFile
// with a window that draws as the real view does, then the print pages, the
// text table and the Access tables; the report saved from it loads again to
// the same lines.
#include "export/AccessFiles.h"
#include "export/TextTable.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "platform/TextFile.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/Printing.h"
#include "view/ReportDrawing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A screen of 96 dots per inch, as the view's device reports it.
constexpr platform::RecordingDevice::Caps kScreen{
    .horzRes = 1920, .horzSize = 508, .vertRes = 1080, .vertSize = 286, .logPixelsY = 96};

class DrawingWindow : public ReportWindow {
public:
    void SetReportTitle(const std::string&) override {}
    void DrawActiveView() override {
        platform::RecordingDevice screen(kScreen);
        OnDraw(screen);
    }
};

class PaperPrinter : public view::PrintBackend {
public:
    Choice ChoosePrinter(view::Orientation) override { return Choice::Printer; }
    platform::DeviceContext& Printer() override { return device; }
    platform::RecordingDevice device;
};

void FormatTable(const Table& table) {
    if (table)
        FormatTextTable(*table);
}

void ExportInMemory() {
    FormatTable(g_Tables.AllLines);
    FormatTable(g_Tables.AccessRecords);
    FormatTable(g_Tables.ReadingLines);
    FormatTable(g_Tables.AccessReadings);
    UzelHeader();
    UzelData();
}

std::filesystem::path g_input;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static platform::TestEnvironment environment;
    FillColumnLayout();
    g_input = std::filesystem::temp_directory_path() /
              ("svod-fuzz-report-" + std::to_string(::getpid()) + ".rpt");
    std::atexit([] { std::filesystem::remove(g_input); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No program folder: the loader must not write LastRep.rpt over and over.
    ResetReportState();
    std::ofstream(g_input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    DrawingWindow window;
    if (LoadReportFile(&window, &g_input) != LOAD_BUILT)
        return 0;
    fuzz::Expect(g_Tables.Ready && g_Tables.Drawn, "a loaded report is built and drawn");
    PaperPrinter printer;
    view::PrintReport(printer);
    ExportInMemory();

    const std::vector<std::string> saved = ReportFileLines();
    const std::vector<std::string> reread =
        platform::SplitTextLines(platform::EncodeTextLines(saved));
    fuzz::Expect(LoadReportLines(&window, reread) == LOAD_BUILT, "a saved report loads");
    fuzz::Expect(ReportFileLines() == saved, "the saved report reloads to the same lines");
    return 0;
}
