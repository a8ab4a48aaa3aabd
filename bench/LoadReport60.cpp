// Loading and building a 31-day hourly ЭНРИ-60 archive (744 records) through
// LoadReportFile, beside a baseline that only reads the same file and cuts it
// into cells. After the timed runs both are run again in turns, so that a
// change of machine load falls on both alike: the counters "build_ms" and
// "baseline_ms" are their medians, "vs_baseline" the ratio; target: 3 or less.

#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "report/BuilderFrame.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"
#include "tests/report/Columns60.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_archive::Names60;

// Composes the whole file as 761 lines: 14 leading lines, a "0" line, the meta line, the column
// names and 744 records. Each record carries one value cell per name, in the order of the names.
std::vector<std::string> ReportFile744() {
    std::vector<std::string> lines{"Потребитель", "Адрес", "Договор", "ЭНРИ-60", "Arial", "",  "",
                                   "5$$$0.3",     "1",     "1",       "1",       "0",     "0", "0"};
    lines.push_back("0");
    lines.push_back("0\t0__0__0__0__0__0__0__0\tТиповой\t1 декабря 2026 г.\tЭНРИ-60 60.1.0.0\t42");
    const auto names = Names60();
    std::string header = "\tДата\f\tВремя\f";
    for (const auto& name : names)
        header += "\t" + name + "\f";
    lines.push_back(header);
    constexpr int kRecords = 31 * 24;
    // Runs from i = 743, 31 December at 23:00, down to i = 0, 1 December at 00:00.
    for (int i = kRecords - 1; i >= 0; --i) {
        std::string line = platform::Format("\t%d\t12\t2026\t%d\t0\t0\f\t\f", 1 + i / 24, i % 24);
        for (std::size_t c = 0; c < names.size(); ++c) {
            // Columns whose name starts with T get whole numbers rising by 3600 a record, the
            // others three decimals rising by 1.25. Record 2 thus has 7200 in a T column and 2.5 +
            // 3 = 5.500 in column 3 if that is not one.
            const bool time = names[c].starts_with("T");
            line += time ? platform::Format("\t%d\f", i * 3600)
                         : platform::Format("\t%.3f\f", i * 1.25 + static_cast<double>(c));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Setup {
    Setup() {
        folder = std::filesystem::temp_directory_path() / "svod_bench_load60";
        std::filesystem::create_directories(folder);
        file = folder / "Month.rpt";
        platform::WriteTextLines(file, ReportFile744());
    }
    ~Setup() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder, file;
};

// The local static writes the file on the first call and shares it between both benchmarks; its
// destructor removes the folder when the program ends.
const Setup& Files() {
    static const Setup setup;
    return setup;
}

// Returns the cell count so that callers can pass it to DoNotOptimize and keep the work from being
// optimised away.
std::size_t ReadAndCut(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    platform::ReadTextLines(file, lines);
    std::size_t cells = 0;
    for (const auto& line : lines)
        cells += report::CutCells(line, report::AfterLastFeed::Keep).size();
    return cells;
}

void BM_ReadAndCutBaseline(benchmark::State& state) {
    const auto& files = Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndCut(files.file));
}
BENCHMARK(BM_ReadAndCutBaseline)->Unit(benchmark::kMillisecond);

template <class Work> double MillisecondsOf(Work work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because nth_element reorders the values. The list must not be empty, since the
// middle is dereferenced; with 21 values it is index 10, the eleventh smallest, and with an even
// count the upper of the two middle ones.
double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Comparison {
    double buildMs = 0;
    double baselineMs = 0;
};

Comparison CompareWithBaseline(const std::filesystem::path& file) {
    constexpr int kRuns = 21;
    std::vector<double> build, baseline;
    // Each turn times one load and then one baseline run, giving two lists of equal length whose
    // medians shrug off a few slow turns.
    for (int i = 0; i < kRuns; ++i) {
        build.push_back(MillisecondsOf([&] { LoadReportFile(nullptr, &file); }));
        baseline.push_back(MillisecondsOf([&] { benchmark::DoNotOptimize(ReadAndCut(file)); }));
    }
    return {.buildMs = Median(build), .baselineMs = Median(baseline)};
}

void BM_LoadAndBuild744(benchmark::State& state) {
    const auto& files = Files();
    // Declared ahead of the first load, so it stays alive through the timed loop and the
    // comparison after it.
    platform::TestEnvironment env;
    ResetReportState();
    g_Settings.RootDir = files.folder.string();
    for (auto _ : state) {
        // A refused file would time nothing worth comparing.
        if (LoadReportFile(nullptr, &files.file) != LOAD_BUILT) {
            state.SkipWithError("the archive was not built");
            break;
        }
    }
    // Runs after the timed loop has ended, so these 21 turns do not count towards the time the
    // library reports.
    const Comparison comparison = CompareWithBaseline(files.file);
    state.counters["build_ms"] = comparison.buildMs;
    state.counters["baseline_ms"] = comparison.baselineMs;
    state.counters["vs_baseline"] = comparison.buildMs / comparison.baselineMs;
    state.SetLabel("target: vs_baseline <= 3");
    // Leaves no built report behind in the global state for whatever benchmark runs next.
    ResetReportState();
}
BENCHMARK(BM_LoadAndBuild744)->Unit(benchmark::kMillisecond);

} // namespace
