#pragma once

// Whether every title of a saved text table stands over its own values.
//
// A report file is loaded as File/Load does and its text table saved as
// File/Save does. Then the value cells of one record line are changed, in
// rounds, and the archive built again: every field of the text table that
// changes must follow one value cell alone and stand under the title of the
// column the builder reads that cell as (the reading rule of the model's
// archive), and every line of the table and of AllLines must have as many
// fields as its title line.

#include "export/TextTable.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "report/Builder62.h"
#include "report/Builder63.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "report/RowCells.h"
#include "report/enri61/ColumnTable61.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "state/ReportState.h"
#include "tests/report/Columns60.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace titlecheck {

// The fields of a text-table line without the ";" and the blanks around them.
inline std::vector<std::string> TableFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        std::string field = line.substr(start, end - start);
        field.erase(field.find_last_not_of(' ') + 1);
        field.erase(0, std::min(field.size(), field.find_first_not_of(' ')));
        fields.push_back(std::move(field));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// The fields of each line of a text table.
inline std::vector<std::vector<std::string>> FieldsOf(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> table;
    for (const std::string& line : lines)
        table.push_back(TableFields(line));
    return table;
}

// LastRep.rpt is not written while one lives: the check builds a report
// many times, and each replaced LastRep.rpt waits for the disk.
class LastReportNotWritten {
public:
    LastReportNotWritten() { platform::SetWriteFailureHook(IsLastReport); }
    ~LastReportNotWritten() { platform::SetWriteFailureHook(nullptr); }
    LastReportNotWritten(const LastReportNotWritten&) = delete;
    LastReportNotWritten& operator=(const LastReportNotWritten&) = delete;

private:
    static bool IsLastReport(const std::filesystem::path& target) {
        return target.filename() == "LastRep.rpt";
    }
};

// The text table of the report file once loaded; empty when the load fails.
inline std::vector<std::string> TextTableOf(const std::vector<std::string>& fileLines) {
    const LastReportNotWritten noLastReport;
    if (LoadReportLines(nullptr, fileLines) != LOAD_BUILT || !g_Tables.AllLines)
        return {};
    return FormatTextTable(*g_Tables.AllLines);
}

// The text table of the loaded report as File/Save writes it into `folder`,
// read back; empty when the save fails.
inline std::vector<std::string> SavedTextTable(const std::filesystem::path& folder) {
    const auto file = folder / "titles.txt";
    std::vector<std::string> lines;
    if (!g_Tables.AllLines || WriteTextTable(file, *g_Tables.AllLines) != TEXT_TABLE_WRITTEN ||
        !platform::ReadTextLines(file, lines).ok())
        return {};
    return lines;
}

// The column the builder of `model` reads value cell i of a record as, for
// every i below `cells`; empty where it reads none.
inline std::vector<std::string> ColumnOfValueCell(int model, const std::string& header,
                                                  std::size_t cells) {
    std::vector<std::string> columns(cells);
    if (model == MODEL_61 || model == MODEL_61M) {
        // By position alone, whatever the header says.
        for (std::size_t i = 0; i < cells && i < ColumnTable61.size(); ++i)
            columns[i] = ColumnTable61[i];
        return columns;
    }
    std::vector<std::string> table;
    if (model == MODEL_62)
        table.assign(ColumnNameList62().begin(), ColumnNameList62().end());
    else if (model == MODEL_63 || model == MODEL_63M)
        table.assign(ColumnNameList63().begin(), ColumnNameList63().end());
    else if (model == MODEL_61M_PLUS)
        table.assign(ColumnTable61Plus.begin(), ColumnTable61Plus.end());
    else
        table = testing_archive::Names60();
    const bool plus = model == MODEL_61M_PLUS;
    std::vector<std::string> known;
    for (const std::string_view cell : report::CutCells(header)) {
        // ЭНРИ-61М плюс drops a header cell's first character unless the cell
        // is a name as it stands, the others take what follows its first tab
        // (all of it without one).
        std::string_view name = cell;
        if (plus && std::find(table.begin(), table.end(), cell) == table.end())
            name.remove_prefix(std::min(cell.size(), platform::Utf8Left(cell, 1).size()));
        else if (const std::size_t tab = cell.find('\t'); tab != std::string_view::npos)
            name.remove_prefix(tab + 1);
        if (std::find(table.begin(), table.end(), name) != table.end())
            known.emplace_back(name);
    }
    for (std::size_t i = 0; i < cells; ++i) {
        if (i < known.size())
            columns[i] = known[i];
        else if (plus && !known.empty())
            columns[i] = known.back(); // the cells past the header fill the last column
    }
    return columns;
}

// The first record line after the middle of the archive that holds data;
// the line count when there is none.
inline std::size_t RecordToChange(const std::vector<std::string>& archive) {
    for (std::size_t j = 2 + (archive.size() - 2) / 2; j < archive.size(); ++j)
        if (archive[j].find("Нет") == std::string::npos)
            return j;
    return archive.size();
}

// The text table of the archive built as the loaded report's model builds it.
inline std::vector<std::string> TextTableBuilt(const std::vector<std::string>& archive) {
    const LastReportNotWritten noLastReport;
    BuildReportForModel(nullptr, archive, BuildScope::AllTables);
    return FormatTextTable(*g_Tables.AllLines);
}

// What stands off in the saved text table of the report file, one text per
// fault; empty when every title stands over its own values.
inline std::vector<std::string> TitleFaults(const std::vector<std::string>& fileLines,
                                            const std::filesystem::path& folder) {
    std::vector<std::string> faults;
    const std::vector<std::string> lines = TextTableOf(fileLines);
    if (lines.size() < 2)
        return {"no text table"};
    // The table checked is the one File/Save writes.
    if (SavedTextTable(folder) != lines)
        faults.push_back("the saved text table differs");
    // Title for title and cell for cell in AllLines too: the text table
    // leaves out the cells past its last title.
    const std::vector<std::string>& all = *g_Tables.AllLines;
    const std::size_t allTitles = report::CutCells(all[1]).size();
    for (std::size_t j = 2; j < all.size(); ++j)
        if (report::CutCells(all[j]).size() != allTitles + 1)
            faults.push_back("AllLines line " + std::to_string(j) + " has " +
                             std::to_string(report::CutCells(all[j]).size() - 1) +
                             " value cells under " + std::to_string(allTitles) + " titles");
    const auto table = FieldsOf(lines);
    const std::vector<std::string>& titles = table[0];
    for (std::size_t r = 1; r < table.size(); ++r)
        if (table[r].size() != titles.size())
            faults.push_back("line " + std::to_string(r) + " has " +
                             std::to_string(table[r].size()) + " fields under " +
                             std::to_string(titles.size()) + " titles");

    // The loaded archive, built again with value cells changed: in round
    // (b, set) every cell whose index has bit b set (set) or clear (not set).
    // A field that follows one cell alone changes in one of the two rounds
    // of every bit, and the rounds spell that cell's index.
    const std::vector<std::string> archive = *g_Tables.ArchiveLines;
    const std::size_t line = RecordToChange(archive);
    if (line >= archive.size())
        return faults;
    const std::vector<std::string> cells = report::CutCells<std::string>(archive[line]);
    const std::size_t values = cells.size() > 2 ? cells.size() - 2 : 0;
    const std::vector<std::string> column =
        ColumnOfValueCell(g_Meter.ModelCode, archive[1], values);
    std::size_t bits = 1;
    while ((std::size_t{1} << bits) < values)
        ++bits;
    struct Rounds {
        std::size_t set = 0, clear = 0; // the bits of the rounds a field changed in
    };
    std::vector<std::vector<Rounds>> changedIn(table.size());
    for (std::size_t r = 0; r < table.size(); ++r)
        changedIn[r].resize(table[r].size());
    std::vector<std::string> changedArchive = archive;
    for (std::size_t b = 0; b < bits; ++b) {
        for (const bool set : {true, false}) {
            std::string& changed = changedArchive[line];
            changed.clear();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const bool changes = c >= 2 && (((c - 2) >> b) & 1) == (set ? 1u : 0u);
                const bool holds7001 = cells[c].find("7001") != std::string::npos;
                changed += (changes ? (holds7001 ? "\t9003" : "\t7001") : cells[c]) + '\f';
            }
            const auto after = FieldsOf(TextTableBuilt(changedArchive));
            if (after.size() != table.size()) {
                faults.push_back("changed value cells change the line count");
                return faults;
            }
            for (std::size_t r = 1; r < table.size(); ++r)
                for (std::size_t f = 1; f < table[r].size() && f < after[r].size(); ++f)
                    if (table[r][f] != after[r][f])
                        (set ? changedIn[r][f].set : changedIn[r][f].clear) |= std::size_t{1} << b;
        }
    }
    const std::size_t allBits = (std::size_t{1} << bits) - 1;
    for (std::size_t r = 1; r < table.size(); ++r) {
        for (std::size_t f = 1; f < table[r].size(); ++f) {
            const Rounds& rounds = changedIn[r][f];
            if ((rounds.set | rounds.clear) == 0)
                continue; // follows no value cell of this record
            const std::size_t cell = rounds.set;
            if ((rounds.set & rounds.clear) != 0 || (rounds.set | rounds.clear) != allBits ||
                cell >= values)
                faults.push_back("the field under \"" + titles[f] + "\" follows several cells");
            else if (titles[f] != column[cell])
                faults.push_back("value cell " + std::to_string(cell) + " (" + column[cell] +
                                 ") shows under \"" + titles[f] + "\"");
        }
    }
    return faults;
}

// --- Header shapes ------------------------------------------------------------

// A header shape laid over an archive: the header cells as written (without
// their "\f"), and for value cell i of every record the archive's value cell
// valueFrom[i], or a new cell where it is -1.
struct HeaderShape {
    std::string name;
    std::vector<std::string> header;
    std::vector<int> valueFrom;
};

inline std::vector<std::string> Titled(const std::vector<std::string>& names) {
    std::vector<std::string> cells;
    for (const std::string& name : names)
        cells.push_back("\t" + name);
    return cells;
}

// Shapes of a header of `stampTitles` over the time-stamp cells and then
// the value columns `names`, as the archive sends them, and others a report
// file may hold: columns missing, unknown or repeated names, real column
// names over the stamp cells, a cell without its tab, another order.
inline std::vector<HeaderShape> HeaderShapes(const std::vector<std::string>& stampTitles,
                                             const std::vector<std::string>& names) {
    const int count = static_cast<int>(names.size());
    std::vector<int> all;
    for (int i = 0; i < count; ++i)
        all.push_back(i);
    const auto shape = [&](std::string name, std::vector<std::string> stamp,
                           std::vector<std::string> header, std::vector<int> from) {
        std::vector<std::string> cells = Titled(stamp);
        for (std::string& cell : Titled(header))
            cells.push_back(std::move(cell));
        return HeaderShape{.name = std::move(name), .header = cells, .valueFrom = from};
    };
    const auto without = [](auto list, int at) {
        list.erase(list.begin() + at);
        return list;
    };
    const auto inserted = [](auto list, int at, auto item) {
        list.insert(list.begin() + at, item);
        return list;
    };
    const int middle = count / 2;
    const std::string unknown = "Резерв";
    std::vector<HeaderShape> shapes{
        shape("as sent", stampTitles, names, all),
        shape("without stamp titles", {}, names, all),
        shape("one stamp title", {"Время"}, names, all),
        shape("three stamp titles", {"Дата", "Время", "Сек"}, names, all),
        shape("real column names over the stamp cells", {"ДатаВремя1", "DopUkazatel"}, names, all),
        shape("a later system's date over the stamp cells", {"ДатаВремя2", "DopUkazatel"}, names,
              all),
        shape("the first column's name over a stamp cell", {names[0], "Время"}, names, all),
        shape("lacks its first column", stampTitles, without(names, 0), without(all, 0)),
        shape("lacks a middle column", stampTitles, without(names, middle), without(all, middle)),
        shape("lacks its last column", stampTitles, without(names, count - 1),
              without(all, count - 1)),
        shape("header lacks a middle column", stampTitles, without(names, middle), all),
        shape("unknown name in the middle", stampTitles, inserted(names, middle, unknown),
              inserted(all, middle, -1)),
        shape("unknown name at the end", stampTitles, inserted(names, count, unknown),
              inserted(all, count, -1)),
        shape("a name twice", stampTitles, inserted(names, 2, names[1]), inserted(all, 2, -1)),
        shape("two columns swapped", stampTitles, inserted(without(names, 3), 2, names[3]),
              inserted(without(all, 3), 2, 3)),
        shape("header stops half way", stampTitles,
              std::vector<std::string>(names.begin(), names.begin() + middle), all),
        shape("no column names", stampTitles, {}, all),
    };
    for (const bool stamped : {true, false}) {
        HeaderShape untabbed =
            shape(stamped ? "first stamp title without its tab"
                          : "first column without its tab, no stamp titles",
                  stamped ? stampTitles : std::vector<std::string>{}, names, all);
        if (!untabbed.header.empty() && (!stamped || !stampTitles.empty())) {
            untabbed.header[0].erase(0, 1);
            shapes.push_back(std::move(untabbed));
        }
    }
    // Shapes that come out the same, as without stamp titles where the
    // archive sends none, are tried once.
    std::vector<HeaderShape> distinct;
    for (HeaderShape& candidate : shapes)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const HeaderShape& kept) {
                return kept.header == candidate.header && kept.valueFrom == candidate.valueFrom;
            }))
            distinct.push_back(std::move(candidate));
    return distinct;
}

// The archive with `shape` laid over its header and every record line;
// new value cells hold `newValue`.
inline std::vector<std::string> Reshaped(const std::vector<std::string>& archive,
                                         const HeaderShape& shape,
                                         const std::string& newValue = "2000") {
    std::vector<std::string> lines{archive[0], {}};
    for (const std::string& cell : shape.header)
        lines[1] += cell + '\f';
    for (std::size_t j = 2; j < archive.size(); ++j) {
        const std::vector<std::string> cells = report::CutCells<std::string>(archive[j]);
        std::string line;
        for (std::size_t c = 0; c < 2 && c < cells.size(); ++c)
            line += cells[c] + '\f';
        for (const int from : shape.valueFrom) {
            const std::size_t c = static_cast<std::size_t>(from) + 2;
            line += from < 0 ? "\t" + newValue + '\f' : c < cells.size() ? cells[c] + '\f' : "\t\f";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace titlecheck
