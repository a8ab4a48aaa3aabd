// Loading and building hourly archives through LoadReportFile, beside a
// baseline that only reads the same file and cuts it into cells. After the
// timed runs both are run again in turns, so that a change of machine load
// falls on both alike: "build_ms" and "baseline_ms" are their medians,
// "vs_baseline" the ratio (target: 3 or less for 744 records of every
// family), "us_per_record" the build's cost per record (it should stay flat
// from a month to five years). A load also writes LastRep.rpt and waits for
// the disk to hold it; that wait is the disk's, so "cpu_vs_baseline" gives
// the ratio of the processor time the two take as well.

#include "bench/ReportFiles.h"
#include "platform/Environment.h"
#include "platform/TextFile.h"
#include "report/BuilderFrame.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 0, cpu = 0; // ms
};

template <class Work> Timing TimingOf(Work work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = CpuMilliseconds();
    work();
    return {.wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            .cpu = CpuMilliseconds() - cpuStart};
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
    std::vector<double> build, baseline, buildCpu, baselineCpu;
    for (int i = 0; i < runs; ++i) {
        const Timing load = TimingOf([&] { LoadReportFile(nullptr, &files.file); });
        const Timing cut = TimingOf([&] { benchmark::DoNotOptimize(ReadAndCut(files.file)); });
        build.push_back(load.wall);
        buildCpu.push_back(load.cpu);
        baseline.push_back(cut.wall);
        baselineCpu.push_back(cut.cpu);
    }
    const double buildMs = Median(build), baselineMs = Median(baseline);
    state.counters["build_ms"] = buildMs;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["vs_baseline"] = buildMs / baselineMs;
    state.counters["cpu_vs_baseline"] = Median(buildCpu) / Median(baselineCpu);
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
