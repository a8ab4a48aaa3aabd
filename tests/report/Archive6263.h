#pragma once

// Archives of the ЭНРИ-62 and ЭНРИ-63 families for the builder and drawing tests.

#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace archive6263 {

// One reading; `values` holds the cells that are not "0". `noDataLine`
// writes the archive's "Нет данных" record instead of values.
struct Reading {
    int day = 1, month = 1, year = 2026, hour = 0, minute = 0;
    std::map<std::string, std::string> values = {};
    bool noDataLine = false;
};

// The names of a model's column table, in column-id order.
template <class Table> std::vector<std::string> NamesOf(const Table& table) {
    std::vector<std::string> names;
    for (const auto& column : table)
        names.push_back(column.Name);
    return names;
}

// Cell of column `name` in a builder's row: column id + 1.
template <class Table> std::size_t CellOf(const Table& table, const std::string& name) {
    for (std::size_t id = 0; id < table.size(); ++id)
        if (name == table[id].Name)
            return id + 1;
    ADD_FAILURE() << name;
    return 0;
}

// Oldest first, as a test reads; the archive stores the latest first.
// Cells a reading does not name hold `empty`; `stampNames` names the two
// time-stamp cells in the header as some archives do.
inline std::vector<std::string> Archive(const std::vector<std::string>& names,
                                        const std::vector<Reading>& readings,
                                        const std::string& empty = "0", bool stampNames = false) {
    std::string header = stampNames ? "\tДата\f\tВремя\f" : "";
    for (const auto& name : names)
        header += "\t" + name + "\f";
    std::vector<std::string> lines{"first line", header};
    for (auto r = readings.rbegin(); r != readings.rend(); ++r) {
        std::vector<std::string> values;
        if (r->noDataLine) {
            values.push_back("Нет данных");
        } else {
            for (const auto& name : names) {
                const auto found = r->values.find(name);
                values.push_back(found != r->values.end() ? found->second : empty);
            }
        }
        lines.push_back(
            testing_archive::Record(r->day, r->month, r->year, r->hour, r->minute, values));
    }
    return lines;
}

// The cells of display row `line` (cell 0 the date or label).
inline std::vector<std::string> DisplayCells(std::size_t line) {
    return testing_archive::Cells((*g_Tables.DisplayLines)[line]);
}

} // namespace archive6263
