/*
 * Times UnpackAnswer on one made-up record answer against reading and printing the same slots with
 * snprintf. RegisterRecordBenchmarks takes the answer, such as one from RecordAnswer, and
 * registers three benchmarks whose lambdas keep their own copies of it. Each sets up an Unpacker,
 * a Baseline or both before its timed loop; RunInTurns runs the two in one loop to get their
 * ratio. Answer and table must describe the same layout, since Baseline reads at the table's
 * offsets.
 */
#pragma once

// Unpacking one archive record answer into its text, beside formatting the
// same fields with snprintf, for the plug-in the program is linked with.
// Target: within 1.5x of the baseline.
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include "platform/OleDate.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Unpacker requests this same day; change both together, or the record no longer carries the
// requested time.
inline constexpr std::uint32_t kRecordTime = 1352160000; // 2012-11-06 00:00:00

// Most significant byte first, as the archive fields are: kRecordTime, 0x50985300, becomes 50 98
// 53 00. The caller makes sure that four bytes from `at` exist.
inline void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A record answer with values of the size a meter reports: hours, flows,
// counters, temperatures.
inline std::vector<std::uint8_t> RecordAnswer(plugin::ArchiveSlotTable table, std::size_t size,
                                              std::uint8_t secondByte) {
    std::vector<std::uint8_t> answer(size, 0);
    answer[0] = 0x41;
    answer[1] = secondByte;
    PutU32(answer, 2, kRecordTime);
    std::uint32_t seed = 12345;
    for (const plugin::ArchiveSlot& slot : table) {
        // The fixed start and the wrap at 32 bits give the same record on every run. The first
        // step yields 3554416254: 16254 / 997 = 16.30 as a float, 316254 as a UINT32, 8416254 and
        // 0.254 as a counter.
        seed = seed * 1103515245U + 12345U;
        // Offsets count from byte 2, where the time also starts, so a slot at Offset 0 overwrites
        // it. `size` must reach the end of the last field, eight bytes for a counter.
        const std::size_t at = 2 + static_cast<std::size_t>(slot.Offset);
        switch (slot.Type) {
        case plugin::SLOT_FLOAT:
            PutU32(answer, at,
                   std::bit_cast<std::uint32_t>(static_cast<float>(seed % 100000) / 997.0F));
            break;
        case plugin::SLOT_UINT32:
            PutU32(answer, at, seed % 900000);
            break;
        case plugin::SLOT_COUNTER:
            PutU32(answer, at, seed % 9000000);
            PutU32(answer, at + 4,
                   std::bit_cast<std::uint32_t>(static_cast<float>(seed % 1000) / 1000.0F));
            break;
        default:
            answer[at] = static_cast<std::uint8_t>(seed >> 24);
            answer[at + 1] = static_cast<std::uint8_t>(seed >> 16);
        }
    }
    return answer;
}

// The plug-in's UnpackAnswer on one record answer, the caller freeing each copy.
struct Unpacker {
    std::vector<std::uint8_t> answer;
    PluginByteArray copy{};
    RequestDescriptor request{};

    Unpacker(std::vector<std::uint8_t> record, std::int32_t kind) : answer(std::move(record)) {
        request.RequestKind = kind;
        request.DeviceCode = PERIOD_DAILY;
        request.SecondCounter = 1;
        request.RecordIndex = 1;
        request.RecordTime = {.Days = platform::OleDate(2012, 11, 6, 0, 0, 0).Days(),
                              .Status = OLE_DATE_VALID};
        request.AnswerCopySlot = &copy;
    }
    // request points at this object's own copy member, so a copied Unpacker would write into the
    // first one's, and both would free the same text.
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker() {
        PluginFree(request.OutputText);
        PluginFree(copy.Data);
    }

    void Run() {
        const PluginByteArray array{.Data = answer.data(), .Size = answer.size()};
        UnpackAnswer(&request, nullptr, &array, nullptr, 0, nullptr);
        // This release counts in the measured time. Without the reset below, the destructor would
        // free the last block again.
        PluginFree(copy.Data);
        copy = {};
        benchmark::DoNotOptimize(request.OutputText);
    }
};

// The same fields read from the answer and printed by the C library.
struct Baseline {
    std::vector<std::uint8_t> answer;
    plugin::ArchiveSlotTable table;
    std::string text;

    void Run() {
        text.clear();
        // The longest cell is a counter with a huge fraction field: tab, sign, 39 digits, point, 7
        // decimals and form feed make 50 characters. So the length snprintf returns is the length
        // really written.
        char cell[64];
        const plugin::Bytes bytes(answer);
        for (const plugin::ArchiveSlot& slot : table) {
            const std::size_t at = 2 + static_cast<std::size_t>(slot.Offset);
            int length = 0;
            switch (slot.Type) {
            case plugin::SLOT_FLOAT:
                length =
                    std::snprintf(cell, sizeof cell, "\t%.7G\f", plugin::ReadFloatBe(bytes, at));
                break;
            case plugin::SLOT_UINT32:
                length = std::snprintf(cell, sizeof cell, "\t%u\f", plugin::ReadU32be(bytes, at));
                break;
            case plugin::SLOT_COUNTER:
                // Added as double, because a float's 24 significant bits could not keep both
                // parts: 8416254 and 0.254 print as 8416254.2540000.
                length = std::snprintf(cell, sizeof cell, "\t%.7f\f",
                                       plugin::ReadFloatBe(bytes, at + 4) +
                                           static_cast<double>(plugin::ReadI32be(bytes, at)));
                break;
            case plugin::SLOT_INT16:
                length = std::snprintf(cell, sizeof cell, "\t%d\f", plugin::ReadI16be(bytes, at));
                break;
            default:
                length = std::snprintf(cell, sizeof cell, "\t%u\f", plugin::ReadU16be(bytes, at));
            }
            text.append(cell, static_cast<std::size_t>(length));
        }
        benchmark::DoNotOptimize(text.data());
    }
};

// Both in turn, with the ratio of their times as a counter.
inline void RunInTurns(benchmark::State& state, Unpacker& unpacker, Baseline& baseline) {
    using Clock = std::chrono::steady_clock;
    Clock::duration unpackTime{};
    Clock::duration baselineTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        unpacker.Run();
        // One clock reading ends the first interval and starts the second. Alternating in every
        // iteration lets a drift in processor speed touch both sums alike.
        const auto middle = Clock::now();
        baseline.Run();
        unpackTime += middle - start;
        baselineTime += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["unpack_ns"] =
        std::chrono::duration<double, std::nano>(unpackTime).count() / iterations;
    state.counters["snprintf_ns"] =
        std::chrono::duration<double, std::nano>(baselineTime).count() / iterations;
    // The quotient of the two totals, not a mean of ratios per iteration: 300 ns against 200 ns
    // gives 1.5, just the target's limit.
    state.counters["ratio"] = std::chrono::duration<double>(unpackTime).count() /
                              std::chrono::duration<double>(baselineTime).count();
}

// The three benchmarks of one record kind: unpacking, the baseline, both in turns.
inline void RegisterRecordBenchmarks(const std::string& name, plugin::ArchiveSlotTable table,
                                     std::vector<std::uint8_t> answer, std::int32_t kind) {
    // Cut before the lambdas capture it: Baseline walks the span to its end without asking IsEnd,
    // so an end slot would be printed as a cell. The span owns nothing, so the slots must outlive
    // the registered benchmarks.
    table = table.first(plugin::SlotCount(table));
    benchmark::RegisterBenchmark((name + "_Unpack").c_str(), [=](benchmark::State& state) {
        Unpacker unpacker(answer, kind);
        for (auto _ : state)
            unpacker.Run();
    });
    benchmark::RegisterBenchmark((name + "_SnprintfBaseline").c_str(),
                                 [=](benchmark::State& state) {
                                     Baseline baseline{answer, table, {}};
                                     for (auto _ : state)
                                         baseline.Run();
                                 });
    benchmark::RegisterBenchmark((name + "_UnpackToBaselineRatio").c_str(),
                                 [=](benchmark::State& state) {
                                     Unpacker unpacker(answer, kind);
                                     Baseline baseline{answer, table, {}};
                                     RunInTurns(state, unpacker, baseline);
                                 });
}

} // namespace bench
