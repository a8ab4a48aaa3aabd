/*
 * Generates synthetic report files as lists of lines, so that loading can be measured at any
 * archive length for each model family. A caller picks an entry from Models and passes it with a
 * record count to HourlyReportFile, which asks Date for the calendar day of each record. Nothing
 * here touches the disk or global state; writing the lines out is left to the caller.
 */
#pragma once

// Report files of hourly archives for the benchmarks: the header lines, the
// daily report kind, the meta line and one record per hour, the latest first.

#include "platform/Format.h"
#include "report/Builder62.h"
#include "report/Builder63.h"
#include "report/enri61/ColumnTable61.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "tests/report/Columns60.h"

#include <string>
#include <vector>

namespace benchfiles {

struct Model {
    const char* name;
    const char* ident; // its firmware version picks the builder
    std::vector<std::string> columns;
};

// Gives exactly count names: a longer list is cut short and a shorter one is padded with "x".
inline std::vector<std::string> Names(std::span<const std::string_view> names, std::size_t count) {
    std::vector<std::string> result;
    for (std::size_t c = 0; c < count; ++c)
        result.emplace_back(c < names.size() ? names[c] : std::string_view("x"));
    return result;
}

// Every model family, with as many value cells as its archive has.
inline std::vector<Model> Models() {
    // The order matters to make-report, which falls back on the first entry when no model is
    // named.
    return {
        {"ENRI60", "ЭНРИ-60 60.1.0.0", testing_archive::Names60()},
        {"ENRI62", "ЭНРИ-62 76.90.1.0", Names(ColumnNameList62(), ColumnNameList62().size())},
        {"ENRI63M", "ЭНРИ-63М 65.0.1.0", Names(ColumnNameList63(), ColumnNameList63().size())},
        {"ENRI61M", "ЭНРИ-61М 76.30.3.0", Names(ColumnTable61, 218)},
        {"ENRI61MPlus", "ЭНРИ-61М плюс 76.30.4.0",
         Names(ColumnTable61Plus, ColumnTable61Plus.size())},
    };
}

// Day, month and year of day `day` counted from 1 January 2021.
inline std::array<int, 3> Date(int day) {
    // Whole years are taken off first, then whole months; day must not be negative. Day 1824 loses
    // 365 three times and 366 once, leaving 363 in 2025, which the months reduce to 30 December.
    // The plain division by 4 holds until 2099.
    int year = 2021;
    for (;;) {
        const bool leap = year % 4 == 0;
        const int days = leap ? 366 : 365;
        if (day < days)
            break;
        day -= days;
        ++year;
    }
    const int lengths[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (day >= lengths[month])
        day -= lengths[month++];
    return {day + 1, month + 1, year};
}

inline std::vector<std::string> HourlyReportFile(const Model& model, int records) {
    std::vector<std::string> lines{"Потребитель", "Адрес", "Договор", "ЭНРИ-60", "Arial", "",  "",
                                   "5$$$0.3",     "1",     "1",       "1",       "0",     "0", "0"};
    lines.push_back("0");
    lines.push_back(std::string("0\t0__0__0__0__0__0__0__0\tТиповой\t1 декабря 2026 г.\t") +
                    model.ident + "\t42");
    std::string header = "\tДата\f\tВремя\f";
    for (const auto& name : model.columns)
        header += "\t" + name + "\f";
    lines.push_back(header);
    // With 25 records the first one written is i = 24, 2 January 2021 at hour 0.
    for (int i = records - 1; i >= 0; --i) {
        const auto [day, month, year] = Date(i / 24);
        std::string line =
            platform::Format("\t%d\t%d\t%d\t%d\t0\t0\f\t\f", day, month, year, i % 24);
        for (std::size_t c = 0; c < model.columns.size(); ++c) {
            // Each cell is appended straight to the line, between its tab and form feed.
            line += '\t';
            if (model.columns[c].starts_with("T"))
                line += std::to_string(i * 3600);
            else
                platform::AppendFixed(line, i * 1.25 + static_cast<double>(c), 3);
            line += '\f';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace benchfiles
