// The simulated НАКО-70 on a collector link: its memory image, generated on
// demand from the same simulated meters and archive generator as the meter
// lines, its reading task, and the notebook decoders that turn one stored
// record into the identification and the archive text.

#include "Scenario.h"
#include "Simulation.h"
#include "Text.h"

#include "link/Crc16.h"
#include "link/PriyomApi.h"
#include "outside/nakotrans/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>
#include <tuple>

namespace priyom {
namespace {

// Number of unit words, all zero, written into each identification payload.
constexpr int kUnitWords = 10;
// Also returned for a null or otherwise unusable argument in the calls that need the link, so this
// code alone does not prove that the line is down.
constexpr int kNotConnected = 21;
constexpr int kParseError = 22;
constexpr int kWrongDevice = 20;

// Numbers are widened to long for the comparison, and an empty list matches no meter.
bool Listed(const std::vector<long>& numbers, unsigned number) {
    return std::find(numbers.begin(), numbers.end(), static_cast<long>(number)) != numbers.end();
}

// The collector's clock as hours since 2000, on the hour.
double ClockHours(const Scenario& scenario) {
    // The hour stays 0 when the scenario gives a date without one, because three parsed numbers
    // are enough. With fewer than three the local time of the machine is used instead, its minutes
    // dropped.
    int year = 0, month = 0, day = 0, hour = 0;
    if (std::sscanf(scenario.CollectorClock.c_str(), "%d-%d-%d %d", &year, &month, &day, &hour) >=
        3)
        return HoursSince2000(year, month, day, hour);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return HoursSince2000(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour);
}

// The archive lines in 1251, oldest record first, as the collector keeps them.
std::vector<std::string> StoredArchive(const SimulatedMeter& meter, int kind, double clock,
                                       int days) {
    // Hourly records end at the clock itself, daily ones at the last midnight not after it. A
    // clock of 100 hours gives 100 for kind 0 and 24 * 4 = 96 for kind 1. With 3 days the ranges
    // are then 28 to 100 and 24 to 96; a negative day count shrinks the range to its last hour.
    const double last = kind == 0 ? clock : 24.0 * std::floor(clock / 24.0);
    const ArchiveRequest request{.modelCode = meter.model->modelCode,
                                 .kind = kind,
                                 .firstHour = last - 24.0 * std::max(days, 0),
                                 .lastHour = last};
    std::vector<std::string> lines;
    // On failure the caller still stores a record, its payload built from no lines.
    if (GenerateArchive(meter, request, false, lines) != kReadOk)
        return {};
    // The first two lines are headings and keep their place; only the records after them are
    // turned round. GetFullArcNotebookNewStyleImpl relies on this when it passes two lines
    // unchecked.
    if (lines.size() > 2)
        std::reverse(lines.begin() + 2, lines.end());
    for (std::string& line : lines)
        line = ToCp1251(line);
    return lines;
}

// The table of contents made to name another area size in its last entry.
void ClaimAreaSize(std::vector<std::uint8_t>& bytes, long size) {
    // Must run on an intact table: the entry to change is found by counting the readable blocks.
    // ReadTable leaves out entry 0, so with 3 blocks the last entry is number 3, at byte 36. Only
    // the table changes; the image keeps its real length.
    const auto blocks = nako::ReadTable(bytes);
    if (!blocks || blocks->empty())
        return;
    const std::size_t at = blocks->size() * nako::kEntrySize;
    // The table names the last byte, not the size, so 1000 is stored as 999, low byte first: E7 03
    // 00 00.
    const auto last = static_cast<std::uint32_t>(size - 1);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(last >> (8 * i));
    // The CRC is computed again over bytes 0-9, high byte first, so the entry still passes its CRC
    // check and only the claimed range is wrong.
    const std::uint16_t crc = Crc16(std::span(bytes).subspan(at, 10));
    bytes[at + 10] = static_cast<std::uint8_t>(crc >> 8);
    bytes[at + 11] = static_cast<std::uint8_t>(crc & 0xFF);
}

// Each meter gets a directory entry, even when the scenario withholds its records; its records
// follow in the order identification, hourly, daily. A meter in both NoIdent and NoArchive is
// therefore listed with nothing stored for it.
nako::Image SimulatedImage(const Scenario& scenario) {
    nako::Image image;
    const double clock = ClockHours(scenario);
    for (const SimulatedMeter& meter : SimulatedMeters()) {
        const nako::DirectoryEntry entry{.number = meter.number,
                                         .typeCode = meter.model->modelCode};
        image.directory.push_back(entry);
        if (!Listed(scenario.NoIdent, meter.number))
            image.records.push_back({.typeCode = entry.typeCode,
                                     .number = meter.number,
                                     .selector = -1,
                                     .payload = nako::IdentificationPayload(
                                         std::vector<std::uint16_t>(kUnitWords, 0),
                                         ToCp1251(IdentificationText(*meter.model)))});
        if (Listed(scenario.NoArchive, meter.number))
            continue;
        for (const int kind : {0, 1})
            image.records.push_back({.typeCode = entry.typeCode,
                                     .number = meter.number,
                                     .selector = kind,
                                     .payload = nako::ArchivePayload(StoredArchive(
                                         meter, kind, clock, scenario.CollectorDays))});
    }
    // Doubles the directory entries only, not the records. The copy is needed because a vector may
    // not insert a range of its own elements. Running before the unknown types are added keeps
    // those single.
    if (scenario.Duplicates) {
        const auto listed = image.directory;
        image.directory.insert(image.directory.end(), listed.begin(), listed.end());
    }
    // Entries without any record behind them; type 77 would be listed as number 90077.
    for (const long type : scenario.UnknownTypes)
        image.directory.push_back({.number = 90000u + static_cast<unsigned>(type),
                                   .typeCode = static_cast<std::int32_t>(type)});
    return image;
}

// One read of the collector: the information call makes the image, the two
// flash passes copy it out.
struct CollectorMemory {
    // Guards both fields below, so that a flash read never sees a half-replaced image or a pass
    // number from the previous one.
    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
    // Index of the next flash read, set to 0 by each successful information call.
    int pass = 0;
};

// One image for the whole process, created on first use; the entry points share it because they
// have no handle to pass between them.
CollectorMemory& Memory() {
    static CollectorMemory memory;
    return memory;
}

// The last value repeats once the list runs out: for 0, 5 the indexes 0, 1, 2 give 0, 5, 5. The
// index must not be negative.
long PickLong(const std::vector<long>& values, int index, long otherwise) {
    if (values.empty())
        return otherwise;
    return values[std::min(static_cast<std::size_t>(index), values.size() - 1)];
}

// Year first makes the tuple comparison chronological, whereas the lines start with the day.
// Seconds are left out, so a record at 10:00:59 still lies within an end of 10:00.
std::tuple<int, int, int, int, int> StampKey(const PriyomDateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute};
}

// The time stamp of a record line: its first six tab-separated numbers.
bool LineStamp(const std::string& line, PriyomDateTime& stamp) {
    // Fewer than six numbers means no stamp, and the fields parsed up to then may already be
    // overwritten.
    return std::sscanf(line.c_str(), "\t%d\t%d\t%d\t%d\t%d\t%d", &stamp.day, &stamp.month,
                       &stamp.year, &stamp.hour, &stamp.minute, &stamp.second) == 6;
}

std::string TaskText(const CollectorTask& task) {
    return "kinds=" + task.ArchiveKinds + " depth=" + Integer(task.Depth) + " start=" + task.Start +
           " end=" + task.End;
}

} // namespace

// The task is logged but not stored, so the image generated later does not depend on it. Logging
// comes before the checks, which makes refused calls visible in the log too.
int SetNAKOTaskNewStyleGlubImpl(int target, int /*reserved*/, int mode, CollectorTask* task,
                                PriyomFrame* /*frame*/, int speed, PriyomRect /*rect*/,
                                const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "SetNAKOTaskNewStyleGlub " + Integer(target) + " " + Integer(mode) + " " +
                      Integer(speed) + (task ? " " + TaskText(*task) : std::string()));
    if (!LinkIsUp() || !task)
        return kNotConnected;
    ShowStep("Запись задания в НАКО-70");
    return scenario.TaskResult;
}

int GetNKAddInformationNewStyleImpl(int target, int /*reserved*/, int mode, CollectorTask* task,
                                    PriyomFrame* /*frame*/, int* speed, PriyomRect /*rect*/,
                                    const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetNKAddInformationNewStyle " + Integer(target) + " " + Integer(mode) + " " +
                      Integer(speed ? *speed : 0));
    if (!LinkIsUp() || !task)
        return kNotConnected;
    ShowStep("Чтение памяти НАКО-70");
    // A forced error returns before the memory is touched, leaving the previous image and pass
    // number in place.
    if (scenario.InfoResult != 0)
        return scenario.InfoResult;
    CollectorMemory& memory = Memory();
    const std::lock_guard lock(memory.mutex);
    memory.bytes = nako::WriteImage(SimulatedImage(scenario));
    memory.pass = 0;
    // Counted before ClaimAreaSize, since ReadTable stops at an entry whose range leaves the bytes
    // and would then report fewer. Entry 0 is not included.
    const auto entries = nako::ReadTable(memory.bytes)->size();
    if (scenario.AreaSize >= 0)
        ClaimAreaSize(memory.bytes, scenario.AreaSize);
    task->EntryCount =
        static_cast<std::int32_t>(PickLong(scenario.EntryCount, 0, static_cast<long>(entries)));
    return 0;
}

// On entry count is the room in the buffer, on success the number of bytes reported. Each call
// copies from the start of the image again; it does not continue where the last one stopped.
int GetNKFlashAreaNewStyleImpl(int target, int /*reserved1*/, int mode, int /*reserved2*/,
                               int* count, std::uint8_t* buffer, PriyomFrame* /*frame*/, int speed,
                               PriyomRect /*rect*/, const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetNKFlashAreaNewStyle " + Integer(target) + " " + Integer(mode) + " " +
                      Integer(count ? *count : -1) + " " + Integer(speed));
    if (!LinkIsUp() || !count || !buffer || *count < 0)
        return kNotConnected;
    CollectorMemory& memory = Memory();
    const std::lock_guard lock(memory.mutex);
    // The pass advances even when the call then fails, so results of 5, 0 make the first read fail
    // and the second succeed.
    const int pass = memory.pass++;
    if (const long result = PickLong(scenario.FlashResults, pass, 0); result != 0)
        return static_cast<int>(result);
    const std::size_t copied = std::min(static_cast<std::size_t>(*count), memory.bytes.size());
    std::memcpy(buffer, memory.bytes.data(), copied);
    // Flips bits in the low CRC byte of one entry, for entry 2 at byte 35. Only the caller's copy
    // is damaged, and an entry beyond the copied bytes is left out.
    if (scenario.BadCrcEntry >= 0) {
        const auto at = static_cast<std::size_t>(scenario.BadCrcEntry) * nako::kEntrySize + 11;
        if (at < copied)
            buffer[at] ^= 0x5A;
    }
    *count = static_cast<int>(PickLong(scenario.FlashCount, pass, static_cast<long>(copied)));
    return 0;
}

int GetUnitsNotebookNewStyleImpl(int typeCode, const PriyomBytes* record, PriyomWords* units,
                                 std::string* identText, std::string* /*secondText*/,
                                 std::string* /*scratch*/, std::uint32_t* number,
                                 PriyomFrame* /*frame*/, PriyomRect /*rect*/, PriyomTexts* lines) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetUnitsNotebookNewStyle " + Integer(typeCode));
    if (scenario.UnitsNotebookResult != 0)
        return scenario.UnitsNotebookResult;
    if (!record || !units || !identText || !number)
        return 1;
    const auto stored = nako::ParseRecord(*record);
    // Parsing already fills units and identText, so they may be changed even when the type check
    // below fails; number is written only after that check.
    if (!stored || stored->selector != -1 ||
        !nako::ParseIdentification(stored->payload, *units, *identText))
        return kParseError;
    if (stored->typeCode != typeCode)
        return kWrongDevice;
    *number = stored->number;
    if (lines)
        lines->push_back(ToCp1251("\tЗав. номер\f\t" + Integer(stored->number) + "\f"));
    return 0;
}

int GetFullArcNotebookNewStyleImpl(int typeCode, int selector, const PriyomBytes* record,
                                   PriyomTexts* archive, PriyomFrame* /*frame*/,
                                   PriyomRect /*rect*/, const PriyomDateTime* start,
                                   const PriyomDateTime* end, const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetFullArcNotebookNewStyle " + Integer(typeCode) + " " + Integer(selector) +
                      (start && end ? " " + Integer(start->day) + "." + Integer(start->month) +
                                          "." + Integer(start->year) + " " + Integer(start->hour) +
                                          " - " + Integer(end->day) + "." + Integer(end->month) +
                                          "." + Integer(end->year) + " " + Integer(end->hour)
                                    : std::string()));
    if (!record || !archive || !start || !end)
        return 1;
    const auto stored = nako::ParseRecord(*record);
    if (!stored || stored->selector != selector)
        return kParseError;
    // The first two lines pass without a check; every later one needs a readable stamp within
    // start and end, both inclusive. Counting the accepted lines works as a position here because
    // the headings are never rejected.
    std::vector<std::string> lines;
    for (std::string& line : nako::ArchiveLinesOf(stored->payload)) {
        PriyomDateTime stamp;
        const bool inside =
            lines.size() < 2 || (LineStamp(line, stamp) && StampKey(*start) <= StampKey(stamp) &&
                                 StampKey(stamp) <= StampKey(*end));
        if (inside)
            lines.push_back(std::move(line));
    }
    // The limit counts the headings too: 5 leaves two headings and three records. A negative value
    // means no limit.
    if (scenario.ArchiveLineLimit >= 0 &&
        lines.size() > static_cast<std::size_t>(scenario.ArchiveLineLimit))
        lines.resize(static_cast<std::size_t>(scenario.ArchiveLineLimit));
    // Lines are appended to what the caller already holds, and they are delivered even when the
    // scenario's result is an error.
    archive->insert(archive->end(), lines.begin(), lines.end());
    return scenario.ArchiveNotebookResult;
}

} // namespace priyom

STANDIN_ENTRY(SetNAKOTaskNewStyleGlub)
STANDIN_ENTRY(GetNKAddInformationNewStyle)
STANDIN_ENTRY(GetNKFlashAreaNewStyle)
STANDIN_ENTRY(GetUnitsNotebookNewStyle)
STANDIN_ENTRY(GetFullArcNotebookNewStyle)
