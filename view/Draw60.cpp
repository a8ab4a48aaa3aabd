/*
 * Draws the ЭНРИ-60 report on a device context from the global report state. DrawReport60 picks
 * the pages by form and page kind and gives each one a new Page60Drawer, which draws the title,
 * header block, table heading, rows, meter readings and signatures from top to bottom. Vertical
 * positions below the header hang on t_, which the header block returns, and those below the table
 * also on the number of display lines. The order matters: the system table's sums build up row by
 * row before the totals line prints them, and the readings step updates the time totals before the
 * time line shows them. Drawing therefore also changes shared state, and it ends by marking the
 * report as drawn.
 */
#include "view/Draw60.h"

#include "platform/Format.h"
#include "report/NumberHelpers.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"
#include "view/Readings.h"
#include "view/StateWrites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Unit texts by HeatScale, then HeatUnit.
struct UnitTexts {
    const char* heat;
    const char* mass;
};
// DrawReport60 turns a setting of 1 into index 1 and any other value into index 0. HeatScale 0
// with HeatUnit 1, for example, gives "Гкал" and "т".
constexpr UnitTexts kUnitTexts[2][2] = {
    {{.heat = "ГДж", .mass = "т"}, {.heat = "Гкал", .mass = "т"}},
    {{.heat = "ТДж", .mass = "ктонн"}, {.heat = "Ткал", .mass = "ктонн"}},
};
// Applied to the heat readings only; the table rows print their cell texts unchanged.
constexpr double kGigacaloriesPerGigajoule = 0.2388458;

// Column and rule lists of the three tables and their readings blocks.
constexpr int kSystemColumns = 16, kSystemRules = 17;
// These numbers are list indexes for ColumnList, not counts. An index out of range gives an empty
// list, which the drawing loops tolerate.
constexpr int kHeatColumns = 18, kHeatRules = 19;
constexpr int kChannelColumns = 20, kChannelRules = 21;
constexpr int kHeatBodyRules = 1; // its third value is where the body's column rules start
constexpr int kSystemReadings = 24, kHeatReadings = 29, kChannelReadings = 30;

// Cells of a display row (cell 0 is the date).
constexpr int kCellsPerSystem = 8;    // W1, W2, W3, Tраб, Tотк, TНС1..3
constexpr int kCellsPerChannel = 3;   // m, t, P
// The three systems fill cells 1 to 24, the six channels cells 28 to 45; cells 25 to 27 are not
// read here.
constexpr int kFirstChannelCell = 28; // m1
constexpr int kHoursCell = 4, kFailureCell = 5;

// System table columns that the page of system k fills from cells: the
// offset of the cell for system 1 and the step per system.
struct SystemColumn {
    int column;
    int cell;
    int step;
};
constexpr int kSystemStep = kCellsPerSystem;
// A system owns two neighbouring channels, supply then return, so its channel cells lie 6 apart:
// t1 is cell 29, and system 2's supply temperature is cell 35, which is t3.
constexpr int kChannelPairStep = 2 * kCellsPerChannel;
// Columns 10 and 11 are absent because dt and dG are calculated in DrawSystemRow, and column 0
// because DrawRow writes the date.
constexpr SystemColumn kSystemCellMap[] = {
    {.column = 1, .cell = 4, .step = kSystemStep},       // n, operating hours
    {.column = 2, .cell = 1, .step = kSystemStep},       // W1
    {.column = 3, .cell = 29, .step = kChannelPairStep}, // t1, supply temperature
    {.column = 4, .cell = 28, .step = kChannelPairStep}, // m1, supply mass
    {.column = 5, .cell = 30, .step = kChannelPairStep}, // P1
    {.column = 6, .cell = 2, .step = kSystemStep},       // W2
    {.column = 7, .cell = 32, .step = kChannelPairStep}, // t2, return temperature
    {.column = 8, .cell = 31, .step = kChannelPairStep}, // m2, return mass
    {.column = 9, .cell = 33, .step = kChannelPairStep}, // P2
    {.column = 12, .cell = 3, .step = kSystemStep},      // W3
};
constexpr int kDtColumn = 10, kDgColumn = 11, kReturnTempColumn = 7;

// Heat table: column j (1 .. 12) shows this cell.
constexpr int kHeatCellMap[13] = {0, 4, 1, 2, 3, 12, 9, 10, 11, 20, 17, 18, 19};

enum class Table60 { System, Heat, Channel };

struct Page60 {
    Table60 table;
    // 0 on the other two tables, whose code must not use it to find a cell or a system's totals.
    int system; // 1 .. 3 on the system table's pages
};

// A form feed separates the upper and lower line of a title. The position in the list is the table
// column, so the order must agree with kSystemCellMap, kDtColumn and kDgColumn.
std::vector<std::string> SystemTitles(const UnitTexts& u) {
    const std::string heat = u.heat, mass = u.mass;
    return {"Дата\f ",  "n,\fч",        "W1,\f" + heat, "t1,\f°C",      "m1,\f" + mass,
            "P1,\fМПа", "W2,\f" + heat, "t2,\f°C",      "m2,\f" + mass, "P2,\fМПа",
            "dt\f°C",   "dG,\f" + mass, "W3,\f" + heat};
}

// Thirteen titles: the date and four for each system. The trailing form feed leaves the second
// part empty, so no lower line is drawn for them.
std::vector<std::string> HeatTitles(const UnitTexts& u) {
    std::vector<std::string> titles{"Дата\f "};
    for (int k = 0; k < 3; ++k) {
        titles.push_back("n, ч\f");
        for (int w = 1; w <= 3; ++w)
            titles.push_back(platform::Format("W%d, ", w) + u.heat + "\f");
    }
    return titles;
}

std::vector<std::string> ChannelTitles(const UnitTexts& u) {
    std::vector<std::string> titles{"Дата\f "};
    for (int n = 1; n <= 6; ++n) {
        titles.push_back(platform::Format("m%d, ", n) + u.mass + "\f");
        titles.push_back(platform::Format("t%d, °C\f", n));
        titles.push_back(platform::Format("P%d, МПа\f", n));
    }
    return titles;
}

// "W1,\fГкал" gives "W1," and "Гкал". A title without a form feed is wholly its first part.
std::string TitlePart(const std::string& title, bool second) {
    const std::size_t cut = title.find('\f');
    if (cut == std::string::npos)
        return second ? std::string() : title;
    return second ? title.substr(cut + 1) : title.substr(0, cut);
}

// A missing table reads as an empty list. It is static because the caller keeps the returned
// reference.
const std::vector<std::string>& Lines(const Table& table) {
    static const std::vector<std::string> none;
    return table ? *table : none;
}

// The columns of the meter readings: masses of the channels, heat of the
// systems, and the failure and abnormal-situation counters.
std::string MassName(int channel) {
    return platform::Format("m%d", channel);
}
// The quantity comes first, then the system: HeatName(2, 1) is "W21". The name is searched for in
// the readings' header, so its spelling must match that text.
std::string HeatName(int quantity, int system) {
    return platform::Format("W%d%d", quantity, system);
}
std::string FailureName(int system) {
    return platform::Format("Tотк%d", system);
}
// The situation comes before the system, so "TНС12" is situation 1 of system 2.
std::string AbnormalName(int situation, int system) {
    return platform::Format("TНС%d%d", situation, system);
}

// Built once, 27 names: six masses, then for each system three heats, one failure counter and
// three abnormal-situation counters. A name asked for in ReadingValue should be in this list.
const std::vector<std::string>& ReadingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int n = 1; n <= 6; ++n)
            all.push_back(MassName(n));
        for (int k = 1; k <= 3; ++k) {
            for (int w = 1; w <= 3; ++w)
                all.push_back(HeatName(w, k));
            all.push_back(FailureName(k));
            for (int a = 1; a <= 3; ++a)
                all.push_back(AbnormalName(a, k));
        }
        return all;
    }();
    return names;
}

view::ReadingPlaces PlacesByHeader(std::string_view header, const std::vector<std::string>& names) {
    return view::EndAlignedPlaces(header, names, report::NameMatch::Contains);
}

// Draws one page of the ЭНРИ-60 report.
class Page60Drawer {
public:
    // The row step is 4 mm cut to whole device units: at 3.78 units per millimetre, 15.12 becomes
    // 15. Rows and rules multiply this same step, so they stay aligned however long the table is.
    // Members are initialised in the order of their declaration, so lines_ must stay declared
    // before count_.
    Page60Drawer(view::PageFrame& frame, const Page60& page, const UnitTexts& units, char separator)
        : f_(frame), page_(page), units_(units), separator_(separator),
          step_(static_cast<int>(4 * frame.scale.x)), lines_(Lines(g_Tables.DisplayLines)),
          count_(static_cast<int>(lines_.size())),
          readings_(DrawingKind::Report60, ReadingNames(), PlacesByHeader, separator) {}

    // Draws the whole page starting at y0; screenIndex is only passed on to the footer. t_ is set
    // here, and the helpers called afterwards depend on it.
    void Draw(int y0, int screenIndex) {
        const bool a0 = page_.table == Table60::System;
        int y = y0;
        {
            // The inner block ends the title font's scope before the body font is selected.
            view::ScopedFont title(f_.dc, view::kTitleFontTenths);
            y = f_.DrawTitle(y);
        }
        view::ScopedFont body(f_.dc, view::kBodyFontTenths);
        view::HeaderOptions header;
        header.row3Label = a0 ? "Теплосистема:" : "Режим работы:";
        if (a0)
            header.row3Value = platform::Format("%d", page_.system);
        t_ = f_.DrawHeaderBlock(y, header);
        DrawHeading();
        // A report without lines gets its title, header and heading only, with no signatures or
        // footer.
        if (lines_.empty())
            return;
        DrawRows();
        // Must come before DrawTimeLine, since for a cumulative archive it first stores the
        // failure and abnormal hours that the time line adds up.
        DrawReadings();
        if (a0)
            DrawTimeLine();
        // In the system table the readings grid ends just above row 5 and the time line takes rows
        // 6 and 7, so the signatures start at 9. The landscape grids end just above row 3.
        const int firstSignature = a0 ? 9 : 3;
        f_.Text(f_.X(20), Y(firstSignature), view::kSignatureResponsible);
        f_.Text(f_.X(20), Y(firstSignature + 1), view::kSignatureAccepted);
        f_.DrawPageFooter(screenIndex,
                          a0 ? view::Orientation::Portrait : view::Orientation::Landscape);
    }

private:
    // Below the table: T + 8 mm + (count + m) x 4 mm, and the 7.5-mm variant.
    int Y(int m) const { return t_ + f_.RowY(8) + step_ * (count_ + m); }
    // m may be negative: the heat table ends at about T + 2 mm + count rows, so row -1, at T + 4
    // mm + count rows, is still below it.
    int YPrime(int m) const { return t_ + f_.RowY(7.5) + step_ * (count_ + m); }

    std::optional<double> Value(std::string text) const {
        // Starting from NaN tells a text that sets no number from a real 0, which matters for dG
        // and dt.
        double value = std::numeric_limits<double>::quiet_NaN();
        ParseNumber(text, &value, separator_);
        if (std::isnan(value))
            return std::nullopt;
        return value;
    }

    // A line with too few cells, or a negative index, reads as an empty text. The reference points
    // into `cells`, so it is valid only as long as that row's vector.
    static const std::string& Cell(const std::vector<std::string>& cells, int c) {
        static const std::string none;
        return c >= 0 && c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)]
                                                            : none;
    }

    void DrawHeading() {
        switch (page_.table) {
        case Table60::System:
            // The supply group starts at column 2 and the return group at column 6. Their inner
            // columns begin below the middle rule, which runs from column 2 to column 10, so no
            // line cuts through the group titles.
            DrawTwoLineHeading(kSystemColumns, kSystemRules, SystemTitles(units_),
                               {{2, "Подающий   трубопровод"}, {6, "Обратный   трубопровод"}},
                               {3, 4, 5, 7, 8, 9}, 2, 10);
            break;
        case Table60::Heat:
            // Each system takes four columns, starting at 1, 5 and 9. The middle rule ends at
            // position 13, the right edge of the last one.
            DrawTwoLineHeading(
                kHeatColumns, kHeatRules, HeatTitles(units_),
                {{1, "Теплосистема 1"}, {5, "Теплосистема 2"}, {9, "Теплосистема 3"}},
                {2, 3, 4, 6, 7, 8, 10, 11, 12}, 1, 13);
            break;
        case Table60::Channel:
            DrawChannelHeading();
            break;
        }
    }

    struct GroupTitle {
        std::size_t column;
        const char* text;
    };

    // The system and heat tables: titles in two parts under group titles;
    // the inner columns of a group start at the middle rule.
    void DrawTwoLineHeading(int columnList, int ruleList, const std::vector<std::string>& titles,
                            std::initializer_list<GroupTitle> groups,
                            std::initializer_list<std::size_t> innerColumns, std::size_t middleFrom,
                            std::size_t middleTo) {
        const auto columns = ColumnList(columnList);
        const auto rules = ColumnList(ruleList);
        // Bounded by both lists, because the column list can be empty or hold the right edge as a
        // position beyond the last title.
        for (std::size_t j = 0; j < titles.size() && j < columns.size(); ++j) {
            f_.Text(f_.ColumnX(columns, j, 3), t_ + f_.RowY(6), TitlePart(titles[j], false));
            const std::string second = TitlePart(titles[j], true);
            if (!second.empty())
                f_.Text(f_.ColumnX(columns, j, 3), t_ + f_.RowY(10), second);
        }
        for (const GroupTitle& group : groups)
            f_.Text(f_.ColumnX(columns, group.column, 3), t_ + f_.RowY(1), group.text);
        // The code below needs a top, a middle and a bottom rule; with fewer offsets only the
        // texts are drawn.
        if (rules.size() < 3)
            return;
        const int middle = t_ + f_.Y(rules[1]);
        const int bottom = t_ + f_.Y(rules.back());
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const bool inner =
                std::find(innerColumns.begin(), innerColumns.end(), j) != innerColumns.end();
            f_.VLine(f_.X(columns[j]), inner ? middle : t_ + f_.Y(rules[0]), bottom);
        }
        // The second rule lies under the group titles and spans only the groups; the others cross
        // the whole table.
        for (std::size_t r = 0; r < rules.size(); ++r) {
            if (r == 1)
                f_.HLine(f_.ColumnX(columns, middleFrom, 0), f_.ColumnX(columns, middleTo, 0),
                         middle);
            else
                f_.RuleAcross(columns, t_ + f_.Y(rules[r]));
        }
    }

    // A heading of one line without groups, so the column rules run its full height.
    void DrawChannelHeading() {
        const auto columns = ColumnList(kChannelColumns);
        const auto rules = ColumnList(kChannelRules);
        const std::vector<std::string> titles = ChannelTitles(units_);
        for (std::size_t j = 0; j < titles.size() && j < columns.size(); ++j)
            f_.Text(f_.ColumnX(columns, j, 1), t_ + f_.RowY(1), TitlePart(titles[j], false));
        // front() and back() below need at least one offset.
        if (rules.empty())
            return;
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), t_ + f_.Y(rules.front()), t_ + f_.Y(rules.back()));
        for (const std::uint16_t offset : rules)
            f_.RuleAcross(columns, t_ + f_.Y(offset));
    }

    // Text y of line L, the rule above it, and where the body's column rules
    // start and end, by table.
    int RowTextY(int line) const {
        switch (page_.table) {
        case Table60::System:
            return t_ + f_.RowY(7) + step_ * line;
        case Table60::Heat:
            return t_ + f_.RowY(6.3) + step_ * (line - 1);
        case Table60::Channel:
            break;
        }
        return t_ + f_.RowY(5.3) + step_ * (line - 2);
    }
    int RuleY(int line) const {
        switch (page_.table) {
        case Table60::System:
            return t_ + f_.RowY(7) + step_ * line;
        case Table60::Heat:
            return t_ + f_.RowY(2) + step_ * line;
        case Table60::Channel:
            break;
        }
        return t_ - f_.RowY(3) + step_ * line;
    }
    int BodyRulesTop() const {
        switch (page_.table) {
        case Table60::System:
            return t_ + f_.RowY(7);
        case Table60::Heat:
            return t_ + f_.RowY(view::ColumnMm(ColumnList(kHeatBodyRules), 2));
        case Table60::Channel:
            break;
        }
        return t_ + f_.RowY(5);
    }
    std::span<const std::uint16_t> TableColumns() const {
        switch (page_.table) {
        case Table60::System:
            return ColumnList(kSystemColumns);
        case Table60::Heat:
            return ColumnList(kHeatColumns);
        case Table60::Channel:
            break;
        }
        return ColumnList(kChannelColumns);
    }

    // Whether a paint can show the texts of line L; the totals line of the
    // system table also writes the averages on the line above it.
    bool RowShown(int line) const {
        // Without the wider range, a paint of a strip that touches only the line above the totals
        // would lose the averages.
        const bool totalsWithAverages = page_.table == Table60::System && line == count_ - 1;
        return f_.ShowsRows(RowTextY(totalsWithAverages ? count_ - 2 : line), RowTextY(line));
    }

    void DrawRows() {
        const auto columns = TableColumns();
        for (int line = 2; line < count_; ++line) {
            const bool shown = RowShown(line);
            // The system table's sums take every row, shown or not.
            if (shown || page_.table == Table60::System)
                DrawRow(columns, line, shown);
            // The first body row gets no rule of its own here.
            if (line >= 3)
                f_.RuleAcross(columns, RuleY(line));
        }
        // One step past the last line, which makes it the table's lower edge.
        const int bottom = RuleY(count_);
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), BodyRulesTop(), bottom);
        if (page_.table == Table60::Channel)
            f_.RuleAcross(columns, RuleY(count_ - 1));
        f_.RuleAcross(columns, bottom);
    }

    // `shown` may be false only for the system table, which still has to add the row to its sums.
    // That is why the other two branches draw without testing it.
    void DrawRow(std::span<const std::uint16_t> columns, int line, bool shown) {
        const std::vector<std::string> cells =
            report::CutCells<std::string>(lines_[static_cast<std::size_t>(line)]);
        const int y = RowTextY(line);
        // The last two lines are summaries: with 35 lines, rows 2 to 32 carry dates, while 33 and
        // 34 show cell 0 as it is.
        const bool dataRow = line < count_ - 2;
        const bool hourly = page_.table != Table60::System && g_Report.HourlyRows == 1;
        if (shown)
            f_.Text(f_.ColumnX(columns, 0, 1), y,
                    dataRow ? view::ShortDate(Cell(cells, 0), hourly) : Cell(cells, 0));
        switch (page_.table) {
        case Table60::System:
            DrawSystemRow(columns, cells, line, y, shown);
            break;
        case Table60::Heat:
            // Entry 0 of the map is a placeholder for the date column. A system's hours come
            // before its heats although their cell lies after them: for system 2, column 5 shows
            // cell 12 and columns 6 to 8 show cells 9 to 11.
            for (int j = 1; j <= 12; ++j)
                f_.Text(f_.ColumnX(columns, static_cast<std::size_t>(j), 1), y,
                        Cell(cells, kHeatCellMap[j]));
            break;
        case Table60::Channel:
            // Column 1 shows cell 28 and column 18 cell 45, in the cells' own order.
            for (int j = 1; j <= 18; ++j)
                f_.Text(f_.ColumnX(columns, static_cast<std::size_t>(j), 1), y,
                        Cell(cells, kFirstChannelCell - 1 + j));
            break;
        }
    }

    // On the page of system 3 the hours are cell 4 + 8 x 2 = 20 and the supply mass is cell 28 + 6
    // x 2 = 40, which is m5.
    int SystemCell(int offset, int step) const { return offset + step * (page_.system - 1); }

    // A row's cells and its derived dG and dt. A difference needs both of
    // its values in the same row: a missing one gives "-", never a value of
    // an earlier row. The weighted sums take a row only with its dt, and
    // an hours text that does not parse keeps the hours of the row before.
    void DrawSystemRow(std::span<const std::uint16_t> columns,
                       const std::vector<std::string>& cells, int line, int y, bool shown) {
        const bool totalsRow = line == count_ - 1;
        if (shown)
            for (const SystemColumn& map : kSystemCellMap) {
                if (totalsRow && map.column == kReturnTempColumn)
                    continue; // the averages take the return temperature's turn
                f_.Text(f_.ColumnX(columns, static_cast<std::size_t>(map.column), 1), y,
                        Cell(cells, SystemCell(map.cell, map.step)));
            }
        // Parsed even for a row that is not shown; otherwise a partial paint would print different
        // sums and averages in the totals.
        const auto hours = Value(Cell(cells, SystemCell(kHoursCell, kSystemStep)));
        const auto supplyMass = Value(Cell(cells, SystemCell(28, kChannelPairStep)));
        const auto supplyTemp = Value(Cell(cells, SystemCell(29, kChannelPairStep)));
        // The text is kept beside its number because the totals line tests both: the dG sum needs
        // a number, the dG average only a text that is not empty.
        const std::string& returnMassText = Cell(cells, SystemCell(31, kChannelPairStep));
        const auto returnMass = Value(returnMassText);
        const auto returnTemp = Value(Cell(cells, SystemCell(32, kChannelPairStep)));
        const auto dgX = f_.ColumnX(columns, kDgColumn, 1), dtX = f_.ColumnX(columns, kDtColumn, 1);
        if (hours)
            rowHours_ = *hours;
        // The averages are weighted by operating hours. A day of 24 h with dt 20 and one of 12 h
        // with dt 26 add 480 and 312; divided by 36 total hours, that prints 22.00. A row with dG
        // but no dt still counts in the plain mass sum.
        if (line < count_ - 2) {
            std::optional<double> dG, dt;
            if (supplyMass && returnMass) {
                dG = *supplyMass - *returnMass;
                massSum_ += *dG;
            }
            if (supplyTemp && returnTemp) {
                dt = *supplyTemp - *returnTemp;
                if (dG)
                    weightedMass_ += rowHours_ * *dG;
                weightedTemp_ += rowHours_ * *dt;
            }
            if (shown) {
                f_.Text(dgX, y, dG ? platform::Format("%.3f", *dG) : "-");
                f_.Text(dtX, y, dt ? platform::Format("%.2f", *dt) : "-");
            }
        } else if (totalsRow && shown) {
            const double totalHours = hours.value_or(0.0);
            // Keeps the divisions below away from zero: a totals line with no hours prints "-" for
            // the averages.
            const bool hoursKnown = totalHours > 0.001;
            if (returnMass)
                f_.Text(dgX, y, platform::Format("%.3f", massSum_));
            // The averages go on the first summary line. Neither branch writes dG or dt when that
            // line itself is handled, so the two places are free.
            const int averagesY = RowTextY(count_ - 2);
            if (!returnMassText.empty())
                f_.Text(dgX, averagesY,
                        hoursKnown ? platform::Format("%.3f", weightedMass_ / totalHours) : "-");
            f_.Text(dtX, averagesY,
                    hoursKnown ? platform::Format("%.2f", weightedTemp_ / totalHours) : "-");
        }
    }

    // Reading line c (0, 1); null when it has no piece.
    const ReadingRow* ReadingLine(std::size_t c) const { return readings_.Row(c); }

    // The reading's value in the named column: nullopt when the header lacks
    // the name; 0 when the text is no number.
    std::optional<double> ReadingValue(const ReadingRow& reading, const std::string& name) const {
        return readings_.Value(reading, name);
    }

    void DrawReadingValue(int x, int y, const ReadingRow& reading, const std::string& name,
                          const char* format, double factor) {
        // A column missing from the header leaves the place blank, while a text that is no number
        // prints as zero.
        if (const auto value = ReadingValue(reading, name))
            f_.Text(x, y, platform::Format(format, *value * factor));
    }

    // With HeatUnit 1 a reading of 100 prints as 23.885; otherwise it prints unchanged. Masses
    // must not use this factor.
    double HeatFactor() const { return g_Header.HeatUnit == 1 ? kGigacaloriesPerGigajoule : 1.0; }

    void DrawReadings() {
        // Runs on pages of all three tables, before any reading is drawn, and does nothing unless
        // the archive is cumulative.
        UpdateCumulativeTimeTotals();
        switch (page_.table) {
        case Table60::System:
            DrawSystemReadings();
            break;
        case Table60::Heat:
            DrawHeatReadings();
            break;
        case Table60::Channel:
            DrawChannelReadings();
            break;
        }
    }

    void DrawReadingTitles(std::span<const std::uint16_t> columns,
                           const std::vector<std::string>& titles, int y) {
        for (std::size_t j = 0; j < titles.size() && j < columns.size(); ++j)
            f_.Text(f_.ColumnX(columns, j, 5), y, titles[j]);
    }

    // Draws rows + 1 horizontal rules, so `rows` counts the title row too. The last position in
    // the column list is the right edge.
    void DrawGrid(std::span<const std::uint16_t> columns, int top, int rows) {
        for (int r = 0; r <= rows; ++r)
            f_.RuleAcross(columns, top + step_ * r);
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), top, top + step_ * rows);
    }

    void DrawSystemReadings() {
        const auto columns = ColumnList(kSystemReadings);
        const int k = page_.system;
        const std::string heat = units_.heat, mass = units_.mass;
        f_.Text(f_.X(20), Y(1), "Показания счетчиков:");
        DrawReadingTitles(
            columns,
            {"Дата и время", "m1," + mass, "m2," + mass, "W1," + heat, "W2," + heat, "W3," + heat},
            Y(2));
        // System 2 reads m3, m4, W12, W22 and W32, while the titles above stay m1, m2, W1, W2 and
        // W3 on each system's page.
        const std::string names[5] = {MassName(2 * k - 1), MassName(2 * k), HeatName(1, k),
                                      HeatName(2, k), HeatName(3, k)};
        for (std::size_t c = 0; c < 2; ++c) {
            const ReadingRow* reading = ReadingLine(c);
            // A missing reading leaves its row blank; the grid below is drawn in full all the
            // same.
            if (!reading)
                continue;
            const int y = Y(3 + static_cast<int>(c));
            f_.Text(f_.X(22), y, reading->time);
            for (std::size_t j = 0; j < 5; ++j)
                DrawReadingValue(f_.ColumnX(columns, j + 1, 5), y, *reading, names[j], "%0.3f",
                                 j < 2 ? 1.0 : HeatFactor());
        }
        // The offset of 3 is in device units, not millimetres. It lifts the rules off the top of
        // the text; the three rows are the titles and two readings.
        DrawGrid(columns, Y(2) - 3, 3);
    }

    void DrawHeatReadings() {
        const auto columns = ColumnList(kHeatReadings);
        const std::string heat = units_.heat;
        f_.Text(f_.X(14), Y(-1), "Показания счетчиков:");
        const double groupX[3] = {70, 150, 230};
        for (int k = 1; k <= 3; ++k)
            f_.Text(f_.X(groupX[k - 1]), Y(-1), platform::Format("Теплосистема %d", k));
        std::vector<std::string> titles{"Дата и время"};
        const char* failureTitles[3] = {"Tотк1 ,ч", "Tотк2 ,ч", "Tотк3, ч"};
        for (int k = 1; k <= 3; ++k) {
            for (int w = 1; w <= 3; ++w)
                titles.push_back(platform::Format("W%d,", w) + heat);
            // Each system takes four columns, three heats and then its failure hours, so the
            // failure columns are 4, 8 and 12.
            titles.push_back(failureTitles[k - 1]);
        }
        DrawReadingTitles(columns, titles, Y(0));
        const bool cumulative = g_Meter.ArchiveKind == ARCHIVE_CUMULATIVE;
        // The last display line is the totals row. With fewer than three lines there is none, and
        // the failure cells below come out empty.
        const std::vector<std::string> totals =
            count_ >= 3 ? report::CutCells<std::string>(lines_.back()) : std::vector<std::string>{};
        for (std::size_t c = 0; c < 2; ++c) {
            const ReadingRow* reading = ReadingLine(c);
            const int y = YPrime(1 + static_cast<int>(c));
            if (reading) {
                f_.Text(f_.ColumnX(columns, 0, 1), y, reading->time);
                // Heat w of system k stands in column w + 4 x (k - 1): W12, the first heat of
                // system 2, goes to column 5.
                for (int k = 1; k <= 3; ++k)
                    for (int w = 1; w <= 3; ++w)
                        DrawReadingValue(
                            f_.ColumnX(columns, static_cast<std::size_t>(w + 4 * (k - 1)), 1), y,
                            *reading, HeatName(w, k), "%0.3f", HeatFactor());
            }
            for (int k = 1; k <= 3; ++k) {
                const int x = f_.ColumnX(columns, static_cast<std::size_t>(4 + 4 * (k - 1)), 1);
                // A cumulative archive prints its failure counters, turned from seconds into
                // hours: 7200 becomes 2.00. Other archives print 0.00 in the first row and the
                // table's total in the second, from cells 5, 13 and 21, even where a reading is
                // missing.
                if (cumulative) {
                    if (reading)
                        DrawReadingValue(x, y, *reading, FailureName(k), "%0.2f", 1.0 / 3600);
                } else {
                    f_.Text(x, y,
                            c == 0 ? std::string("0.00")
                                   : Cell(totals, kFailureCell + kCellsPerSystem * (k - 1)));
                }
            }
        }
        for (int r = 0; r <= 3; ++r)
            f_.RuleAcross(columns, Y(0) - 3 + step_ * r);
        f_.HLine(f_.ColumnX(columns, 1, 0), f_.ColumnX(columns, 13, 0), Y(-1) - 3);
        for (std::size_t j = 0; j < columns.size(); ++j) {
            // The borders between systems start one row higher than the rest, so that they also
            // enclose the captions "Теплосистема 1" to "Теплосистема 3".
            const bool group = j == 1 || j == 5 || j == 9 || j == 13;
            f_.VLine(f_.X(columns[j]), (group ? Y(-1) : Y(0)) - 3, Y(3) - 3);
        }
    }

    void DrawChannelReadings() {
        const auto columns = ColumnList(kChannelReadings);
        const std::string mass = units_.mass;
        f_.Text(f_.X(20), Y(-1), "Показания счетчиков:");
        std::vector<std::string> titles{"Дата и время"};
        for (int n = 1; n <= 6; ++n)
            titles.push_back(platform::Format("m%d,", n) + mass);
        DrawReadingTitles(columns, titles, Y(0));
        for (std::size_t c = 0; c < 2; ++c) {
            const ReadingRow* reading = ReadingLine(c);
            if (!reading)
                continue;
            const int y = YPrime(1 + static_cast<int>(c));
            f_.Text(f_.ColumnX(columns, 0, 5), y, reading->time);
            // Channel n is column n, since column 0 holds the time; masses are printed without
            // conversion.
            for (int n = 1; n <= 6; ++n)
                DrawReadingValue(f_.ColumnX(columns, static_cast<std::size_t>(n), 5), y, *reading,
                                 MassName(n), "%0.3f", 1.0);
        }
        DrawGrid(columns, Y(0) - 3, 3);
    }

    // A cumulative archive's failure and abnormal-situation hours are the
    // counter differences between the last and the first reading.
    void UpdateCumulativeTimeTotals() const {
        if (g_Meter.ArchiveKind != ARCHIVE_CUMULATIVE)
            return;
        const ReadingRow* first = ReadingLine(0);
        const ReadingRow* last = ReadingLine(1);
        // With only one reading there is no difference to take, so the stored hours stay as they
        // are.
        if (!first || !last)
            return;
        for (int k = 1; k <= 3; ++k) {
            const auto system = static_cast<std::size_t>(k - 1);
            auto difference = [&](const std::string& name, double SystemTimes::*counter) {
                // Both readings must have the counter's column, or the stored value is kept.
                // Counters of 3600 s and 10800 s give 3 - 1 = 2 hours.
                const auto from = ReadingValue(*first, name), to = ReadingValue(*last, name);
                if (from && to)
                    view::StoreCumulativeHours(system, counter, *to / 3600 - *from / 3600);
            };
            difference(FailureName(k), &SystemTimes::Failure);
            difference(AbnormalName(1, k), &SystemTimes::Abnormal1);
            difference(AbnormalName(2, k), &SystemTimes::Abnormal2);
            difference(AbnormalName(3, k), &SystemTimes::Abnormal3);
        }
    }

    void DrawTimeLine() {
        const int u = f_.X(10), v = f_.X(5);
        // Six stops, at 60, 75, 80, 100, 120 and 140 mm, for the six tabs in each of the two
        // texts. Sharing them puts the values under their labels, so a tab added to one text must
        // be added to the other.
        const std::initializer_list<int> stops = {6 * u, 7 * u + v, 8 * u, 10 * u, 12 * u, 14 * u};
        f_.Tabbed(f_.X(20), Y(6), "Общее время работы       =\tТраб\t+\tТотк\tТнс1\tТнс2\tТнс3",
                  stops);
        // Valid only on a system page, where the number is 1 to 3; Draw calls this for no other
        // table.
        const SystemTimes& t = g_TimeTotals.Systems[static_cast<std::size_t>(page_.system - 1)];
        const double all = t.Operating + t.Failure + t.Abnormal1 + t.Abnormal2 + t.Abnormal3;
        f_.Tabbed(f_.X(20), Y(7),
                  platform::Format("%.2f\t%.2f\t+\t%.2f\t%.2f\t%.2f\t%.2f", all, t.Operating,
                                   t.Failure, t.Abnormal1, t.Abnormal2, t.Abnormal3),
                  stops);
    }

    // The frame, the units and the display lines are held by reference, so a drawer must not
    // outlive the DrawReport60 call that made it.
    view::PageFrame& f_;
    Page60 page_;
    const UnitTexts& units_;
    char separator_;
    int step_;
    const std::vector<std::string>& lines_;
    int count_;
    view::ReadingValues readings_;
    // The y just below the header block; meaningless until Draw has set it.
    int t_ = 0;
    // Running values of the system table's derived columns, per page.
    double rowHours_ = 0.0;
    double massSum_ = 0.0;
    double weightedMass_ = 0.0;
    double weightedTemp_ = 0.0;
};

} // namespace

// PAGE_SCREEN draws the report's pages stacked one below another; any other value draws one
// printed page. In form А-0 that value is the system's number, in the other form 1 is the heat
// table and 2 the channel table. A printed page is not checked against g_Header.Systems here, so
// choosing the systems to print is up to the caller.
void DrawReport60(platform::DeviceContext& dc, int pageKind) {
    const char separator = GetDecimalSeparator();
    // Returns before MarkReportDrawn, so a report that is not ready is not marked as drawn.
    if (!g_Tables.Ready)
        return;
    const UnitTexts& units =
        kUnitTexts[g_Header.HeatScale == 1 ? 1 : 0][g_Header.HeatUnit == 1 ? 1 : 0];
    using view::Orientation;
    view::PageFrame frame(dc);
    auto draw = [&](const Page60& page, int screenIndex, Orientation orientation) {
        // On the screen a page starts below those before it; on paper it starts at 0, and the
        // index passed on is 0 as well.
        const int y0 = pageKind == view::PAGE_SCREEN ? frame.PageTop(screenIndex, orientation) : 0;
        // A new drawer for each page starts the running sums from zero.
        Page60Drawer(frame, page, units, separator)
            .Draw(y0, pageKind == view::PAGE_SCREEN ? screenIndex : 0);
    };
    if (g_Report.FormName == kFormA0) {
        int screenIndex = 0;
        for (int k = 1; k <= 3; ++k) {
            const bool wanted = pageKind == view::PAGE_SCREEN
                                    ? g_Header.Systems[static_cast<std::size_t>(k - 1)] == "1"
                                    : pageKind == k;
            // The index grows only for pages that are drawn: with systems 1 and 3 flagged, system
            // 3 takes screen place 1 and leaves no gap.
            if (wanted)
                draw({.table = Table60::System, .system = k}, screenIndex++, Orientation::Portrait);
        }
    } else {
        if (pageKind == view::PAGE_SCREEN || pageKind == 1)
            draw({.table = Table60::Heat, .system = 0}, 0, Orientation::Landscape);
        if (pageKind == view::PAGE_SCREEN || pageKind == 2)
            draw({.table = Table60::Channel, .system = 0}, 1, Orientation::Landscape);
    }
    view::MarkReportDrawn();
}
