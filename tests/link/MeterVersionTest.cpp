#include "link/MeterVersion.h"

#include "report/Models.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ExtractVersion, StartsAtTheDigitsBeforeTheFirstPoint) {
    const struct {
        const char* text;
        bool fallback;
        int count, a, b, c;
    } cases[] = {
        {"ЭНРИ-61М 76.30.3.0", false, 4, 76, 30, 3},
        {"A76.30.3.0", false, 4, 76, 30, 3}, // one letter at the very start
        {"76.30.3.0", false, 4, 76, 30, 3},
        {"v62.10.2", false, 3, 62, 10, 2},
        {"no version", false, 0, 0, 0, 0},
        {".5", false, 0, 0, 0, 0},
        {"Прибор 65.x", false, 1, 65, 0, 0},
        // Fewer than two numbers: the final pass looks after the first point.
        {"вер. 65.0.2.1", true, 4, 65, 0, 2},
        {"вер. 65.0.2.1", false, 0, 0, 0, 0},
        {"a.b.c", true, 0, 0, 0, 0},
        {"76. 30.1", false, 3, 76, 30, 1}, // "%d" skips blanks
    };
    for (const auto& c : cases) {
        const FirmwareVersion v = ExtractVersion(c.text, c.fallback);
        EXPECT_EQ(v.count, c.count) << c.text;
        EXPECT_EQ(v.a, c.a) << c.text;
        EXPECT_EQ(v.b, c.b) << c.text;
        EXPECT_EQ(v.c, c.c) << c.text;
    }
}

TEST(MapVersion, FirmwareGivesModelAndArchiveKind) {
    const struct {
        const char* text;
        int model, kind;
    } cases[] = {
        {"62.20.5.0", 9, 2},   {"62.10.1.0", 9, 0},  {"62.10.2.0", 9, 0},  {"62.10.3.0", 9, 1},
        {"62.11.0.0", 9, -1},  {"62.10.4.0", 9, -1}, {"76.10.5.0", 23, 1}, {"76.40.0.0", 23, 1},
        {"76.30.0.0", 33, 1},  {"76.30.2.0", 33, 1}, {"76.30.3.0", 49, 1}, {"76.30.8.0", 49, 1},
        {"76.30.4.0", 64, 1},  {"76.30.5.0", 7, 1},  {"76.30.9.0", 7, 1},  {"76.90.1.0", 63, 1},
        {"76.90.2.0", 7, 1},   {"76.50.0.0", 9, 1},  {"65.0.0.0", 44, 1},  {"65.0.1.0", 50, 1},
        {"65.0.2.0", 50, 1},   {"65.0.3.0", 7, 1},   {"65.1.0.0", 9, 1},   {"12.3.4.5", 9, 1},
        {"без версии", 7, -1},
    };
    for (const auto& c : cases) {
        // The start values show what was written. A model of 7 in the table means that MapVersion
        // left it alone, as for 76.30.5.0. No case expects kind 5, so the kind is replaced each
        // time, by -1 even for a text without a version.
        int model = 7; // what the probing left
        int kind = 5;
        MapVersion(ExtractVersion(c.text, true), model, kind);
        EXPECT_EQ(model, c.model) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

TEST(ProbeModel, NamesTheLinesAskedAgain) {
    const FirmwareLine l7630{76, 30}, l7690{76, 90}, l650{65, 0};
    const struct {
        const char* text;
        std::optional<FirmwareLine> line;
        int model;
    } cases[] = {
        {"76.30.3.0", l7630, 49},
        {"76.30.1.0", l7630, 33},
        {"76.30.4.0", l7630, 64},
        {"76.30.6.0", l7630, 9},
        {"76.90.1.0", l7690, 63},
        {"76.90.2.0", std::nullopt, 9},
        {"65.0.0.0", l650, 44},
        {"65.0.2.0", l650, 50},
        {"65.0.7.0", l650, 9},
        {"76.10.5.0", std::nullopt, 9},
        {"62.10.2.0", std::nullopt, 9},
        {"76.30", l7630, 33},
        // A single number reads with zeros for the numbers it lacks.
        {"65.", l650, 44},
        {"ЭНРИ-63 v 65.", l650, 44},
        {"65..0.1", l650, 44},
        {"Прибор 76.x", std::nullopt, 9},
        {"62.", std::nullopt, 9},
        {"вер. 65.", std::nullopt, 9},
    };
    for (const auto& c : cases) {
        int model = MODEL_60;
        EXPECT_EQ(ProbeModel(ExtractVersion(c.text, false), model), c.line) << c.text;
        EXPECT_EQ(model, c.model) << c.text;
    }
}

// The identification of a meter that answers `ident` to every request, as
// the link runs it: the lines asked again, then the final mapping.
struct Identified {
    std::vector<int> requests;
    int model = MODEL_60;
    int kind = 0;
};

Identified Identify(std::string_view ident) {
    Identified result;
    std::vector<FirmwareLine> asked;
    while (true) {
        result.requests.push_back(result.model);
        const auto line = ProbeModel(ExtractVersion(ident, false), result.model);
        if (!line || std::ranges::find(asked, *line) != asked.end())
            break;
        asked.push_back(*line);
    }
    MapVersion(ExtractVersion(ident, true), result.model, result.kind);
    return result;
}

// The link and the report file reader read one version: a report saved from a
// meter is built for the model the link found. A single number is that
// number with zeros: the final reading then finds nothing and keeps the model
// the first reading gave, unless a later point holds two numbers.
TEST(VersionText, LinkAndReportFileReadOneModel) {
    const struct {
        const char* ident;
        std::vector<int> requests;
        int model, kind;
    } cases[] = {
        {"65.", {9, 44}, 44, -1},
        {"ЭНРИ-63 v 65.", {9, 44}, 44, -1},
        {"65..0.1", {9, 44}, 9, 1}, // the final reading finds 0.1
        {"65.x 76.30.3.0", {9, 44}, 49, 1},
        {"76.", {9}, 9, -1},
        {"62.", {9}, 9, -1},
        {"вер. 65.", {9}, 9, -1}, // the point of the word comes first
        {"76.30", {9, 33}, 33, 1},
        {"ЭНРИ-63М 65.0.2.1", {9, 50}, 50, 1},
        {"вер. 65.0.2.1", {9}, 50, 1},
        {"Прибор 76.10.5.0", {9}, 23, 1},
    };
    for (const auto& c : cases) {
        const Identified link = Identify(c.ident);
        EXPECT_EQ(link.requests, c.requests) << c.ident;
        EXPECT_EQ(link.model, c.model) << c.ident;
        EXPECT_EQ(link.kind, c.kind) << c.ident;
        EXPECT_EQ(ModelCodeOfIdent(c.ident), c.model) << c.ident;
    }
}

// Whatever rows the registry holds: every version a row names, and the
// single number of its first, is read alike by both.
TEST(VersionText, BothReadersAgreeOnEveryRow) {
    for (const ModelRow& row : ModelRows())
        for (const VersionMatch& match : row.versions) {
            const int b = match.b == kAnyNumber ? 0 : match.b;
            for (const int c : {match.cFirst, match.cLast, 0})
                for (const std::string& ident :
                     {std::to_string(match.a) + "." + std::to_string(b) + "." + std::to_string(c),
                      "v " + std::to_string(match.a) + "." + std::to_string(b),
                      std::to_string(match.a) + "."}) {
                    EXPECT_EQ(Identify(ident).model, ModelCodeOfIdent(ident)) << ident;
                }
        }
}

} // namespace
