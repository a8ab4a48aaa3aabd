/*
 * Paints landscape report pages: title and header block, a table cut from prepared text lines, an
 * optional grid of readings, then footer and signatures. The caller's layout supplies what differs
 * between reports, and positions below the table follow from its line count. DrawFamily61 prepares
 * shared state, then draws either the pages of the enabled systems one after another or a single
 * requested page, and finally marks the report as drawn. No page is painted until the global
 * tables are ready.
 */
#include "view/Draw61Common.h"

#include "platform/Format.h"
#include "report/NumberHelpers.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"
#include "view/Readings.h"
#include "view/StateWrites.h"

#include <algorithm>

namespace view {

namespace {

constexpr int kParameterColumns = 2;
constexpr int kParameterRules = 3;
constexpr int kSummaryColumns = 4;
constexpr int kSummaryRules = 5;

// A missing table reads as one without lines. The empty vector is static because callers keep the
// returned reference.
const std::vector<std::string>& Lines(const Table& table) {
    static const std::vector<std::string> none;
    return table ? *table : none;
}

// One date title plus four per channel gives 17, in the same order as the layout's parameterCells;
// titles and cells are matched to columns by index alone.
std::vector<std::string> ParameterTitles(const Family61Layout& layout) {
    std::vector<std::string> titles{"Дата\f "};
    for (int n = 1; n <= 4; ++n) {
        const std::string channel = std::to_string(n);
        titles.push_back(layout.channelTitle(n) + "\f");
        titles.push_back("m" + channel + ", " + kMassUnit61 + "\f");
        titles.push_back("t" + channel + ", °C\f");
        titles.push_back("P" + channel + ", МПа\f");
    }
    return titles;
}

std::vector<std::string> SummaryTitles() {
    return {"Дата\f ",
            "n, ч\f",
            std::string("Wтс, ") + kHeatUnit61 + "\f",
            std::string("Wгв, ") + kHeatUnit61 + "\f",
            std::string("Мтс, ") + kMassUnit61 + "\f",
            "tхв, °C\f"};
}

// Only the part before the form feed is drawn. In a title without one, find returns npos and
// substr keeps the whole text.
std::string BeforeFormFeed(const std::string& title) {
    return title.substr(0, title.find('\f'));
}

// Draws one page per Draw call. It keeps a reference to the layout, which must therefore outlive
// the drawer.
class PageDrawer {
public:
    PageDrawer(platform::DeviceContext& dc, const Family61Layout& layout, char separator)
        : frame_(dc), layout_(layout), separator_(separator) {}

    void Draw(int page, int screenIndex) {
        // Pages count from 0 and come in pairs per system: page 3 gives system 2 and, being odd,
        // the summary.
        const int system = page / 2 + 1;
        const Page61 content = page % 2 == 0 ? Page61::Parameters : Page61::Summary;
        int y = frame_.PageTop(screenIndex, Orientation::Landscape);
        {
            ScopedFont title(frame_.dc, kTitleFontTenths);
            y = frame_.DrawTitle(y);
        }
        ScopedFont body(frame_.dc, kBodyFontTenths);
        const int top = frame_.DrawHeaderBlock(
            y, {.row3Label = "Теплосистема:", .row3Value = platform::Format("%d", system)});
        const std::vector<std::string>& lines = Lines(g_Tables.DisplayLines);
        // An empty table ends the page after the header block, unless the layout asks for the
        // heading anyway; in neither case are footer and signatures drawn.
        if (lines.empty() && !layout_.headingWithoutLines)
            return;
        const bool parameters = content == Page61::Parameters;
        const std::span<const std::uint16_t> columns =
            ColumnList(parameters ? kParameterColumns : kSummaryColumns);
        DrawHeading(top, columns, ColumnList(parameters ? kParameterRules : kSummaryRules),
                    parameters ? ParameterTitles(layout_) : SummaryTitles());
        if (lines.empty())
            return;
        DrawBody(top, columns, CellMap(content, system), lines);
        const int count = static_cast<int>(lines.size());
        if (const std::optional<ReadingsBlock> block = layout_.readings(content, system))
            DrawReadings(top, count, *block);
        frame_.DrawPageFooter(screenIndex, Orientation::Landscape);
        DrawSignatures(top, count);
    }

private:
    // Page column → cell of the row.
    std::vector<int> CellMap(Page61 content, int system) const {
        const int shift = layout_.systemStride * (system - 1);
        std::vector<int> cells;
        // Cell 0 is the date shared by all systems, so it is never shifted. With a stride of 68,
        // cell 48 becomes 116 for system 2.
        auto add = [&](int cell) { cells.push_back(cell == 0 ? 0 : cell + shift); };
        if (content == Page61::Parameters)
            std::for_each(layout_.parameterCells.begin(), layout_.parameterCells.end(), add);
        else
            std::for_each(layout_.summaryCells.begin(), layout_.summaryCells.end(), add);
        return cells;
    }

    void DrawHeading(int top, std::span<const std::uint16_t> columns,
                     std::span<const std::uint16_t> rules, const std::vector<std::string>& titles) {
        // Stops at the shorter list, so a column position beyond the last title still gets its
        // vertical line below but no text.
        for (std::size_t k = 0; k < titles.size() && k < columns.size(); ++k)
            frame_.Text(frame_.X(columns[k]) + frame_.X(1), top + frame_.RowY(1),
                        BeforeFormFeed(titles[k]));
        // Guards front() and back(), which are undefined on an empty span.
        if (rules.empty())
            return;
        for (const std::uint16_t x : columns)
            frame_.VLine(frame_.X(x), top + frame_.Y(rules.front()), top + frame_.Y(rules.back()));
        for (const std::uint16_t offset : rules)
            frame_.RuleAcross(columns, top + frame_.Y(offset));
    }

    void DrawBody(int top, std::span<const std::uint16_t> columns, const std::vector<int>& cellMap,
                  const std::vector<std::string>& lines) {
        const int count = static_cast<int>(lines.size());
        const bool hourly = g_Report.HourlyRows == 1;
        for (int j = 2; j < count; ++j) {
            const int rowY = top + frame_.RowY(5.3) + frame_.RowY(4.0 * (j - 2));
            // Only the text depends on visibility; the rules are drawn for every row, keeping the
            // grid complete.
            if (frame_.ShowsRow(rowY))
                DrawRow(columns, cellMap, rowY, hourly, j < count - 2,
                        lines[static_cast<std::size_t>(j)]);
            if (j >= 3)
                frame_.RuleAcross(columns, BodyRuleY(top, j));
        }
        for (const std::uint16_t x : columns)
            frame_.VLine(frame_.X(x), top + frame_.RowY(4), BodyRuleY(top, count));
        frame_.RuleAcross(columns, BodyRuleY(top, count - 1));
        frame_.RuleAcross(columns, BodyRuleY(top, count));
    }

    // The averages and totals rows keep their label.
    void DrawRow(std::span<const std::uint16_t> columns, const std::vector<int>& cellMap, int rowY,
                 bool hourly, bool dataRow, const std::string& line) {
        const std::vector<std::string> cells = report::CutCells<std::string>(line);
        for (std::size_t k = 0; k < cellMap.size() && k < columns.size(); ++k) {
            const auto cell = static_cast<std::size_t>(cellMap[k]);
            // Skips just this column, since cell numbers do not rise steadily: a line of 60 cells
            // lacks cell 64 but still has 49, which comes later in the map.
            if (cell >= cells.size())
                continue;
            const std::string text =
                cell == 0 && dataRow ? ShortDate(cells[0], hourly) : cells[cell];
            frame_.Text(frame_.X(columns[k]) + frame_.X(1), rowY, text);
        }
    }

    int BodyRuleY(int top, int line) const {
        return top - frame_.RowY(3) + frame_.RowY(4.0 * line);
    }

    // Row m below the table (m = -1 for the line above the readings rows).
    int BelowTableY(int top, int count, int m) const {
        return top + frame_.RowY(8) + frame_.RowY(4.0 * (count + m));
    }

    // The headings occupy row -1 and up to two readings rows 0 and 1. The grid is drawn even when
    // no reading is found.
    void DrawReadings(int top, int count, const ReadingsBlock& block) {
        for (std::size_t i = 0; i < block.entries.size() && i < block.columns.size(); ++i)
            frame_.Text(frame_.X(block.columns[i]) + frame_.X(5), BelowTableY(top, count, -1),
                        block.entries[i].title);
        // Copied to a local so that the lambda captures the function pointer and not this drawer.
        const auto isColumnName = layout_.isColumnName;
        const ReadingValues readings(
            layout_.routine, EntryNames(),
            [isColumnName](std::string_view header, const auto& names) {
                return FromStart(ReadingPieces(header, names, isColumnName));
            },
            separator_);
        for (std::size_t r = 0; r < 2; ++r)
            if (const ReadingRow* row = readings.Row(r))
                DrawReadingRow(BelowTableY(top, count, static_cast<int>(r)), block, readings, *row);
        const int first = BelowTableY(top, count, -1) - 3;
        const int last = BelowTableY(top, count, 2) - 3;
        // Four rules enclose three rows: above the headings, above each reading row and below the
        // second. The verticals run from the first to the last of them.
        for (int m = 0; m < 4; ++m)
            frame_.RuleAcross(block.columns, BelowTableY(top, count, m - 1) - 3);
        for (const std::uint16_t x : block.columns)
            frame_.VLine(frame_.X(x), first, last);
    }

    void DrawReadingRow(int y, const ReadingsBlock& block, const ReadingValues& readings,
                        const ReadingRow& row) {
        frame_.Text(frame_.X(14), y, row.time);
        for (std::size_t i = 0; i < block.entries.size() && i < block.columns.size(); ++i) {
            const std::string& name = block.entries[i].name;
            // An unnamed entry, such as the date column, is not looked up; the time printed above
            // stands at its own fixed position. A value that is absent leaves its column blank.
            const std::optional<double> value =
                name.empty() ? std::nullopt : readings.Value(row, name);
            if (value)
                frame_.Text(frame_.X(block.columns[i]) + frame_.X(1), y,
                            platform::Format("%0.3f", *value));
        }
    }

    // Every name the layout's blocks show, so that one pass over the header
    // serves every page.
    std::vector<std::string> EntryNames() const {
        // Asks the layout for both page kinds and systems 1 to 3, whichever page is being drawn.
        // Unnamed entries are dropped and repeated names kept once, in order of first appearance.
        std::vector<std::string> names;
        for (const Page61 page : {Page61::Parameters, Page61::Summary})
            for (int system = 1; system <= 3; ++system)
                if (const auto block = layout_.readings(page, system))
                    for (const ReadingsEntry& entry : block->entries)
                        if (!entry.name.empty() &&
                            std::find(names.begin(), names.end(), entry.name) == names.end())
                            names.push_back(entry.name);
        return names;
    }

    // Starts at row 3, one row clear of the readings grid, whether or not that grid was drawn.
    void DrawSignatures(int top, int count) {
        const int x = frame_.X(layout_.signatureMm);
        frame_.Text(x, BelowTableY(top, count, 3), kSignatureResponsible);
        frame_.Text(x, BelowTableY(top, count, 4), kSignatureAccepted);
    }

    PageFrame frame_;
    const Family61Layout& layout_;
    char separator_;
};

} // namespace

std::vector<std::optional<std::size_t>> ReadingPieces(std::string_view headerLine,
                                                      const std::vector<std::string>& names,
                                                      bool (*isColumnName)(std::string_view)) {
    // Runs parallel to names; a name that no counted piece contains stays nullopt.
    std::vector<std::optional<std::size_t>> pieces(names.size());
    std::size_t counted = 0;
    VisitPiecesWithoutTabs(headerLine, [&](std::string_view text) {
        if (!isColumnName(text))
            return true;
        // Positions are 1-based and count recognised columns only. If the first and third pieces
        // are recognised but the second is not, a name found in the third gets 2.
        ++counted;
        // Matches by substring, so one piece can serve several names, and when several pieces
        // contain the same name the last one wins.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (text.find(names[i]) != std::string_view::npos)
                pieces[i] = counted;
        return true;
    });
    return pieces;
}

void DrawFamily61(platform::DeviceContext& dc, int pageKind, const Family61Layout& layout) {
    UseStandardForm();
    DropColdWaterTemperature();
    const char separator = GetDecimalSeparator();
    // The form and temperature calls above have already run at this point, but without ready
    // tables the report is not marked as drawn.
    if (!g_Tables.Ready)
        return;
    PageDrawer drawer(dc, layout, separator);
    if (pageKind == PAGE_SCREEN) {
        int screenIndex = 0;
        // The screen index advances only for pages drawn, so skipped systems leave no gap: with
        // systems 1 and 3 on, pages 0, 1, 4 and 5 take places 0 to 3.
        for (int page = 0; page < 6; ++page)
            if (g_Header.Systems[static_cast<std::size_t>(page / 2)] == "1")
                drawer.Draw(page, screenIndex++);
    } else if (pageKind >= 1 && pageKind <= 6) {
        // Kinds 1 to 6 map to pages 0 to 5, so kind 4 is the summary of system 2. The page goes to
        // the first place, without checking that its system is enabled.
        drawer.Draw(pageKind - 1, 0);
    }
    MarkReportDrawn();
}

} // namespace view
