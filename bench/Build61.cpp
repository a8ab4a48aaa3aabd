// Building a 31-day hourly archive (744 records) of an ЭНРИ-61М (218 value
// cells, no differencing) and of an ЭНРИ-61М плюс (143 cells, differenced),
// beside a baseline that only cuts the same lines into cells. The counter
// "vs_baseline" is the ratio of a build to the baseline.

#include "platform/Format.h"
#include "report/BuilderFrame.h"
#include "report/enri61/Builder61.h"
#include "report/enri61/Builder61Plus.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "state/ReportState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The hour index runs from 0 to 743, so the day 1 + i / 24 stays within 1 to 31 and the archive
// within one month.
constexpr int kRecords = 31 * 24;

std::vector<std::string> Archive(int cells) {
    std::vector<std::string> lines{"0\t0__0__0__0__0__0__0__0\tТиповой\tза Декабрь\tЭНРИ\t42"};
    std::string header = "\tДатаВремя\f\tDopUkazatel\f";
    // Cells 0 to 142 take their titles from the table; in the 218-cell archive the other 75 are
    // all titled x.
    for (int c = 0; c < cells; ++c)
        header += "\t" +
                  std::string(c < 143 ? ColumnTable61Plus[static_cast<std::size_t>(c)]
                                      : std::string_view("x")) +
                  "\f";
    lines.push_back(header);
    // Records go newest first: i = 743 is day 31, hour 23, and i = 0 is day 1, hour 0.
    for (int i = kRecords - 1; i >= 0; --i) {
        std::string line = platform::Format("\t%d\t12\t2026\t%d\t0\t0\f\t\f", 1 + i / 24, i % 24);
        // Each column grows by 60 an hour, so neighbouring records differ by the same amount: cell
        // 5 holds 125.000 at i = 2 and 65.000 at i = 1.
        for (int c = 0; c < cells; ++c)
            line += platform::Format("\t%.3f\f", i * 60.0 + c);
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Setup {
    Setup() {
        folder = std::filesystem::temp_directory_path() / "svod_bench_build61";
        std::filesystem::create_directories(folder);
        g_Settings.RootDir = folder.string();
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
    }
    // Only the folder is undone; the global settings keep their values after the run.
    ~Setup() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

double CutSeconds(const std::vector<std::string>& lines) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t cells = 0;
    for (const std::string& line : lines)
        for (const std::string_view cell : report::CutCells(line, report::AfterLastFeed::Keep))
            cells += report::CellText(cell).size();
    // Using the summed cell lengths keeps the optimizer from dropping the cutting being timed.
    benchmark::DoNotOptimize(cells);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(benchmark::State& state, int model, int cells,
         int (*build)(ReportWindow*, const std::vector<std::string>&, BuildScope)) {
    Setup setup;
    g_Meter.ModelCode = model;
    const std::vector<std::string> lines = Archive(cells);
    double built = 0.0, baseline = 0.0;
    // Cutting and building alternate, so a change of machine load falls on both. The benchmark's
    // own time covers the two together; only the counter separates them.
    for (auto _ : state) {
        baseline += CutSeconds(lines);
        const auto start = std::chrono::steady_clock::now();
        build(nullptr, lines, BuildScope::AllTables);
        built += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // A ratio of summed times: 1.5 s of building over 0.5 s of cutting gives 3. A zero baseline
    // reports 0 instead of dividing.
    state.counters["vs_baseline"] = baseline > 0.0 ? built / baseline : 0.0;
}

void BM_Build61M(benchmark::State& state) {
    Run(state, MODEL_61M, 218, BuildReport61);
}
void BM_Build61Plus(benchmark::State& state) {
    Run(state, MODEL_61M_PLUS, 143, BuildReport61Plus);
}

BENCHMARK(BM_Build61M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build61Plus)->Unit(benchmark::kMillisecond);

} // namespace
