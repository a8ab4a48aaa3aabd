// Loading and building hourly archives through LoadReportFile, beside a
// baseline that only reads the same file and cuts it into cells. After the
// timed runs both are run again in turns, so that a change of machine load
// falls on both alike: "build_ms" and "baseline_ms" are their medians,
// "vs_baseline" the ratio (target: 3 or less for 744 records of every
// family), "us_per_record" the build's cost per record (it should stay flat
// from a month to five years).

#include "bench/ReportFiles.h"
#include "platform/Environment.h"
#include "platform/TextFile.h"
#include "report/BuilderFrame.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Setup {
    Setup(const benchfiles::Model& model, int records) {
        folder = std::filesystem::temp_directory_path() /
                 ("svod_bench_load_" + std::string(model.name) + std::to_string(records));
        std::filesystem::create_directories(folder);
        file = folder / "Report.rpt";
        platform::WriteTextLines(file, benchfiles::HourlyReportFile(model, records));
    }
    ~Setup() { std::filesystem::remove_all(folder); }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;
    std::filesystem::path folder, file;
};

std::size_t ReadAndCut(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    platform::ReadTextLines(file, lines);
    std::size_t cells = 0;
    for (const auto& line : lines)
        cells += report::CutCells(line).size();
    return cells;
}

template <class Work> double MillisecondsOf(Work work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void LoadAndBuild(benchmark::State& state, const benchfiles::Model& model) {
    const int records = static_cast<int>(state.range(0));
    const Setup files(model, records);
    platform::TestEnvironment env;
    ResetReportState();
    g_Settings.RootDir = files.folder.string();
    for (auto _ : state) {
        // A refused file would time nothing worth comparing.
        if (LoadReportFile(nullptr, &files.file) != LOAD_BUILT) {
            state.SkipWithError("the archive was not built");
            return;
        }
    }
    const int runs = records > 10000 ? 5 : 21;
    std::vector<double> build, baseline;
    for (int i = 0; i < runs; ++i) {
        build.push_back(MillisecondsOf([&] { LoadReportFile(nullptr, &files.file); }));
        baseline.push_back(
            MillisecondsOf([&] { benchmark::DoNotOptimize(ReadAndCut(files.file)); }));
    }
    const double buildMs = Median(build), baselineMs = Median(baseline);
    state.counters["build_ms"] = buildMs;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["vs_baseline"] = buildMs / baselineMs;
    state.counters["us_per_record"] = buildMs * 1000 / records;
    state.SetLabel(model.name);
    ResetReportState();
}

void Register() {
    static const std::vector<benchfiles::Model> models = benchfiles::Models();
    for (const benchfiles::Model& model : models) {
        auto* bench = benchmark::RegisterBenchmark(
            (std::string("BM_LoadAndBuild/") + model.name).c_str(),
            [&model](benchmark::State& state) { LoadAndBuild(state, model); });
        bench->Unit(benchmark::kMillisecond)->Arg(744);
        // The ЭНРИ-61М's five years are more than a report file may hold.
        if (model.columns.size() < 100)
            bench->Arg(8760)->Arg(43800);
        else
            bench->Arg(8760);
    }
}

const bool registered = (Register(), true);

} // namespace
