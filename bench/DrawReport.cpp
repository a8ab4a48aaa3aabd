// Drawing a 31-row ЭНРИ-60 report: on the recording device (the drawing
// arithmetic alone) and into a PDF through QPrinter (what a print costs),
// side by side for both forms; and on the screen, a scroll step's 20-pixel
// strip against a paint of the whole viewport, run in turns, for both forms
// and for a report of each other family: the counter "strip_vs_full" is the
// ratio of their medians (target: 0.3 or less).
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"
#include "view/Printing.h"
#include "view/ReportDrawing.h"
#include "view/qt/PrintJob.h"
#include "view/qt/ReportView.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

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
        QtPrintBackend backend(
            nullptr,
            [&](QPrinter& printer, QWidget*) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
                return true;
            },
            SVOD_PRINT_DIR);
        if (view::PrintReport(backend) != view::PrintResult::Printed)
            state.SkipWithError("print failed");
    }
    state.SetLabel(FormOf(state));
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Microseconds of a paint of `area` of the canvas into `image`.
double PaintMicroseconds(QWidget& canvas, QImage& image, const QRect& area) {
    const auto start = std::chrono::steady_clock::now();
    canvas.render(&image, area.topLeft(), QRegion(area));
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The strip a 20-pixel step down exposes, against the viewport, for the
// report in the state.
void MeasureScrollStep(benchmark::State& state) {
    CSvod_6XView view;
    view.resize(1000, 700);
    view.DrawNow();
    QWidget& canvas = *view.widget();
    canvas.resize(view.ContentSize());
    QImage image(canvas.size(), QImage::Format_RGB32);
    // The viewport as scrolled down by a third of the report, and the strip a
    // 20-pixel step further down exposes at its bottom.
    const QSize viewport = view.viewport()->size();
    const QRect full(QPoint(0, canvas.height() / 3), viewport);
    const QRect strip(full.left(), full.bottom() - 19 + 20, viewport.width(), 20);
    std::vector<double> fulls, strips;
    for (auto _ : state) {
        fulls.push_back(PaintMicroseconds(canvas, image, full));
        strips.push_back(PaintMicroseconds(canvas, image, strip));
    }
    const double fullUs = Median(fulls), stripUs = Median(strips);
    state.counters["full_us"] = fullUs;
    state.counters["strip_us"] = stripUs;
    state.counters["strip_vs_full"] = stripUs / fullUs;
}

void BM_ScrollStepAgainstFullPaint(benchmark::State& state) {
    Application();
    platform::TestEnvironment env;
    MakeReport(state);
    g_Tables.Ready = true;
    MeasureScrollStep(state);
    state.SetLabel(FormOf(state));
    ResetReportState();
}

// The other families, from their report files.
constexpr const char* kFamilyReports[] = {"61/Enri61MMonthly.rpt", "61/Enri61MPlusDaily.rpt",
                                          "62/daily-gap-and-drift.rpt",
                                          "63/enri63m-monthly-no-data.rpt"};

void BM_ScrollStepOfAFamily(benchmark::State& state) {
    Application();
    platform::TestEnvironment env;
    ResetReportState();
    QTemporaryDir dir;
    g_Settings.RootDir = dir.path().toStdString();
    const char* report = kFamilyReports[state.range(0)];
    const std::filesystem::path file = std::filesystem::path(SVOD_FIXTURES) / report;
    if (LoadReportFile(nullptr, &file) != LOAD_BUILT) {
        state.SkipWithError("the report was not built");
        return;
    }
    MeasureScrollStep(state);
    state.SetLabel(report);
    ResetReportState();
}

} // namespace

BENCHMARK(BM_ScrollStepAgainstFullPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStepOfAFamily)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOnRecordingDevice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintIntoPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
