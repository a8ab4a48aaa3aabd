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
//   missing = NAME ...   entry points the library does not offer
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
};

Scenario LoadScenario();

} // namespace priyom
