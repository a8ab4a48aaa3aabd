/*
 * Checks that the table of meter models is consistent in itself and that lookups by code and by
 * version agree with it. A row owns one or more version rules, each with a fixed first number, a
 * second number that may be a wildcard, and an inclusive range for the third. Version lookups also
 * take the code to keep when no answer is found. The tests pass 7, which has no row, so a kept
 * code cannot be mistaken for a selected one.
 */
#include "report/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr int kUnknownCodes[] = {0, -1, 7, 1000};

TEST(Models, OneRowPerModelCode) {
    const int listed[] = {MODEL_60,       MODEL_OTHER_76, MODEL_61, MODEL_61M,
                          MODEL_61M_PLUS, MODEL_62,       MODEL_63, MODEL_63M};
    std::set<int> codes;
    for (const ModelRow& row : ModelRows()) {
        EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
        EXPECT_NE(row.builder, nullptr) << row.name;
        EXPECT_FALSE(std::string(row.name).empty()) << row.code;
        EXPECT_FALSE(row.versions.empty()) << row.name;
        EXPECT_FALSE(std::string(row.access.dailyReport).empty()) << row.name;
        EXPECT_FALSE(std::string(row.access.monthlyReport).empty()) << row.name;
        EXPECT_GE(static_cast<int>(row.drawing), 0);
        EXPECT_LT(static_cast<int>(row.drawing), kDrawingKinds);
    }
    EXPECT_EQ(codes, std::set<int>(std::begin(listed), std::end(listed)));
    for (const int code : listed)
        EXPECT_EQ(FindModel(code)->code, code);
}

// Two inclusive ranges meet when each starts no later than the other ends: 1 to 3 and 3 to 5 share
// 3, while 1 to 2 and 3 to 5 fail because 3 is greater than 2. A wildcard second number meets any
// other.
bool Overlap(const VersionMatch& x, const VersionMatch& y) {
    return x.a == y.a && (x.b == kAnyNumber || y.b == kAnyNumber || x.b == y.b) &&
           x.cFirst <= y.cLast && y.cFirst <= x.cLast;
}

TEST(Models, NoFirmwareVersionSelectsTwoRows) {
    // The pointers are used after the loop that collects them, so ModelRows must hand out rows
    // that live on, not a temporary copy.
    std::vector<std::pair<const ModelRow*, const VersionMatch*>> all;
    for (const ModelRow& row : ModelRows())
        for (const VersionMatch& match : row.versions)
            all.emplace_back(&row, &match);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Overlap(*all[i].second, *all[j].second))
                << all[i].first->name << " and " << all[j].first->name;
}

TEST(Models, EachVersionRuleSelectsItsRow) {
    for (const ModelRow& row : ModelRows())
        for (const VersionMatch& match : row.versions)
            for (const int c : {match.cFirst, match.cLast}) {
                // Both ends of the third number's range are tried. Under a wildcard the second
                // number is arbitrary, and 10 stands in for it.
                const FirmwareVersion v{
                    .count = 3, .a = match.a, .b = match.b == kAnyNumber ? 10 : match.b, .c = c};
                EXPECT_EQ(ModelCodeOfVersion(v, 7), row.code) << row.name << " c " << c;
            }
}

TEST(Models, VersionOutsideTheRows) {
    const struct {
        FirmwareVersion version;
        int model;
    } cases[] = {
        // A listed line with an unlisted c keeps what the earlier answers gave.
        {{.count = 3, .a = 76, .b = 30, .c = 5}, 7},
        {{.count = 3, .a = 76, .b = 90, .c = 2}, 7},
        {{.count = 3, .a = 65, .b = 0, .c = 3}, 7},
        // Any other line is an ЭНРИ-60.
        {{.count = 3, .a = 76, .b = 50, .c = 0}, MODEL_60},
        {{.count = 3, .a = 65, .b = 1, .c = 0}, MODEL_60},
        {{.count = 4, .a = 12, .b = 3, .c = 4}, MODEL_60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelCodeOfVersion(c.version, 7), c.model)
            << c.version.a << "." << c.version.b << "." << c.version.c;
    // count tells how many numbers were really read. With only 65 known, the zeros are filler and
    // must not be taken for version 65.0.0, so the passed 7 stays.
    EXPECT_EQ(ModelCodeOfFinalVersion({.count = 1, .a = 65, .b = 0, .c = 0}, 7), 7);
}

TEST(Models, UnknownCodeHasNoRowAndIsReadAsEnri60) {
    for (const int code : kUnknownCodes) {
        EXPECT_EQ(FindModel(code), nullptr) << code;
        EXPECT_EQ(&ModelOrEnri60(code), FindModel(MODEL_60)) << code;
    }
}

} // namespace
