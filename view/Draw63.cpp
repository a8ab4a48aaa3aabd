/*
 * Draws the three landscape pages of DrawingKind::Report63: heat system, pipelines and cold water.
 * DrawReport63 makes one Drawer63 and calls DrawPage for the pages of the requested kind; each
 * page takes its columns from a constant table, its x positions from the shared column lists and
 * its rows from g_Tables.DisplayLines. The model code decides whether page 1 has a column for
 * t1-t2 or, without it, a block of first and last meter readings. Besides reading global state,
 * drawing writes to it: page 1 adjusts column list 6, and each page with lines refills
 * g_AlarmTabStops.
 */
#include "view/Draw63.h"

#include "platform/Format.h"
#include "report/Builder63.h"
#include "report/BuilderFrame.h"
#include "report/NumberHelpers.h"
#include "report/ValueColumns.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"
#include "view/Readings.h"
#include "view/StateWrites.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

enum class Unit { None, Heat, Mass, Volume, Pressure };

// The scheme column joins two cells (winter / summer) into one text.
constexpr int kSchemeCell = -1;
constexpr int kWinterSchemeCell = 15;
constexpr int kSummerSchemeCell = 16;

struct TableColumn63 {
    int Cell;
    const char* Title; // drawn followed by the unit text
    Unit TitleUnit = Unit::None;
    bool PlainOnly = false; // ЭНРИ-63 only
};

// GroupTitle stands on the heading's first line at GroupMm, underlined from position
// GroupFirstColumn to the right edge. The cold water page starts at 0 because its date title sits
// below the group title; the other two start at 1 and leave the date column whole.
struct Page63 {
    const char* GroupTitle;
    double GroupMm;
    int ColumnList;
    int GroupFirstColumn;
    bool DateOnTop; // "Дата" on the first heading line, its rule full height
    std::span<const TableColumn63> Columns;
};

constexpr std::array kSystemColumns{
    TableColumn63{.Cell = 0, .Title = "Дата"},
    TableColumn63{.Cell = 1, .Title = "Tнар, ч"},
    TableColumn63{.Cell = 19, .Title = "Wтс, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 21, .Title = "Wгв, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 20, .Title = "Mтс, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 22, .Title = "Mгв, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 52, .Title = "t1-t2, dt(°C)", .PlainOnly = true},
    TableColumn63{.Cell = kSchemeCell, .Title = "СП, зима/лето"},
};

// Pipeline n takes cells 22 + n, 26 + n, 38 + n and 42 + n; pipeline 3 thus reads 25, 29, 41 and
// 45.
constexpr std::array kPipelineColumns{
    TableColumn63{.Cell = 0, .Title = "Дата"},
    TableColumn63{.Cell = 23, .Title = "W1, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 27, .Title = "M1, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 39, .Title = "t1, (°C)"},
    TableColumn63{.Cell = 43, .Title = "P1, ", .TitleUnit = Unit::Pressure},
    TableColumn63{.Cell = 24, .Title = "W2, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 28, .Title = "M2, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 40, .Title = "t2, (°C)"},
    TableColumn63{.Cell = 44, .Title = "P2, ", .TitleUnit = Unit::Pressure},
    TableColumn63{.Cell = 25, .Title = "W3, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 29, .Title = "M3, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 41, .Title = "t3, (°C)"},
    TableColumn63{.Cell = 45, .Title = "P3, ", .TitleUnit = Unit::Pressure},
    TableColumn63{.Cell = 26, .Title = "W4, ", .TitleUnit = Unit::Heat},
    TableColumn63{.Cell = 30, .Title = "M4, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 42, .Title = "t4, (°C)"},
    TableColumn63{.Cell = 46, .Title = "P4, ", .TitleUnit = Unit::Pressure},
};

constexpr std::array kColdWaterColumns{
    TableColumn63{.Cell = 0, .Title = "Дата"},
    TableColumn63{.Cell = 50, .Title = "Mхв, ", .TitleUnit = Unit::Mass},
    TableColumn63{.Cell = 49, .Title = "Vхв, ", .TitleUnit = Unit::Volume},
    TableColumn63{.Cell = 47, .Title = "tхв, (°C)"},
    TableColumn63{.Cell = 48, .Title = "Pхв, ", .TitleUnit = Unit::Pressure},
};

// The index matters: DrawPage gives page 0 the scheme rule and the readings, and SetSchemeRule
// writes to list 6 by number, the same list page 0 names here. Reordering or renumbering has to be
// carried into both.
constexpr std::array kPages{
    Page63{.GroupTitle = "Теплосистема",
           .GroupMm = 154,
           .ColumnList = 6,
           .GroupFirstColumn = 1,
           .DateOnTop = true,
           .Columns = kSystemColumns},
    Page63{.GroupTitle = "Трубопроводы",
           .GroupMm = 144,
           .ColumnList = 8,
           .GroupFirstColumn = 1,
           .DateOnTop = true,
           .Columns = kPipelineColumns},
    Page63{.GroupTitle = "Отчет по ХВ",
           .GroupMm = 120,
           .ColumnList = 10,
           .GroupFirstColumn = 0,
           .DateOnTop = false,
           .Columns = kColdWaterColumns},
};

// Page 1's scheme column starts where the ЭНРИ-63 has its t1-t2 column.
constexpr std::size_t kSchemeRuleIndex = 7;
// Index 7 plays two parts. The ЭНРИ-63 has eight columns and nine rules, so rule 7 is the left
// edge of the scheme column, at 213. Without the t1-t2 column there are seven columns and eight
// rules, so rule 7 is the right edge of the table, at 223.
constexpr std::uint16_t kSchemeRulePlain = 213;
constexpr std::uint16_t kSchemeRuleCumulative = 223;

// The ЭНРИ-63М's first and last readings, below page 1's table.
struct Reading63 {
    const char* Name; // the last value column whose name contains it
    const char* Title;
    Unit TitleUnit;
};
constexpr std::array kReadings{
    Reading63{.Name = "Wтс", .Title = "Wтс,", .TitleUnit = Unit::Heat},
    Reading63{.Name = "Mтс", .Title = "Mтс,", .TitleUnit = Unit::Mass},
    Reading63{.Name = "Wгв", .Title = "Wгв,", .TitleUnit = Unit::Heat},
    Reading63{.Name = "Mгв", .Title = "Mгв,", .TitleUnit = Unit::Mass},
};
constexpr int kReadingsList = 27;

const std::vector<std::string>& ReadingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Reading63& reading : kReadings)
            all.emplace_back(reading.Name);
        return all;
    }();
    return names;
}

// Found by the builder's own column mapping, so that names over the
// time-stamp cells do not shift the readings.
view::ReadingPlaces PlacesByHeader(std::string_view header, const std::vector<std::string>& names) {
    return view::FromStart(
        report::ValueColumnPieces(header, ColumnNameList63(), names, report::NameMatch::Contains));
}

// The scheme code is the index: 0 is ТС откл., 2 is А23-10, 10 is А52-00. Inserting a name in the
// middle would relabel the codes after it.
constexpr std::array<const char*, 11> kSchemeNames{
    "ТС откл.", "А22-22", "А23-10", "А32-00", "А11-12", "А23-11",
    "А24-22",   "А23-12", "А23-00", "А42-00", "А52-00",
};

// The positions in units differ from those in view/Draw62.cpp: mass is units[5] here and units[1]
// there. A code without a text of its own falls back to Гкал, м3, МПа or т, so 0 and 1 read the
// same.
std::string UnitText(Unit unit, const std::array<int, 8>& units) {
    switch (unit) {
    case Unit::Heat:
        return units[0] == 2 ? "ГДж" : units[0] == 3 ? "МВт*ч" : "Гкал";
    case Unit::Volume:
        return units[3] == 2 ? "л" : "м3";
    case Unit::Pressure:
        return units[4] == 2 ? "кгс/см2" : units[4] == 3 ? "бар" : "МПа";
    case Unit::Mass:
        return units[5] == 2 ? "кг" : "т";
    case Unit::None:
        break;
    }
    return {};
}

// A scheme cell without data stays "-": no code is no scheme.
std::string SchemeCell(const std::vector<std::string>& cells, std::size_t cell) {
    if (cell >= cells.size() || cells[cell].empty() || cells[cell] == "-")
        return "-";
    return SchemeName(cells[cell]);
}

class Drawer63 {
public:
    // plain_ is fixed at construction and steers three things: position 7 of list 6, the PlainOnly
    // column and the readings block. The first two must agree, or columns and rules part.
    Drawer63(platform::DeviceContext& dc, char separator)
        : f_(dc), separator_(separator), plain_(g_Meter.ModelCode == MODEL_63),
          factors_(MakeUnitFactors63(g_Meter.Units)) {}

    void DrawPage(std::size_t pageIndex, int screenIndex) {
        const Page63& page = kPages[pageIndex];
        // Has to come before list 6 is read below, or the table could be laid out with the rule of
        // the model drawn before.
        if (pageIndex == 0)
            SetSchemeRule();
        const int y0 = f_.PageTop(screenIndex, view::Orientation::Landscape);
        int y = 0;
        {
            view::ScopedFont title(f_.dc, view::kTitleFontTenths);
            y = f_.DrawTitle(y0);
        }
        view::ScopedFont body(f_.dc, view::kBodyFontTenths);
        const int top =
            f_.DrawHeaderBlock(y, {.row3Label = "Расчетные формулы:",
                                   .row3Value = "dt = t1 - t2",
                                   .pressureUnit = UnitText(Unit::Pressure, g_Meter.Units)});
        const std::vector<const TableColumn63*> columns = UsedColumns(page);
        const std::span<const std::uint16_t> all = ColumnList(page.ColumnList);
        // One rule more than there are columns closes the table on the right: the 17 pipeline
        // columns take 18 positions. The min keeps first() within the list.
        const std::span<const std::uint16_t> positions =
            all.first(std::min(columns.size() + 1, all.size()));
        DrawHeading(page, columns, positions, top);
        const std::vector<std::string>* lines = g_Tables.DisplayLines.get();
        if (!lines || lines->empty())
            return;
        // Rows count from 4 below top to make room for the heading's second line; the heading
        // itself is still placed from top.
        const int origin = top + f_.Y(4);
        const int count = static_cast<int>(lines->size());
        DrawBody(page, columns, positions, top, origin, *lines);
        if (pageIndex == 0 && !plain_)
            DrawReadings(origin, count);
        DrawEmergencyTimes(origin, count);
        // Offsets below origin for ten lines: table bottom 37, readings 40 to 48, emergency times
        // 52 and 56, signatures 60 and 64. The emergency lines keep their place when there is no
        // readings block.
        f_.Text(f_.X(20), origin + f_.RowY(8) + f_.RowY((count + 3) * 4.0),
                view::kSignatureResponsible);
        f_.Text(f_.X(20), origin + f_.RowY(8) + f_.RowY((count + 4) * 4.0),
                view::kSignatureAccepted);
        f_.DrawPageFooter(screenIndex, view::Orientation::Landscape);
    }

private:
    void SetSchemeRule() {
        // The change is made in the shared list and stays after drawing; it is written again
        // whenever page 1 is drawn. A list too short for index 7 is left as it is.
        WordList& list = g_ColumnLayout.Lists[6];
        if (list.size() > kSchemeRuleIndex)
            list[kSchemeRuleIndex] = plain_ ? kSchemeRulePlain : kSchemeRuleCumulative;
    }

    std::vector<const TableColumn63*> UsedColumns(const Page63& page) const {
        std::vector<const TableColumn63*> used;
        for (const TableColumn63& column : page.Columns)
            if (plain_ || !column.PlainOnly)
                used.push_back(&column);
        return used;
    }

    void DrawHeading(const Page63& page, const std::vector<const TableColumn63*>& columns,
                     std::span<const std::uint16_t> positions, int top) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const double titleMm = k == 0 && page.DateOnTop ? 1.0 : 5.0;
            f_.Text(f_.ColumnX(positions, k, 1), top + f_.RowY(titleMm),
                    columns[k]->Title + UnitText(columns[k]->TitleUnit, g_Meter.Units));
        }
        f_.Text(f_.X(page.GroupMm), top + f_.RowY(1), page.GroupTitle);
        const std::span<const std::uint16_t> rules = ColumnList(page.ColumnList + 1);
        // The empty test keeps size() - 1 from wrapping around to a huge index.
        const int bottom = top + f_.Y(view::ColumnMm(rules, rules.empty() ? 0 : rules.size() - 1));
        for (std::size_t k = 0; k < positions.size(); ++k) {
            // Inner rules start at 4.5, just under the group title's line, so they do not cut
            // through the title. The outer edges, and the rule to the right of a date on the top
            // line, run the full height.
            const bool full = k == 0 || k + 1 == positions.size() || (k == 1 && page.DateOnTop);
            f_.VLine(f_.X(positions[k]), top + (full ? 0 : f_.Y(4.5)), bottom);
        }
        for (const std::uint16_t offset : rules)
            f_.RuleAcross(positions, top + f_.Y(offset));
        if (positions.size() > static_cast<std::size_t>(page.GroupFirstColumn))
            f_.HLine(f_.X(positions[static_cast<std::size_t>(page.GroupFirstColumn)]),
                     f_.X(positions.back()), top + f_.Y(4));
    }

    void DrawRow(const std::vector<const TableColumn63*>& columns,
                 std::span<const std::uint16_t> positions, int y, bool dataRow,
                 const std::string& line) {
        const std::vector<std::string> cells = report::CutCells<std::string>(line);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int cell = columns[k]->Cell;
            std::string text;
            if (cell == kSchemeCell) {
                // Keeps this column blank in the last two rows, where SchemeCell would otherwise
                // put at least "- / -".
                if (!dataRow)
                    continue;
                // Codes 1 and 2 give "А22-22 / А23-10"; with the summer cell missing the text is
                // "А22-22 / -".
                text = SchemeCell(cells, kWinterSchemeCell) + " / " +
                       SchemeCell(cells, kSummerSchemeCell);
            } else if (static_cast<std::size_t>(cell) < cells.size()) {
                text = cell == 0 && dataRow ? view::ShortDate(cells[0], g_Report.HourlyRows == 1)
                                            : cells[static_cast<std::size_t>(cell)];
            } else {
                continue;
            }
            f_.Text(f_.ColumnX(positions, k, 1), y, text);
        }
    }

    void DrawBody(const Page63& page, const std::vector<const TableColumn63*>& columns,
                  std::span<const std::uint16_t> positions, int top, int origin,
                  const std::vector<std::string>& lines) {
        const int count = static_cast<int>(lines.size());
        for (int j = 2; j < count; ++j) {
            const int y = origin + f_.RowY(5.3) + f_.RowY((j - 2) * 4.0);
            if (f_.ShowsRow(y))
                DrawRow(columns, positions, y, j < count - 2, lines[j]);
            if (j >= 3)
                f_.RuleAcross(positions, origin - f_.RowY(3) + f_.RowY(j * 4.0));
        }
        const std::span<const std::uint16_t> rules = ColumnList(page.ColumnList + 1);
        // The same expression as in DrawHeading, so the vertical rules go on exactly where the
        // heading's end; a change to one without the other leaves a gap or an overlap.
        const int headingBottom =
            top + f_.Y(view::ColumnMm(rules, rules.empty() ? 0 : rules.size() - 1));
        const int bottom = origin - f_.RowY(3) + f_.RowY(count * 4.0);
        for (const std::uint16_t x : positions)
            f_.VLine(f_.X(x), headingBottom, bottom);
        f_.RuleAcross(positions, origin - f_.RowY(3) + f_.RowY((count - 1) * 4.0));
        f_.RuleAcross(positions, bottom);
    }

    void DrawReadings(int origin, int count) {
        const std::span<const std::uint16_t> columns = ColumnList(kReadingsList);
        const int top = origin + f_.RowY(8) + f_.RowY((count - 2) * 4.0);
        f_.Text(f_.ColumnX(columns, 0, 5), top, "Дата и время");
        for (std::size_t k = 0; k < kReadings.size(); ++k)
            f_.Text(f_.ColumnX(columns, k + 1, 5), top,
                    kReadings[k].Title + UnitText(kReadings[k].TitleUnit, g_Meter.Units));
        const view::ReadingValues readings(DrawingKind::Report63, ReadingNames(), PlacesByHeader,
                                           separator_);
        for (std::size_t i = 0; i < 2; ++i) {
            const ReadingRow* row = readings.Row(i);
            if (!row)
                continue;
            const int y = top + f_.RowY((static_cast<double>(i) + 1) * 4.0);
            f_.Text(f_.X(67), y, row->time);
            for (std::size_t k = 0; k < kReadings.size(); ++k) {
                const std::optional<double> value = readings.Value(*row, kReadings[k].Name);
                if (!value)
                    continue;
                // Only heat and mass occur in kReadings, so two factors suffice; an entry in
                // another unit would silently get the mass factor.
                const double factor =
                    kReadings[k].TitleUnit == Unit::Heat ? factors_.Heat : factors_.Mass;
                f_.Text(f_.ColumnX(columns, k + 1, 1), y,
                        platform::Format("%0.3f", *value * factor));
            }
        }
        for (int m = 0; m <= 4; ++m)
            f_.HLine(f_.X(65), f_.X(210), top + f_.RowY(m * 4.0) - 3);
        for (const std::uint16_t x : columns)
            f_.VLine(f_.X(x), top - 3, top + f_.RowY(12) - 3);
    }

    void DrawEmergencyTimes(int origin, int count) {
        // Nine stops; the call passes all 18 positions, the rest 0.
        g_AlarmTabStops.fill(0);
        for (std::size_t i = 0; i < 9; ++i)
            g_AlarmTabStops[i] = f_.X(20.0 * static_cast<double>(i + 1));
        const EmergencyTotals63& t = g_Totals63;
        // Added before rounding, so the printed total can differ from the printed parts: four
        // times of 0.004 print as 0.00 each and as a total of 0.02.
        const double sum = t.PowerOff + t.Failure + t.Abnormal + t.Mode;
        // Each tab leads to the next stop, so the four leading ones put the sum at the fourth, at
        // 80, past the stretch where the label of the line above begins.
        const std::string values = "\t\t\t\t" + platform::Format("%.2f", sum) + "\t=\t" +
                                   platform::Format("%.2f", t.PowerOff) + "\t+\t" +
                                   platform::Format("%.2f", t.Failure) + "\t+\t" +
                                   platform::Format("%.2f", t.Abnormal) + "\t+\t" +
                                   platform::Format("%.2f", t.Mode);
        f_.dc.TabbedTextOut(0, origin + f_.RowY(8) + f_.RowY((count + 1) * 4.0),
                            "\tСуммарное время аварийных ситуаций:\tТпр\t=\tТпит\t+\tТотк\t+"
                            "\tТнс\t+\tТреж",
                            g_AlarmTabStops, 0);
        f_.dc.TabbedTextOut(0, origin + f_.RowY(8) + f_.RowY((count + 2) * 4.0), values,
                            g_AlarmTabStops, 0);
    }

    view::PageFrame f_;
    char separator_;
    bool plain_;
    UnitFactors63 factors_;
};

} // namespace

std::string SchemeName(const std::string& text) {
    int code = 0;
    report::ParseInt(text, code);
    // The eleven codes 0 to 10 have names; 11 or a negative number is shown as Пользов.
    if (code >= 0 && code < static_cast<int>(kSchemeNames.size()))
        return kSchemeNames[static_cast<std::size_t>(code)];
    return "Пользов.";
}

// The report also counts as drawn when there were no lines and the pages got only their headings;
// it is not marked when the tables are not ready.
void DrawReport63(platform::DeviceContext& dc, int pageKind) {
    view::UseStandardForm();
    const char separator = GetDecimalSeparator();
    if (!g_Tables.Ready)
        return;
    Drawer63 drawer(dc, separator);
    view::DrawPagesOfKind(pageKind, kPages.size(), [&](std::size_t page, int screenIndex) {
        drawer.DrawPage(page, screenIndex);
    });
    view::MarkReportDrawn();
}
