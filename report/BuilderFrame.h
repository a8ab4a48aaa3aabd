#pragma once

// The builder frame: the steps every report builder shares, written once.
//
// How a model plugs in:
//   - Derive from RecordBuilder<YourRecord> (the record type of the model)
//     and give it the model's column-name table (ColumnNames).
//   - Override what the model does its own way: ClearTotals, ParseRecord,
//     FillAccessTables, MakeInterval (and RollOver when counters restart),
//     MakeRow, AveragesRow and TotalsRow.
//     EarlierReading and AfterInterval let a model bridge a gap.
//   - Where a model leaves the frame, override the step itself:
//     RowColumns (the columns of a row's value cells, in row order, when
//     they are not the whole table: AllLines line 1 titles them),
//     RewriteAllHeader (a rewrite of those titles), HeaderName (how a
//     header cell gives its name), ParseRecord may read
//     the cells by position instead of by column id, MakeIntervals (the
//     whole interval loop, e.g. gap rules or no differencing),
//     KeepsReadingLines (false leaves ReadingLines without lines),
//     ReadTimeStamp and RebuildLine (other stamp and line rules),
//     ShortArchiveKeepsHeader.
//   - The builder function is then
//         int BuildReportXX(ReportWindow* w, const std::vector<std::string>& lines,
//                           BuildScope scope) {
//             BuilderXX builder;
//             return builder.Build(w, lines, scope);
//         }
//   Build() runs set-up, copies, parse, first and last readings, Access
//   tables, intervals, rows, averages and totals, and finishes with Ready,
//   the window's DrawActiveView and SaveLastReport, in that order.
//   Give it Fresh() as well: with BuildScope::ShownFirst, Build() makes only
//   what is shown and leaves AllLines and the Access tables pending; their
//   first reader has a fresh builder make them from the same archive and the
//   state the report was built with.
//
// Archive text: every cell is "\t" value "\f"; line 0 is opaque, line 1 names
// the columns, every further line is one record, the latest first, with the
// time stamp (six tab-separated numbers) in cell 0 and values from cell 2.

#include "report/BuildScope.h"
#include "report/NumberHelpers.h"
#include "report/ReportWindow.h"
#include "report/RowCells.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// --- Cells -----------------------------------------------------------------

// What follows the cell's first tab (the whole cell when it has none).
std::string_view CellText(std::string_view cell);
// "Нет" anywhere marks a record without (complete) data.
bool HoldsNo(std::string_view line);
bool HoldsNoData(std::string_view line);

struct TimeStamp {
    std::string text; // dd.mm.yyyy hh:mm
    int hour = 0;
    int minute = 0;
    int second = 0;
};
TimeStamp ParseTimeStamp(std::string_view stampCell);

// The time-stamp text, "\f", then the record's cells from cell 2 on.
std::string RebuildRecordLine(std::string_view line, const std::string& stampText);

// A row: the label, then "\f" + text per cell; Close() adds the final "\f".
class RowText {
public:
    explicit RowText(std::string label) : text_(std::move(label)) { text_.reserve(kTypicalRow); }
    // A copy grows further, so it keeps room as well.
    RowText(const RowText& other) {
        text_.reserve(std::max(kTypicalRow, other.text_.size()));
        text_ = other.text_;
    }
    RowText& operator=(const RowText&) = default;
    RowText(RowText&&) = default;
    RowText& operator=(RowText&&) = default;
    RowText& Cell(std::string_view value);
    RowText& Empty() { return Cell({}); }
    // A number cell, as "%.<decimals>f" gives it.
    RowText& Fixed(double value, int decimals);
    std::string Close() &&;
    const std::string& Text() const { return text_; }

private:
    static constexpr std::size_t kTypicalRow = 512;
    std::string text_;
};

// --- The frame ---------------------------------------------------------------

// One record line as the parse step hands it to the model.
struct RecordLine {
    std::string_view line;
    std::vector<std::string_view> cells; // cut at "\f"
    TimeStamp stamp;
    const std::vector<int>* cellColumn = nullptr; // column id of value cell i (cell i + 2)
    // First part of value cell i (cell i + 2), or nothing when the record is
    // short. Inline, and one scan for both tabs: it runs for every cell.
    std::optional<std::string_view> ValueCell(std::size_t i) const {
        if (i + 2 >= cells.size())
            return std::nullopt;
        const std::string_view cell = cells[i + 2];
        std::size_t start = 0;
        while (start < cell.size() && cell[start] != '\t')
            ++start;
        if (start == cell.size())
            return cell;
        std::size_t end = ++start;
        while (end < cell.size() && cell[end] != '\t')
            ++end;
        return cell.substr(start, end - start);
    }
};

class BuilderFrame {
public:
    virtual ~BuilderFrame() = default;
    // Always 0. Archives of fewer than two lines are outside the format and
    // change nothing.
    int Build(ReportWindow* window, const std::vector<std::string>& archiveLines, BuildScope scope);
    // AllLines and the Access tables of `archiveLines`, with nothing drawn or
    // saved; the other tables and totals are left as the build writes them.
    void BuildRest(const std::vector<std::string>& archiveLines);

protected:
    struct Row {
        std::string all;
        std::string display; // empty: the same as `all`
    };

    // A new builder of the same model, for the deferred tables.
    virtual std::unique_ptr<BuilderFrame> Fresh() const = 0;
    virtual std::span<const std::string_view> ColumnNames() const = 0;
    virtual void ClearTotals() = 0;
    // The column of each value cell of a row, in row order, whatever the
    // archive's header holds: AllLines line 1 names them, so that title k
    // stands over value k of every row.
    virtual std::span<const std::string_view> RowColumns() const { return ColumnNames(); }
    virtual std::string RewriteAllHeader(const std::string& titles) const { return titles; }
    // The column name a header cell holds.
    virtual std::string_view HeaderName(std::string_view cell) const { return CellText(cell); }
    virtual bool KeepsReadingLines() const { return true; }
    // The stamp of a record line and the line rebuilt behind it, for a model
    // whose lines follow other rules.
    virtual TimeStamp ReadTimeStamp(const RecordLine& record) const {
        return ParseTimeStamp(record.cells.empty() ? std::string_view{} : record.cells[0]);
    }
    virtual std::string RebuildLine(std::string_view line, const TimeStamp& stamp) const {
        return RebuildRecordLine(line, stamp.text);
    }
    // False: an archive without records loses its header too, the averages
    // row taking its place in DisplayLines.
    virtual bool ShortArchiveKeepsHeader() const { return true; }
    // Room for `count` records; a shown build may parse further ones.
    virtual void AllocateRecords(std::size_t count) = 0;
    virtual void ParseRecord(std::size_t index, const RecordLine& record) = 0;
    // Whether a record after `record`, the last one parsed, may still change
    // an interval the shown rows are made of: a model whose gap rule reaches
    // back from a later interval says so.
    virtual bool LaterRecordsReachBack(std::size_t /*record*/) const { return false; }
    // Lines of AllLines (2 .. N-1) of the first and last reading with data.
    virtual void FillAccessTables(std::optional<std::size_t> firstLine,
                                  std::optional<std::size_t> lastLine) = 0;
    virtual void MakeIntervals() = 0;
    // Interval k, dated `stamp`; `summed` when the row is one of the displayed
    // rows that enter the sums.
    virtual Row MakeRow(std::size_t k, const std::string& stamp, bool summed) = 0;
    // Without the closing "\f"; the frame adds it.
    virtual std::string AveragesRow() = 0;
    virtual std::string TotalsRow() = 0;
    virtual void FreeRecords() = 0;

    // Whether the archive header names column `id` of the model's table.
    // Defined here, as the row loops ask it for every cell.
    bool HasColumn(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < present_.size() &&
               present_[static_cast<std::size_t>(id)];
    }
    std::size_t RecordCount() const { return lineCount_ - 2; }
    // Rows 0 .. RowCount() - 1 are made, row k of interval k.
    std::size_t RowCount() const;
    // The intervals the rows need: all, or a shown build's rows'.
    std::size_t IntervalsKept() const;
    // Record line `line` (2 .. N-1) as the parse rebuilt it; the row being
    // made may read the lines after its own, which no row has replaced yet.
    const std::string& RecordText(std::size_t line) const;

    bool hourly_ = false;
    std::size_t lineCount_ = 0;    // N
    std::size_t displayCount_ = 0; // D

private:
    // Whole: every table now. Shown: what the view shows; the rest pending.
    // Rest: every table, nothing drawn or saved.
    enum class Scope { Whole, Shown, Rest };

    int Run(ReportWindow* window, const std::vector<std::string>& archiveLines, Scope scope);
    void SetUp(ReportWindow* window, const std::vector<std::string>& archiveLines);
    void DeferRest(const std::vector<std::string>& archiveLines);
    void Copy(const std::vector<std::string>& archiveLines);
    void Parse(const std::vector<std::string>& archiveLines);
    void TakeReadings();
    void BuildRows();
    void Finish(ReportWindow* window);

    Scope scope_ = Scope::Whole;
    std::vector<int> cellColumn_;
    std::vector<bool> present_;
    std::vector<TimeStamp> stamps_; // of the records that end rows
};

// A frame over two arrays of the model's record type: the first becomes the
// intervals, the second keeps the readings.
template <class Record> class RecordBuilder : public BuilderFrame {
protected:
    // A shown build keeps the intervals of its rows only.
    void AllocateRecords(std::size_t count) override {
        intervals_.assign(IntervalsKept(), Record{});
        readings_.assign(count, Record{});
    }
    void ParseRecord(std::size_t index, const RecordLine& record) override {
        if (index >= readings_.size())
            readings_.resize(index + 1);
        ParseInto(readings_[index], record);
        if (index < intervals_.size())
            intervals_[index] = readings_[index];
    }
    virtual void ParseInto(Record& record, const RecordLine& line) = 0;

    // Interval k ends at reading k + 1, for k = 0 .. N - 4 (or as far as a
    // shown build parsed).
    void MakeIntervals() override {
        for (std::size_t k = 0; k + 1 < readings_.size(); ++k) {
            const std::size_t earlier = EarlierReading(k);
            if (k < intervals_.size()) {
                intervals_[k] = MakeInterval(readings_[k + 1], readings_[earlier]);
                RollOver(intervals_[k]);
            }
            AfterInterval(k, earlier);
        }
    }
    // The reading interval k starts from: reading k unless a model bridges gaps.
    virtual std::size_t EarlierReading(std::size_t k) const { return k; }
    virtual Record MakeInterval(const Record& later, const Record& earlier) const = 0;
    virtual void RollOver(Record&) const {}
    virtual void AfterInterval(std::size_t /*k*/, std::size_t /*earlier*/) {}

    void FreeRecords() override {
        intervals_ = {};
        readings_ = {};
    }

    std::vector<Record> intervals_;
    std::vector<Record> readings_;
};

// A counter that restarted from 0: a negative difference of more than half
// the range gets the range added.
double RollOverCounter(double difference, double range);

} // namespace report
