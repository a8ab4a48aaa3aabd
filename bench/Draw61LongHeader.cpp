// Painting an ЭНРИ-61М report whose header line has been blown up to 10 MB
// of extra cells (a crafted report file), in turns with the same report
// with its normal header. The counter "vs_baseline" is the ratio of the long
// header's paint to the normal one; target: under 2.

#include "bench/DrawingWindow.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/RecordingDevice.h"
#include "report/ReportWindow.h"
#include "report/enri61/Builder61.h"
#include "report/enri61/ColumnTable61.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/ReportDrawing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 31;
constexpr std::size_t kLongHeaderBytes = 10u << 20;

std::vector<std::string> Archive(std::size_t headerBytes) {
    std::vector<std::string> lines{"0\t0__0__0__0__0__0__0__0\tТиповой\tза Декабрь\tЭНРИ\t42"};
    std::string header = "\tДатаВремя\f\tDopUkazatel\f";
    for (const std::string_view name : ColumnTable61)
        header += "\t" + std::string(name) + "\f";
    // Cells past the records' own, as a crafted file may add them.
    while (header.size() < headerBytes)
        header += "\tx\f";
    lines.push_back(header);
    for (int i = kRecords - 1; i >= 0; --i) {
        std::string line = platform::Format("\t%d\t12\t2026\t0\t0\t0\f\t\f", 1 + i);
        for (std::size_t c = 0; c < ColumnTable61.size(); ++c)
            line += platform::Format("\t%.3f\f", i * 60.0 + static_cast<double>(c));
        lines.push_back(std::move(line));
    }
    return lines;
}

// The report's tables as a build leaves them.
struct BuiltReport {
    explicit BuiltReport(std::size_t headerBytes) {
        ResetReportState();
        FillColumnLayout();
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
        g_Meter.ModelCode = MODEL_61M;
        g_Header.Systems = {"1", "1", "1"};
        DrawingWindow window;
        BuildReport61(&window, Archive(headerBytes), BuildScope::AllTables);
        tables = std::move(g_Tables);
        header = g_Header;
    }
    void Show() {
        std::swap(g_Tables, tables);
        g_Header = header;
    }
    void Hide() { std::swap(g_Tables, tables); }
    ReportTables tables;
    ReportHeader header;
};

double PaintSeconds(BuiltReport& report) {
    report.Show();
    const auto start = std::chrono::steady_clock::now();
    platform::RecordingDevice screen;
    benchmark::DoNotOptimize(OnDraw(screen));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.Hide();
    return seconds;
}

void BM_PaintLongHeader61(benchmark::State& state) {
    platform::TestEnvironment env;
    BuiltReport normal(0);
    BuiltReport crafted(kLongHeaderBytes);
    double baseline = 0.0, painted = 0.0;
    for (auto _ : state) {
        baseline += PaintSeconds(normal);
        painted += PaintSeconds(crafted);
    }
    state.counters["vs_baseline"] = baseline > 0.0 ? painted / baseline : 0.0;
}

BENCHMARK(BM_PaintLongHeader61)->Unit(benchmark::kMillisecond);

} // namespace
