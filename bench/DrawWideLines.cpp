// Painting a day's report of each family whose column header line or newest
// record line has been blown up to 10 MB of extra cells (a crafted or damaged
// report file), in turns with the same report with its lines as the meter
// writes them. The counter "vs_normal" is the ratio of the medians of the
// wide report's paint and the normal one's; target: about 1, whatever the
// lines' length.

#include "bench/DrawingWindow.h"
#include "bench/ReportFiles.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/ReportDrawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 24; // the newest record is the last reading of the day
constexpr std::size_t kWideBytes = 10u << 20;

enum class WideLine { None, Header, NewestRecord };

// Lines of the report file: the header lines, the kind, the meta line, then
// the column header line and the records, the newest first.
constexpr std::size_t kColumnHeaderLine = kHeaderFileLines + 2;
constexpr std::size_t kNewestRecordLine = kColumnHeaderLine + 1;

std::string Junk(std::size_t bytes) {
    std::string cells;
    cells.reserve(bytes + 3);
    while (cells.size() < bytes)
        cells += "\tx\f";
    return cells;
}

// The header gets unknown names after its time-stamp titles, which no
// family maps to a value; the record gets cells past its last value.
std::vector<std::string> ReportFile(const benchfiles::Model& model, WideLine wide) {
    std::vector<std::string> lines = benchfiles::HourlyReportFile(model, kRecords);
    if (wide == WideLine::Header) {
        std::string& header = lines[kColumnHeaderLine];
        const std::size_t stampTitles = header.find('\f', header.find('\f') + 1) + 1;
        header.insert(stampTitles, Junk(kWideBytes));
    } else if (wide == WideLine::NewestRecord) {
        lines[kNewestRecordLine] += Junk(kWideBytes);
    }
    return lines;
}

// The report's state as a load leaves it, to be put in place for a paint.
struct LoadedReport {
    LoadedReport(const benchfiles::Model& model, WideLine wide) {
        ResetReportState();
        FillColumnLayout();
        g_Settings.RootDir = Folder().string();
        DrawingWindow window;
        built = LoadReportLines(&window, ReportFile(model, wide)) == LOAD_BUILT;
        tables = std::move(g_Tables);
        header = g_Header;
        meter = g_Meter;
        report = g_Report;
    }
    void Show() {
        std::swap(g_Tables, tables);
        g_Header = header;
        g_Meter = meter;
        g_Report = report;
    }
    void Hide() { std::swap(g_Tables, tables); }
    // Where the loads write LastRep.rpt.
    static std::filesystem::path Folder() {
        const auto folder = std::filesystem::temp_directory_path() / "svod_bench_wide_lines";
        std::filesystem::create_directories(folder);
        return folder;
    }

    bool built = false;
    ReportTables tables;
    ReportHeader header;
    MeterIdentity meter;
    ReportChoice report;
};

double PaintMilliseconds(LoadedReport& report) {
    report.Show();
    const auto start = std::chrono::steady_clock::now();
    platform::RecordingDevice screen;
    benchmark::DoNotOptimize(OnDraw(screen));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    report.Hide();
    return ms;
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void PaintWide(benchmark::State& state, const benchfiles::Model& model, WideLine wide) {
    platform::TestEnvironment env;
    LoadedReport normal(model, WideLine::None);
    LoadedReport crafted(model, wide);
    if (!normal.built || !crafted.built) {
        state.SkipWithError("the report was not built");
        return;
    }
    std::vector<double> normals, wides;
    for (auto _ : state) {
        normals.push_back(PaintMilliseconds(normal));
        wides.push_back(PaintMilliseconds(crafted));
    }
    const double normalMs = Median(normals), wideMs = Median(wides);
    state.counters["normal_ms"] = normalMs;
    state.counters["wide_ms"] = wideMs;
    state.counters["vs_normal"] = wideMs / normalMs;
    state.SetLabel(model.name);
    ResetReportState();
    std::filesystem::remove_all(LoadedReport::Folder());
}

void Register() {
    static const std::vector<benchfiles::Model> models = benchfiles::Models();
    for (const benchfiles::Model& model : models)
        for (const auto& [name, wide] : {std::pair{"Header", WideLine::Header},
                                         std::pair{"NewestRecord", WideLine::NewestRecord}})
            benchmark::RegisterBenchmark(
                (std::string("BM_PaintWide") + name + "/" + model.name).c_str(),
                [&model, wide](benchmark::State& state) { PaintWide(state, model, wide); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
}

const bool registered = (Register(), true);

} // namespace
