/*
 * Turns a small text file into a Scenario and offers two helpers that work from it. LoadScenario
 * finds the file through ScenarioPath, cuts it into key and value, and hands each pair to Apply,
 * which passes keys it does not know to ApplyCollector; a key unknown there too is ignored. Fields
 * start with the defaults of the struct and change only when a line names them. Nothing is cached,
 * so an edit to the file takes effect at the next load.
 */
#include "Scenario.h"

#include "link/PriyomApi.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace priyom {
namespace {

// Stripping "\r" lets files with Windows line ends work elsewhere too. Text of blanks only becomes
// empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Base 0 accepts 0x502 as 1282, but also reads a leading zero as octal, so 010 is 8. Text that
// does not start with a number gives 0.
long ToNumber(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 0);
}

std::vector<long> Numbers(const std::string& text) {
    std::vector<long> numbers;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        numbers.push_back(ToNumber(word));
    return numbers;
}

// "A | B" gives "A" and "B". Empty text gives one empty entry, not an empty list.
std::vector<std::string> Alternatives(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto bar = text.find('|', from);
        // Without a further bar the count is huge and substr stops at the end of the text, so the
        // last part needs no case of its own.
        parts.push_back(Trim(text.substr(from, bar - from)));
        if (bar == std::string::npos)
            return parts;
        from = bar + 1;
    }
}

// "lost 3" sets the message and the parameter 3. A missing or unreadable number leaves the
// parameter 0, and an unknown word counts as connected. Unlike ToNumber, the stream reads decimal
// only.
void ApplyLink(Scenario& scenario, const std::string& value) {
    std::istringstream words(value);
    std::string kind;
    long param = 0;
    words >> kind >> param;
    scenario.LinkParam = param;
    if (kind == "lost")
        scenario.LinkMessage = WM_LINK_LOST;
    else if (kind == "not_established")
        scenario.LinkMessage = WM_LINK_NOT_ESTABLISHED;
    else if (kind == "aborted")
        scenario.LinkMessage = WM_LINK_ABORTED;
    else
        scenario.LinkMessage = 0;
}

// List keys replace the whole list, so a repeated key does not add to the earlier one. For
// nk_duplicates any value but "on" means off.
void ApplyCollector(Scenario& scenario, const std::string& key, const std::string& value) {
    const auto number = [&] { return static_cast<int>(ToNumber(value)); };
    if (key == "nk_end")
        scenario.CollectorClock = value;
    else if (key == "nk_days")
        scenario.CollectorDays = number();
    else if (key == "nk_info")
        scenario.InfoResult = number();
    else if (key == "nk_entries")
        scenario.EntryCount = Numbers(value);
    else if (key == "nk_flash")
        scenario.FlashResults = Numbers(value);
    else if (key == "nk_count")
        scenario.FlashCount = Numbers(value);
    else if (key == "nk_bad_crc")
        scenario.BadCrcEntry = ToNumber(value);
    else if (key == "nk_area")
        scenario.AreaSize = ToNumber(value);
    else if (key == "nk_duplicates")
        scenario.Duplicates = value == "on";
    else if (key == "nk_unknown")
        scenario.UnknownTypes = Numbers(value);
    else if (key == "nk_no_ident")
        scenario.NoIdent = Numbers(value);
    else if (key == "nk_no_archive")
        scenario.NoArchive = Numbers(value);
    else if (key == "nk_units")
        scenario.UnitsNotebookResult = number();
    else if (key == "nk_archive")
        scenario.ArchiveNotebookResult = number();
    else if (key == "nk_lines")
        scenario.ArchiveLineLimit = ToNumber(value);
    else if (key == "nk_task")
        scenario.TaskResult = number();
    else if (key == "nk_conv")
        scenario.ConvResult = number();
    else if (key == "nk_checkcs")
        scenario.CheckCsResult = Numbers(value);
    else if (key == "nk_list")
        scenario.ListResult = number();
}

void Apply(Scenario& scenario, const std::string& key, const std::string& value) {
    if (key == "start")
        scenario.StartResult = static_cast<int>(ToNumber(value));
    else if (key == "link")
        ApplyLink(scenario, value);
    else if (key == "notices") {
        scenario.Notices.clear();
        for (long notice : Numbers(value))
            scenario.Notices.push_back(static_cast<unsigned>(notice));
    } else if (key == "units") {
        // The list starts with a default 0, which would otherwise stand before the results from
        // the file.
        scenario.UnitsResults.clear();
        for (long result : Numbers(value))
            scenario.UnitsResults.push_back(static_cast<int>(result));
        // A key without numbers falls back to a single 0, so the list is never left empty.
        if (scenario.UnitsResults.empty())
            scenario.UnitsResults.push_back(0);
    } else if (key == "ident")
        scenario.IdentTexts = Alternatives(value);
    else if (key == "numbers") {
        scenario.MeterNumbers.clear();
        for (long number : Numbers(value))
            scenario.MeterNumbers.push_back(static_cast<unsigned>(number));
    } else if (key == "unit_words")
        scenario.UnitWords = static_cast<int>(ToNumber(value));
    else if (key == "archive")
        scenario.ArchiveResult = static_cast<int>(ToNumber(value));
    else if (key == "gaps")
        scenario.Gaps = value != "off";
    else if (key == "meter")
        scenario.Meter = static_cast<int>(ToNumber(value));
    else if (key == "delay")
        scenario.DelayMs = static_cast<int>(ToNumber(value));
    else if (key == "read_delay")
        scenario.ReadDelayMs = static_cast<int>(ToNumber(value));
    else if (key == "window") {
        // Anything but exactly two numbers leaves the earlier size in place.
        const auto size = Numbers(value);
        if (size.size() == 2) {
            scenario.WindowWidth = static_cast<int>(size[0]);
            scenario.WindowHeight = static_cast<int>(size[1]);
        }
    } else if (key == "log")
        scenario.LogPath = value;
    else if (key == "missing") {
        std::istringstream names(value);
        scenario.Missing.assign(std::istream_iterator<std::string>(names), {});
    } else
        ApplyCollector(scenario, key, value);
}

// The environment variable wins if it is set and not empty. Otherwise dladdr, given the address of
// a function in this library, tells which file it was loaded from, and the scenario is looked for
// in that directory. On Windows only the variable counts; an empty path means defaults.
std::filesystem::path ScenarioPath() {
    if (const char* named = std::getenv("PRIYOM_SCENARIO"); named && *named)
        return named;
#if !defined(_WIN32)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LoadScenario), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path() / "Priyom.scenario";
#endif
    return {};
}

} // namespace

void Log(const Scenario& scenario, const std::string& line) {
    static std::mutex mutex;
    if (scenario.LogPath.empty())
        return;
    // Held until the temporary stream has written and closed, so lines from several threads of
    // this process do not mix. Opening the file anew for each line puts it on disk at once, ready
    // to be read during a run.
    const std::lock_guard lock(mutex);
    std::ofstream(scenario.LogPath, std::ios::app) << line << '\n';
}

// Loads the scenario itself because it runs inside the symbol resolvers, which take no arguments.
// The name must match the exported one exactly.
bool Offered(const char* name) {
    const Scenario scenario = LoadScenario();
    return std::find(scenario.Missing.begin(), scenario.Missing.end(), name) ==
           scenario.Missing.end();
}

// A file that cannot be opened yields no lines and so the defaults. When a key appears twice the
// later line wins.
Scenario LoadScenario() {
    Scenario scenario;
    const auto path = ScenarioPath();
    if (path.empty())
        return scenario;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // The comment is cut off before the split, so no value can contain "#". Only the first "="
        // separates; later ones belong to the value.
        line = line.substr(0, line.find('#'));
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            Apply(scenario, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return scenario;
}

} // namespace priyom
