#pragma once

// What the unpacking benchmarks share: the C library's text of a record
// field as the baseline, and the run of both in turn with their ratio.
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Bytes.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A record answer of `size` bytes: function code 41, one byte, the record time.
inline std::vector<std::uint8_t> RecordAnswerHead(std::size_t size, std::uint32_t time) {
    std::vector<std::uint8_t> answer(size, 0);
    answer[0] = 0x41;
    answer[1] = 0x01;
    PutU32(answer, 2, time);
    return answer;
}

// A field of `type` at byte `at` with a value of the size a meter reports,
// drawn from `seed`, which moves on.
inline void PutSampleField(std::vector<std::uint8_t>& answer, std::size_t at, std::int32_t type,
                           std::uint32_t& seed) {
    seed = seed * 1103515245U + 12345U;
    switch (type) {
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
    case plugin::SLOT_BYTE:
        answer[at] = static_cast<std::uint8_t>(seed >> 24);
        break;
    default:
        answer[at] = static_cast<std::uint8_t>(seed >> 24);
        answer[at + 1] = static_cast<std::uint8_t>(seed >> 16);
    }
}

// The cell of a field of `type` at byte `at`, printed by snprintf.
inline void AppendSnprintfCell(std::string& text, plugin::Bytes bytes, std::size_t at,
                               std::int32_t type) {
    char cell[64];
    int length = 0;
    switch (type) {
    case plugin::SLOT_FLOAT:
        length = std::snprintf(cell, sizeof cell, "\t%.7G\f", plugin::ReadFloatBe(bytes, at));
        break;
    case plugin::SLOT_UINT32:
        length = std::snprintf(cell, sizeof cell, "\t%u\f", plugin::ReadU32be(bytes, at));
        break;
    case plugin::SLOT_COUNTER:
        length = std::snprintf(cell, sizeof cell, "\t%.7f\f",
                               plugin::ReadFloatBe(bytes, at + 4) +
                                   static_cast<double>(plugin::ReadI32be(bytes, at)));
        break;
    case plugin::SLOT_INT16:
        length = std::snprintf(cell, sizeof cell, "\t%d\f", plugin::ReadI16be(bytes, at));
        break;
    case plugin::SLOT_BYTE:
        length = std::snprintf(cell, sizeof cell, "\t%u\f", bytes[at]);
        break;
    default:
        length = std::snprintf(cell, sizeof cell, "\t%u\f", plugin::ReadU16be(bytes, at));
    }
    text.append(cell, static_cast<std::size_t>(length));
}

// Runs `measured` and `baseline` in turn and reports both times and their ratio.
template <typename Measured, typename Baseline>
void RunInTurns(benchmark::State& state, Measured& measured, Baseline& baseline) {
    using Clock = std::chrono::steady_clock;
    Clock::duration measuredTime{};
    Clock::duration baselineTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        measured.Run();
        const auto middle = Clock::now();
        baseline.Run();
        measuredTime += middle - start;
        baselineTime += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["unpack_ns"] =
        std::chrono::duration<double, std::nano>(measuredTime).count() / iterations;
    state.counters["snprintf_ns"] =
        std::chrono::duration<double, std::nano>(baselineTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(measuredTime).count() /
                              std::chrono::duration<double>(baselineTime).count();
}

} // namespace bench
