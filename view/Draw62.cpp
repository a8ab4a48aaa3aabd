/*
 * Draws the two landscape pages of DrawingKind::Report62: a summary and the parameters of six
 * channels, each with its table, a block of two meter readings, a footer and signature lines. The
 * pages are described by constant tables; Drawer62 walks them, printing cells of the lines in
 * g_Tables.DisplayLines and looking up the readings by header name. Units come from g_Meter.Units,
 * as text for the titles and as factors for the readings. DrawReport62 prepares shared state,
 * stops unless g_Tables.Ready is set, and marks the report drawn after the pages.
 */
#include "view/Draw62.h"

#include "platform/Format.h"
#include "report/Builder62.h"
#include "report/NumberHelpers.h"
#include "report/ValueColumns.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"
#include "view/Readings.h"
#include "view/StateWrites.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

enum class Unit { None, Heat, Mass, Volume, Pressure };

// Entry k of a page's column table is drawn at position k of that page's column list. Cell counts
// from 0 in the row that CutCells splits, and a row too short to hold it leaves the place blank.
struct TableColumn62 {
    int Cell;          // cell of the builder's row
    const char* Title; // drawn followed by the unit text
    Unit TitleUnit = Unit::None;
};

// A meter reading drawn below the table, found by its header name.
struct Reading62 {
    const char* Name;
    const char* Title;
    Unit TitleUnit = Unit::None;
    bool Seconds = false; // shown in hours
};

// ColumnList names two lists at once: number n holds the x positions of the table, n + 1 the
// vertical offsets of the heading's rules. The summary thus uses lists 12 and 13, the parameter
// page lists 14 and 15.
struct Page62 {
    int ColumnList;
    std::span<const TableColumn62> Columns;
    std::span<const Reading62> Readings; // readings column i + 1
};

// The order is that of the page, not of the row: cell 91 is printed before cell 90. A column added
// or removed here needs the matching change in position list 12, because titles, cells and rules
// all take their x from it.
constexpr std::array kSummaryColumns{
    TableColumn62{.Cell = 0, .Title = "Дата"},
    TableColumn62{.Cell = 1, .Title = "n, ч"},
    TableColumn62{.Cell = 15, .Title = "W1, ", .TitleUnit = Unit::Heat},
    TableColumn62{.Cell = 16, .Title = "W2, ", .TitleUnit = Unit::Heat},
    TableColumn62{.Cell = 17, .Title = "W3, ", .TitleUnit = Unit::Heat},
    TableColumn62{.Cell = 18, .Title = "M1, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 19, .Title = "M2, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 20, .Title = "M3, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 54, .Title = "tхв, °C"},
    TableColumn62{.Cell = 55, .Title = "Pхв, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 56, .Title = "Vхв, ", .TitleUnit = Unit::Volume},
    TableColumn62{.Cell = 57, .Title = "tнв, °C"},
    TableColumn62{.Cell = 91, .Title = "M1гвс, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 90, .Title = "Tотк.гвс, ч"},
};

// Per channel: mass (its М is Cyrillic), temperature tвзN, pressure.
constexpr std::array kParameterColumns{
    TableColumn62{.Cell = 0, .Title = "Дата"},
    TableColumn62{.Cell = 59, .Title = "М1, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 71, .Title = "t1, °C"},
    TableColumn62{.Cell = 83, .Title = "P1, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 60, .Title = "М2, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 72, .Title = "t2, °C"},
    TableColumn62{.Cell = 84, .Title = "P2, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 61, .Title = "М3, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 73, .Title = "t3, °C"},
    TableColumn62{.Cell = 85, .Title = "P3, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 62, .Title = "М4, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 74, .Title = "t4, °C"},
    TableColumn62{.Cell = 86, .Title = "P4, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 63, .Title = "М5, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 75, .Title = "t5, °C"},
    TableColumn62{.Cell = 87, .Title = "P5, ", .TitleUnit = Unit::Pressure},
    TableColumn62{.Cell = 64, .Title = "М6, ", .TitleUnit = Unit::Mass},
    TableColumn62{.Cell = 76, .Title = "t6, °C"},
    TableColumn62{.Cell = 88, .Title = "P6, ", .TitleUnit = Unit::Pressure},
};

constexpr std::array kSummaryReadings{
    Reading62{.Name = "W1тс", .Title = "W1,", .TitleUnit = Unit::Heat},
    Reading62{.Name = "W2тс", .Title = "W2,", .TitleUnit = Unit::Heat},
    Reading62{.Name = "W3тс", .Title = "W3,", .TitleUnit = Unit::Heat},
    Reading62{.Name = "M1тс", .Title = "M1,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M2тс", .Title = "M2,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M3тс", .Title = "M3,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "Vхв", .Title = "Vхв,", .TitleUnit = Unit::Volume},
    Reading62{.Name = "Tпр", .Title = "Tпр, ч", .Seconds = true},
    Reading62{.Name = "M1гвс", .Title = "M1гвс,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "TоткГВС", .Title = "Tотк гвс, ч", .Seconds = true},
};

constexpr std::array kParameterReadings{
    Reading62{.Name = "M1", .Title = "M1,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M2", .Title = "M2,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M3", .Title = "M3,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M4", .Title = "M4,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M5", .Title = "M5,", .TitleUnit = Unit::Mass},
    Reading62{.Name = "M6", .Title = "M6,", .TitleUnit = Unit::Mass},
};

constexpr std::array kPages{
    Page62{.ColumnList = 12, .Columns = kSummaryColumns, .Readings = kSummaryReadings},
    Page62{.ColumnList = 14, .Columns = kParameterColumns, .Readings = kParameterReadings},
};

// Both pages take the front part of this one list: 12 positions for the ten summary readings, 8
// for the six masses. view/Draw61Plus.cpp reads list 26 as well, so moving a position shifts its
// block too.
constexpr int kReadingsList = 26;

// The names of both pages' readings.
const std::vector<std::string>& ReadingNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds 16 names, the ten of the summary first; both pages look up their values
    // through the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Page62& page : kPages)
            for (const Reading62& reading : page.Readings)
                all.emplace_back(reading.Name);
        return all;
    }();
    return names;
}

// Found by the builder's own column mapping, so that names over the
// time-stamp cells do not shift the readings.
view::ReadingPlaces PlacesByHeader(std::string_view header, const std::vector<std::string>& names) {
    // Whole-name matching matters here: M1 is also part of M1тс and M1гвс, and a search by
    // containment could give the parameter page the wrong column.
    return view::FromStart(
        report::ValueColumnPieces(header, ColumnNameList62(), names, report::NameMatch::Equals));
}

// Unit codes count from 1: units[0] == 2 gives ГДж. Zero or a code past the end of its list gives
// an empty text, and the title is then drawn without a unit.
std::string UnitText(Unit unit, const std::array<int, 8>& units) {
    auto pick = [](int value, std::initializer_list<const char*> texts) {
        return value >= 1 && value <= static_cast<int>(texts.size())
                   ? std::string(texts.begin()[value - 1])
                   : std::string();
    };
    switch (unit) {
    case Unit::Heat:
        return pick(units[0], {"Гкал", "ГДж", "МВт*ч"});
    case Unit::Mass:
        return pick(units[1], {"т", "кг"});
    case Unit::Volume:
        return pick(units[2], {"м3", "л"});
    case Unit::Pressure:
        return pick(units[3], {"МПа", "кгс/см2", "бар", "КПа"});
    case Unit::None:
        break;
    }
    return {};
}

// The readings stand raw in ReadingLines; they get the table's units.
double ReadingFactor(const Reading62& reading, const UnitFactors62& factors) {
    // Tested before the unit, since the entries in seconds have TitleUnit None and would otherwise
    // get the factor 1.0. A reading of 5400 is printed as 1.500.
    if (reading.Seconds)
        return 1.0 / 3600.0;
    switch (reading.TitleUnit) {
    case Unit::Heat:
        return factors.Heat;
    case Unit::Mass:
        return factors.Mass;
    case Unit::Volume:
        return factors.Volume;
    default:
        return 1.0;
    }
}

class Drawer62 {
public:
    // The factors are taken once at construction, the unit texts anew from g_Meter.Units at each
    // title, so the units must not change while a drawer is in use.
    Drawer62(platform::DeviceContext& dc, char separator)
        : f_(dc), separator_(separator), factors_(MakeUnitFactors62(g_Meter.Units)) {}

    void DrawPage(const Page62& page, int screenIndex) {
        const int y0 = f_.PageTop(screenIndex, view::Orientation::Landscape);
        int y = 0;
        {
            view::ScopedFont title(f_.dc, view::kTitleFontTenths);
            y = f_.DrawTitle(y0);
        }
        view::ScopedFont body(f_.dc, view::kBodyFontTenths);
        const int top = f_.DrawHeaderBlock(
            y, {.row3Label = " ", .row3Value = "1", .row3OnlyWithContract = true});
        const std::span<const std::uint16_t> columns = ColumnList(page.ColumnList);
        DrawHeading(page, columns, top);
        const std::vector<std::string>* lines = g_Tables.DisplayLines.get();
        // Without lines the page keeps its title, header block and table heading, but gets no
        // readings, footer or signatures.
        if (!lines || lines->empty())
            return;
        DrawBody(page, columns, top, *lines);
        const int count = static_cast<int>(lines->size());
        DrawReadings(page, top, count);
        f_.DrawPageFooter(screenIndex, view::Orientation::Landscape);
        // Offsets below top for ten lines: table bottom 37, readings heading 44, readings 48 and
        // 52, signatures 60 and 64. The terms in count have to move together, or the blocks
        // overlap.
        f_.Text(f_.X(12), top + f_.RowY(8) + f_.RowY((count + 3) * 4.0),
                view::kSignatureResponsible);
        f_.Text(f_.X(12), top + f_.RowY(8) + f_.RowY((count + 4) * 4.0), view::kSignatureAccepted);
    }

private:
    void DrawHeading(const Page62& page, std::span<const std::uint16_t> columns, int top) {
        for (std::size_t k = 0; k < page.Columns.size(); ++k) {
            const TableColumn62& column = page.Columns[k];
            f_.Text(f_.ColumnX(columns, k, 1), top + f_.RowY(1),
                    column.Title + UnitText(column.TitleUnit, g_Meter.Units));
        }
        const std::span<const std::uint16_t> rules = ColumnList(page.ColumnList + 1);
        // The vertical rules span only the heading here, between its first two horizontal rules;
        // DrawBody continues them downwards from the second one.
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), top + f_.Y(view::ColumnMm(rules, 0)),
                     top + f_.Y(view::ColumnMm(rules, 1)));
        for (const std::uint16_t offset : rules)
            f_.RuleAcross(columns, top + f_.Y(offset));
    }

    void DrawBody(const Page62& page, std::span<const std::uint16_t> columns, int top,
                  const std::vector<std::string>& lines) {
        const int count = static_cast<int>(lines.size());
        for (int j = 2; j < count; ++j) {
            const int y = top + f_.RowY(5.3) + f_.RowY((j - 2) * 4.0);
            if (f_.ShowsRow(y))
                DrawRow(page, columns, y, j < count - 2, lines[j]);
            if (j >= 3)
                f_.RuleAcross(columns, top - f_.RowY(3) + f_.RowY(j * 4.0));
        }
        const std::span<const std::uint16_t> rules = ColumnList(page.ColumnList + 1);
        const int bottom = top - f_.RowY(3) + f_.RowY(count * 4.0);
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), top + f_.RowY(view::ColumnMm(rules, 1)), bottom);
        f_.RuleAcross(columns, top - f_.RowY(3) + f_.RowY((count - 1) * 4.0));
        f_.RuleAcross(columns, bottom);
    }

    void DrawRow(const Page62& page, std::span<const std::uint16_t> columns, int y, bool dataRow,
                 const std::string& line) {
        const std::vector<std::string> cells = report::CutCells<std::string>(line);
        for (std::size_t k = 0; k < page.Columns.size(); ++k) {
            const auto cell = static_cast<std::size_t>(page.Columns[k].Cell);
            if (cell >= cells.size())
                continue;
            // Just the date cell of data rows is shortened; the last two rows keep their first
            // cell as it stands.
            const std::string text = cell == 0 && dataRow
                                         ? view::ShortDate(cells[0], g_Report.HourlyRows == 1)
                                         : cells[cell];
            f_.Text(f_.ColumnX(columns, k, 1), y, text);
        }
    }

    void DrawReadings(const Page62& page, int top, int count) {
        const std::span<const std::uint16_t> columns = ColumnList(kReadingsList);
        const std::size_t used = page.Readings.size() + 2; // date column and right rule
        const int base = top + f_.RowY(8);
        f_.Text(f_.ColumnX(columns, 0, 5), base + f_.RowY((count - 1) * 4.0), "Дата и время");
        for (std::size_t i = 0; i < page.Readings.size(); ++i) {
            const Reading62& reading = page.Readings[i];
            f_.Text(f_.ColumnX(columns, i + 1, 5), base + f_.RowY((count - 1) * 4.0),
                    reading.Title + UnitText(reading.TitleUnit, g_Meter.Units));
        }
        const view::ReadingValues readings(DrawingKind::Report62, ReadingNames(), PlacesByHeader,
                                           separator_);
        for (int r = 0; r < 2; ++r) {
            // A missing row or value leaves its place empty but keeps its height, so the second
            // reading never moves up.
            const ReadingRow* row = readings.Row(static_cast<std::size_t>(r));
            if (!row)
                continue;
            const int y = base + f_.RowY((count + r) * 4.0);
            f_.Text(f_.X(14), y, row->time);
            for (std::size_t i = 0; i < page.Readings.size(); ++i) {
                const std::optional<double> value = readings.Value(*row, page.Readings[i].Name);
                if (!value)
                    continue;
                f_.Text(
                    f_.ColumnX(columns, i + 1, 1), y,
                    platform::Format("%0.3f", *value * ReadingFactor(page.Readings[i], factors_)));
            }
        }
        // Clamped because first() with a count beyond the span's size is undefined.
        const std::span<const std::uint16_t> grid = columns.first(std::min(used, columns.size()));
        // The 3 is taken off after RowY has converted, so it is in device units: each rule lies
        // just above the text of its row.
        const int first = base + f_.RowY((count - 1) * 4.0) - 3;
        const int last = base + f_.RowY((count + 2) * 4.0) - 3;
        for (int m = 0; m < 4; ++m)
            f_.RuleAcross(grid, base + f_.RowY((count - 1 + m) * 4.0) - 3);
        for (const std::uint16_t x : grid)
            f_.VLine(f_.X(x), first, last);
    }

    view::PageFrame f_;
    char separator_;
    UnitFactors62 factors_;
};

} // namespace

void DrawReport62(platform::DeviceContext& dc, int pageKind) {
    view::UseStandardForm();
    // These calls precede the Ready test, so they run even when no page is drawn; MarkReportDrawn,
    // in contrast, is reached only past it.
    view::DropColdWaterTemperature();
    const char separator = GetDecimalSeparator();
    if (!g_Tables.Ready)
        return;
    Drawer62 drawer(dc, separator);
    view::DrawPagesOfKind(pageKind, kPages.size(), [&](std::size_t page, int screenIndex) {
        drawer.DrawPage(kPages[page], screenIndex);
    });
    view::MarkReportDrawn();
}
