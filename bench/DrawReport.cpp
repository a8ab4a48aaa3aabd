// Drawing a 31-row ЭНРИ-60 report: on the recording device (the drawing
// arithmetic alone) and into a PDF through QPrinter (what a print costs),
// side by side for both forms.
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"
#include "view/Printing.h"
#include "view/ReportDrawing.h"
#include "view/qt/PrintJob.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_DrawReport";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

const char* FormOf(const benchmark::State& state) {
    return state.range(0) == 0 ? kFormStandard : kFormA0;
}

void MakeReport(const benchmark::State& state) {
    ResetReportState();
    FillColumnLayout();
    fixture60::MakeMonthlyReport(31, FormOf(state));
    g_Tables.Drawn = true;
}

void BM_DrawOnRecordingDevice(benchmark::State& state) {
    platform::TestEnvironment env;
    MakeReport(state);
    for (auto _ : state) {
        platform::RecordingDevice dc;
        benchmark::DoNotOptimize(OnDraw(dc));
        benchmark::DoNotOptimize(dc.log.data());
    }
    state.SetLabel(FormOf(state));
}

void BM_PrintIntoPdf(benchmark::State& state) {
    Application();
    platform::TestEnvironment env;
    MakeReport(state);
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    for (auto _ : state) {
        QtPrintBackend backend(nullptr, [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        if (view::PrintReport(backend) != view::PrintResult::Printed)
            state.SkipWithError("print failed");
    }
    state.SetLabel(FormOf(state));
}

} // namespace

BENCHMARK(BM_DrawOnRecordingDevice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintIntoPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
