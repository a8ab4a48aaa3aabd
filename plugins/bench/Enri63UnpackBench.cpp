// Unpacking an ЭНРИ-63М daily record answer (158 bytes, 50 cells) into its
// text, beside formatting the same 50 fields with snprintf.
#include "plugins/bench/RatioBench.h"
#include "plugins/common/PluginAbi.h"
#include "plugins/enri63/Enri63.h"

#include "platform/OleDate.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kAnswerSize = 158;
// Seconds since 1970: 19787 days of 86400 seconds. The request below names the same day.
constexpr std::uint32_t kRecordTime = 1709596800; // 2024-03-05 00:00:00

// Column offsets count from the start of the answer, so nothing is added to them here. The fixed
// seed gives Unpacker and Baseline identical bytes on every run.
std::vector<std::uint8_t> DailyAnswer() {
    std::vector<std::uint8_t> answer = bench::RecordAnswerHead(kAnswerSize, kRecordTime);
    std::uint32_t seed = 12345;
    for (const enri63::RecordColumn& column : enri63::MODEL_63M.Columns)
        bench::PutSampleField(answer, column.Offset, column.Type, seed);
    return answer;
}

// Owns the answer and the output text; the text stays in the request from run to run and is freed
// once, at the end.
struct Unpacker {
    std::vector<std::uint8_t> answer = DailyAnswer();
    RequestDescriptor request{};

    Unpacker() {
        request.RequestKind = ENRI63_REQUEST_BY_DATE;
        request.RegisterAddress = ENRI63_ARCHIVE_DAILY;
        request.SecondCounter = 1;
        request.RecordIndex = 1;
        request.RecordTime = {.Days = platform::OleDate(2024, 3, 5, 0, 0, 0).Days(),
                              .Status = OLE_DATE_VALID};
    }
    ~Unpacker() { PluginFree(request.OutputText); }

    void Run() {
        // The array only points at the answer's bytes, so `answer` must not be resized during the
        // call.
        const PluginByteArray array{.Data = answer.data(), .Size = answer.size()};
        UnpackAnswer(&request, nullptr, &array, nullptr, 0, nullptr);
        benchmark::DoNotOptimize(request.OutputText);
    }
};

// The same 50 fields read from the answer and printed by the C library.
struct Baseline {
    std::vector<std::uint8_t> answer = DailyAnswer();
    std::string text;

    void Run() {
        // Clearing keeps the string's capacity, so runs after the first hardly pay for allocation.
        text.clear();
        for (const enri63::RecordColumn& column : enri63::MODEL_63M.Columns)
            bench::AppendSnprintfCell(text, answer, column.Offset, column.Type);
        benchmark::DoNotOptimize(text.data());
    }
};

void BM_UnpackEnri63MRecord(benchmark::State& state) {
    // Built before the loop, so making the sample answer is not timed.
    Unpacker unpacker;
    for (auto _ : state)
        unpacker.Run();
}
BENCHMARK(BM_UnpackEnri63MRecord);

void BM_SnprintfBaseline(benchmark::State& state) {
    Baseline baseline;
    for (auto _ : state)
        baseline.Run();
}
BENCHMARK(BM_SnprintfBaseline);

// Both in turn, with the ratio of their times as a counter.
void BM_UnpackToBaselineRatio(benchmark::State& state) {
    Unpacker unpacker;
    Baseline baseline;
    // A ratio above 1 means that unpacking took longer than snprintf.
    bench::RunInTurns(state, unpacker, baseline);
}
BENCHMARK(BM_UnpackToBaselineRatio);

} // namespace
