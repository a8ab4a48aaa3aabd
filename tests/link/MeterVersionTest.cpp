#include "link/MeterVersion.h"

#include "state/ReportState.h"

#include <gtest/gtest.h>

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
        int model = 7; // what the probing left
        int kind = 5;
        MapVersion(ExtractVersion(c.text, true), model, kind);
        EXPECT_EQ(model, c.model) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

TEST(ProbeModel, NamesTheFamiliesAskedAgain) {
    const struct {
        const char* text;
        VersionFamily family;
        int model;
    } cases[] = {
        {"76.30.3.0", VersionFamily::Enri6130, 49},
        {"76.30.1.0", VersionFamily::Enri6130, 33},
        {"76.30.4.0", VersionFamily::Enri6130, 64},
        {"76.30.6.0", VersionFamily::Enri6130, 9},
        {"76.90.1.0", VersionFamily::Enri6290, 63},
        {"76.90.2.0", VersionFamily::None, 9},
        {"65.0.0.0", VersionFamily::Enri63, 44},
        {"65.0.2.0", VersionFamily::Enri63, 50},
        {"76.10.5.0", VersionFamily::None, 9},
        {"62.10.2.0", VersionFamily::None, 9},
        {"65.", VersionFamily::None, 9},
        {"Прибор 76.x", VersionFamily::None, 9},
    };
    for (const auto& c : cases) {
        int model = MODEL_60;
        EXPECT_EQ(ProbeModel(ExtractVersion(c.text, false), model), c.family) << c.text;
        EXPECT_EQ(model, c.model) << c.text;
    }
}

} // namespace
