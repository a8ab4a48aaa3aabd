#include "Scenario.h"

#include "link/PriyomApi.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace priyom {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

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

std::vector<std::string> Alternatives(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto bar = text.find('|', from);
        parts.push_back(Trim(text.substr(from, bar - from)));
        if (bar == std::string::npos)
            return parts;
        from = bar + 1;
    }
}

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
        scenario.UnitsResults.clear();
        for (long result : Numbers(value))
            scenario.UnitsResults.push_back(static_cast<int>(result));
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
    }
}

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

Scenario LoadScenario() {
    Scenario scenario;
    const auto path = ScenarioPath();
    if (path.empty())
        return scenario;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            Apply(scenario, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return scenario;
}

} // namespace priyom
