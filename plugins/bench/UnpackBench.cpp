// Unpacking a block-1 record answer (236 bytes, 59 cells) into its text,
// beside formatting the same 59 numbers with snprintf. Target: within 1.5x.
#include "plugins/bench/RatioBench.h"
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"
#include "plugins/enri62/Enri62Slots.h"

#include "platform/OleDate.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kAnswerSize = 236;
constexpr std::uint32_t kRecordTime = 1352160000; // 2012-11-06 00:00:00

// A record with values of the size a meter reports: hours, flows, counters, temperatures.
std::vector<std::uint8_t> Block1Answer() {
    std::vector<std::uint8_t> answer = bench::RecordAnswerHead(kAnswerSize, kRecordTime);
    std::uint32_t seed = 12345;
    for (const plugin::ArchiveSlot& slot : enri62::SlotTable(enri62::TABLE_BLOCK1))
        bench::PutSampleField(answer, 2 + static_cast<std::size_t>(slot.Offset), slot.Type, seed);
    return answer;
}

struct Unpacker {
    std::vector<std::uint8_t> answer = Block1Answer();
    PluginByteArray copy{};
    RequestDescriptor request{};

    Unpacker() {
        request.RequestKind = 15;
        request.DeviceCode = 1501; // daily
        request.SecondCounter = 1;
        request.RecordIndex = 1;
        request.RecordTime = {.Days = platform::OleDate(2012, 11, 6, 0, 0, 0).Days(),
                              .Status = OLE_DATE_VALID};
        request.AnswerCopySlot = &copy;
    }
    ~Unpacker() {
        PluginFree(request.OutputText);
        PluginFree(copy.Data);
    }

    void Run() {
        const PluginByteArray array{.Data = answer.data(), .Size = answer.size()};
        UnpackAnswer(&request, nullptr, &array, nullptr, 0, nullptr);
        PluginFree(copy.Data); // the caller takes over each copy
        copy = {};
        benchmark::DoNotOptimize(request.OutputText);
    }
};

// The same 59 fields read from the answer and printed by the C library.
struct Baseline {
    std::vector<std::uint8_t> answer = Block1Answer();
    std::string text;

    void Run() {
        text.clear();
        for (const plugin::ArchiveSlot& slot : enri62::SlotTable(enri62::TABLE_BLOCK1))
            bench::AppendSnprintfCell(text, answer, 2 + static_cast<std::size_t>(slot.Offset),
                                      slot.Type);
        benchmark::DoNotOptimize(text.data());
    }
};

void BM_UnpackBlock1Record(benchmark::State& state) {
    Unpacker unpacker;
    for (auto _ : state)
        unpacker.Run();
}
BENCHMARK(BM_UnpackBlock1Record);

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
    bench::RunInTurns(state, unpacker, baseline);
}
BENCHMARK(BM_UnpackToBaselineRatio);

} // namespace
