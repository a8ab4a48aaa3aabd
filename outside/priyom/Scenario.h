#pragma once

#include <string>
#include <vector>

namespace priyom {

// How the simulated line and meters behave. Read at every start and every
// request from the file that PRIYOM_SCENARIO names, else from Priyom.scenario
// beside the library; without either everything succeeds. Lines are
// "key = value"; "#" starts a comment. Keys:
//   start = N            result of StartPortNewStyle / DialPhoneNewStyle
//   link = connected | lost N | not_established N | aborted
//   notices = 0x502 0x503   notices posted before the link message
//   units = N N ...      results of successive identification requests
//   ident = T | T ...    identification texts of successive requests
//   unit_words = N       how many unit words the identification returns
//   numbers = N N ...    meter numbers of successive identification answers;
//                        0 leaves the number unwritten
//   archive = N          result of the archive request
//   gaps = on | off      records without data now and then
//   meter = N            answer as the meter of COM port N, whatever the line
//   delay = MS           before the link message
//   read_delay = MS      per request
//   window = W H         size of the progress window
//   log = PATH           every call is appended to this file
//   missing = NAME ...   entry points the library does not offer (either library)
// The simulated НАКО-70 on a collector link:
//   nk_end = YYYY-MM-DD HH   the collector's clock (default: now, on the hour)
//   nk_days = N          days of hourly and daily archives it holds (default 35)
//   nk_info = N          result of the information read
//   nk_entries = N       entry count it reports instead of the true one
//   nk_flash = N N       results of the table-of-contents and the whole-area read
//   nk_count = N         byte count it writes back instead of the bytes read
//   nk_bad_crc = K       table-of-contents entry K carries a wrong CRC
//   nk_area = N          the last entry names N - 1 as the area's last byte
//   nk_duplicates = on   every meter is listed twice
//   nk_unknown = T ...   meters of these type codes are listed too
//   nk_no_ident = N ...  meters without an identification record
//   nk_no_archive = N .. meters without archive records
//   nk_units = N         result of the notebook identification decoder
//   nk_archive = N       result of the notebook archive decoder
//   nk_lines = N         the archive decoder returns at most N lines
//   nk_task = N          result of the task write
// The collector library:
//   nk_conv = N          result of ConvByteArray
//   nk_checkcs = N       result of CheckCS instead of its own test
//   nk_list = N          result of GetListOfServedEquipment
struct Scenario {
    int StartResult = 0;
    unsigned LinkMessage = 0; // 0: connected
    long LinkParam = 0;
    std::vector<unsigned> Notices;
    std::vector<int> UnitsResults{0};
    std::vector<std::string> IdentTexts; // UTF-8; empty: the meter's own
    int UnitWords = 10;
    std::vector<unsigned> MeterNumbers; // empty: the meter's own
    int ArchiveResult = 0;
    bool Gaps = true;
    int Meter = 0;
    int DelayMs = 300;
    int ReadDelayMs = 200;
    int WindowWidth = 301;
    int WindowHeight = 120;
    std::string LogPath;
    std::vector<std::string> Missing;

    std::string CollectorClock; // "YYYY-MM-DD HH"; empty: now
    int CollectorDays = 35;
    int InfoResult = 0;
    std::vector<long> EntryCount; // empty: the true one
    std::vector<long> FlashResults{0, 0};
    std::vector<long> FlashCount; // empty: the bytes read
    long BadCrcEntry = -1;
    long AreaSize = -1; // -1: the true one
    bool Duplicates = false;
    std::vector<long> UnknownTypes;
    std::vector<long> NoIdent;
    std::vector<long> NoArchive;
    int UnitsNotebookResult = 0;
    int ArchiveNotebookResult = 0;
    long ArchiveLineLimit = -1;
    int TaskResult = 0;
    int ConvResult = 0;
    std::vector<long> CheckCsResult; // empty: the library's own test
    int ListResult = 0;
};

Scenario LoadScenario();

// Appends the line to the scenario's log, if it names one.
void Log(const Scenario& scenario, const std::string& line);

// False for an entry point the scenario names as missing.
bool Offered(const char* name);

} // namespace priyom

// Each export is a GNU indirect function, resolved again at every lookup by
// name, so that a scenario can withdraw it.
#define STANDIN_ENTRY(name)                                                                        \
    extern "C" name##Fn* Resolve##name() {                                                         \
        return priyom::Offered(#name) ? &priyom::name##Impl : nullptr;                             \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) name##Fn name                                \
        __attribute__((ifunc("Resolve" #name)));
