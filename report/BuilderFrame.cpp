#include "report/BuilderFrame.h"

#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "report/BuildState.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"

#include <algorithm>
#include <array>

namespace report {

namespace {

constexpr std::size_t kHourlyDisplayLines = 27; // 24 hourly rows and three more lines
constexpr std::size_t kDailyDisplayLines = 34;  // 31 daily rows and three more lines

// The first N pieces of `text` cut at every `separator`, and how many there are
// (at most N); a fixed array, as a time stamp has a known number of parts.
template <std::size_t N> struct FirstPieces {
    std::array<std::string_view, N> pieces{};
    std::size_t count = 0;
};

// The last piece also ends at its separator, so text after piece N is dropped. Empty text still
// counts as one empty piece, and pieces past `count` stay empty views that may be read.
template <std::size_t N> FirstPieces<N> SplitFirst(std::string_view text, char separator) {
    FirstPieces<N> result;
    std::size_t start = 0;
    while (result.count < N) {
        const std::size_t end = text.find(separator, start);
        result.pieces[result.count++] = text.substr(start, end - start);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return result;
}

// Where the first tab stands, or the size when there is none. A cell is a few
// bytes: scanning them is cheaper than a memchr call.
std::size_t FindTab(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\t')
        ++at;
    return at;
}

// One header cell per name: "\t" name "\f".
std::string TitleLine(std::span<const std::string_view> names) {
    std::string line;
    for (const std::string_view name : names) {
        line += '\t';
        line += name;
        line += '\f';
    }
    return line;
}

// Pads with a single zero: "7" becomes "07", "12" stays, and an empty part becomes "0", not "00".
void AppendTwoDigits(std::string& text, std::string_view part) {
    if (platform::Utf8Length(part) < 2)
        text += '0';
    text += part;
}

} // namespace

// Only the first tab is cut, so a stamp cell keeps the tabs between its numbers for ParseTimeStamp
// to split.
std::string_view CellText(std::string_view cell) {
    const std::size_t tab = FindTab(cell);
    return tab == cell.size() ? cell : cell.substr(tab + 1);
}

// A plain substring search, so each line that satisfies HoldsNoData satisfies this too.
bool HoldsNo(std::string_view line) {
    return line.find("Нет") != std::string_view::npos;
}

bool HoldsNoData(std::string_view line) {
    return line.find("Нет данных") != std::string_view::npos;
}

// The text takes five parts: day 5 and hour 7 become "05" and "07", while the year goes in
// unpadded. Seconds reach only the number field. Missing parts read as empty, so an empty cell
// gives "0.0. 0:0" and leaves the three numbers at 0.
TimeStamp ParseTimeStamp(std::string_view stampCell) {
    static constexpr std::string_view kAfter[] = {".", ".", " ", ":", ""};
    constexpr std::size_t kStampParts = 6;  // day, month, year, hour, minute, second
    constexpr std::size_t kStampBytes = 16; // dd.mm.yyyy hh:mm
    const auto [parts, count] = SplitFirst<kStampParts>(CellText(stampCell), '\t');
    TimeStamp stamp;
    stamp.text.reserve(kStampBytes);
    for (std::size_t i = 0; i < std::size(kAfter); ++i) {
        if (i == 2)
            stamp.text += parts[i];
        else
            AppendTwoDigits(stamp.text, parts[i]);
        stamp.text += kAfter[i];
    }
    if (count > 3)
        ParseInt(parts[3], stamp.hour);
    if (count > 4)
        ParseInt(parts[4], stamp.minute);
    if (count > 5)
        ParseInt(parts[5], stamp.second);
    return stamp;
}

// Drops cells 0 and 1, so the old cell 2 becomes cell 1: "a\fb\fc\fd\f" turns into the stamp
// followed by "\fc\fd\f". A line with fewer than two "\f" leaves just the stamp and one "\f".
std::string RebuildRecordLine(std::string_view line, const std::string& stampText) {
    const std::size_t first = line.find('\f');
    const std::size_t second = first == std::string_view::npos ? first : line.find('\f', first + 1);
    const std::string_view values =
        second == std::string_view::npos ? std::string_view{} : line.substr(second + 1);
    std::string rebuilt;
    rebuilt.reserve(stampText.size() + 1 + values.size());
    rebuilt += stampText;
    rebuilt += '\f';
    rebuilt += values;
    return rebuilt;
}

RowText& RowText::Cell(std::string_view value) {
    text_ += '\f';
    text_ += value;
    return *this;
}

RowText& RowText::Fixed(double value, int decimals) {
    text_ += '\f';
    platform::AppendFixed(text_, value, decimals);
    return *this;
}

// Callable only on an expiring row, because the text is moved out. Label "A", Cell("1") and
// Fixed(2.5, 2) close as "A\f1\f2.50\f".
std::string RowText::Close() && {
    text_ += '\f';
    return std::move(text_);
}

// With a range of 1000, a counter going from 990 to 5 differs by -985 and gives 15. A difference
// of -10 is kept as a real decrease, and so is exactly -500.
double RollOverCounter(double difference, double range) {
    return difference < 0 && -difference > range / 2 ? difference + range : difference;
}

int BuilderFrame::Build(ReportWindow* window, const std::vector<std::string>& archiveLines,
                        BuildScope scope) {
    return Run(window, archiveLines, scope == BuildScope::ShownFirst ? Scope::Shown : Scope::Whole);
}

void BuilderFrame::BuildRest(const std::vector<std::string>& archiveLines) {
    Run(nullptr, archiveLines, Scope::Rest);
}

int BuilderFrame::Run(ReportWindow* window, const std::vector<std::string>& archiveLines,
                      Scope scope) {
    if (archiveLines.size() < 2)
        return 0;
    lineCount_ = archiveLines.size();
    scope_ = scope;
    SetUp(window, archiveLines);
    Copy(archiveLines);
    Parse(archiveLines);
    TakeReadings();
    MakeIntervals();
    BuildRows();
    Finish(window);
    return 0;
}

// An interval needs two records, so there is one row fewer than records: 5 lines hold 3 records
// and give 2 rows. A shown hourly build with 27 display lines makes 24.
std::size_t BuilderFrame::RowCount() const {
    // Rows past the display are made only for AllLines; the last line of the
    // display gets the averages row.
    const std::size_t lines = scope_ == Scope::Shown ? displayCount_ : lineCount_;
    return lines > 3 ? lines - 3 : 0;
}

std::size_t BuilderFrame::IntervalsKept() const {
    return scope_ == Scope::Shown ? RowCount() : RecordCount();
}

// A shown build has no AllLines of its own to read, so `line` must then stay below displayCount_.
const std::string& BuilderFrame::RecordText(std::size_t line) const {
    return (scope_ == Scope::Shown ? *g_Tables.DisplayLines : *g_Tables.AllLines)[line];
}

void BuilderFrame::SetUp(ReportWindow* window, const std::vector<std::string>& archiveLines) {
    ClearTotals();
    if (window)
        window->SetReportTitle(ReportTitle(g_Meter.Number));
    hourly_ = IsHourlyLayout();
    if (scope_ == Scope::Shown) {
        DeferRest(archiveLines);
    } else {
        RecreateTable(g_Tables.AccessReadings);
        RecreateTable(g_Tables.AccessRecords);
        RecreateTable(g_Tables.AllLines);
    }
    g_Tables.AccessRecordsPrefixed = false;
    RecreateTable(g_Tables.DisplayLines);
    RecreateTable(g_Tables.ReadingLines);
}

namespace {

// The state of the deferred tables' build is taken when the shown part is
// built, put in place while the rest is built, and the shown report's own
// put back after.
class ShownReportAside {
public:
    ShownReportAside()
        : display_(std::move(g_Tables.DisplayLines)), readings_(std::move(g_Tables.ReadingLines)),
          ready_(g_Tables.Ready) {}
    ~ShownReportAside() {
        state_.Install();
        g_Tables.DisplayLines = std::move(display_);
        g_Tables.ReadingLines = std::move(readings_);
        g_Tables.Ready = ready_;
    }
    ShownReportAside(const ShownReportAside&) = delete;
    ShownReportAside& operator=(const ShownReportAside&) = delete;

private:
    BuildState state_;
    Table display_;
    Table readings_;
    bool ready_;
};

} // namespace

void BuilderFrame::DeferRest(const std::vector<std::string>& archiveLines) {
    // The rest needs the archive after the build: the report state's own
    // stays shared, other lines are copied.
    std::shared_ptr<const Table::Lines> archive =
        &archiveLines == g_Tables.ArchiveLines.get()
            ? g_Tables.ArchiveLines.Share()
            : std::make_shared<const Table::Lines>(archiveLines);
    auto completion = std::make_shared<Table::Completion>();
    completion->run = [builder = std::shared_ptr<BuilderFrame>(Fresh()),
                       archive = std::move(archive), state = BuildState()] {
        const ShownReportAside aside;
        state.Install();
        builder->BuildRest(*archive);
    };
    for (Table* table : {&g_Tables.AllLines, &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        table->SetPending(completion);
}

void BuilderFrame::Copy(const std::vector<std::string>& archiveLines) {
    if (scope_ != Scope::Shown) {
        auto& all = *g_Tables.AllLines;
        all.reserve(lineCount_);
        all.push_back(archiveLines[0]);
        all.push_back(RewriteAllHeader(TitleLine(RowColumns())));
        for (std::size_t i = lineCount_ - 1; i >= 2; --i)
            all.push_back(archiveLines[i]);
    }

    displayCount_ = std::min(lineCount_, hourly_ ? kHourlyDisplayLines : kDailyDisplayLines);
    auto& display = *g_Tables.DisplayLines;
    display.assign(archiveLines.begin(),
                   archiveLines.begin() + static_cast<std::ptrdiff_t>(displayCount_));
}

void BuilderFrame::Parse(const std::vector<std::string>& archiveLines) {
    const auto names = ColumnNames();
    cellColumn_.clear();
    present_.assign(names.size(), false);
    for (std::string_view cell : CutCells((*g_Tables.DisplayLines)[1])) {
        const auto found = std::find(names.begin(), names.end(), HeaderName(cell));
        // Unknown names take no place in cellColumn_, so leading stamp titles do not shift the
        // ids, which are counted from value cell 0.
        if (found == names.end())
            continue;
        const auto id = static_cast<std::size_t>(found - names.begin());
        cellColumn_.push_back(static_cast<int>(id));
        present_[id] = true;
    }

    // Row k is made of records up to k + 1 and labelled with the stamp of k + 1.
    const std::size_t rowRecords = std::min(RecordCount(), RowCount() + 1);
    const bool shown = scope_ == Scope::Shown;
    AllocateRecords(shown ? rowRecords : RecordCount());
    stamps_.assign(rowRecords, TimeStamp{});
    std::vector<std::string>* all = shown ? nullptr : g_Tables.AllLines.get();
    auto& display = *g_Tables.DisplayLines;
    RecordLine record;
    record.cellColumn = &cellColumn_;
    // A shown hourly build of a 200-line archive makes 24 rows and so needs 25 records, j = 2 to
    // 26. It goes on only while LaterRecordsReachBack() says so for record j - 3, the last one
    // parsed.
    for (std::size_t j = 2; j < lineCount_; ++j) {
        // A shown build reads the records of its rows, and on only while a
        // later record may still change them.
        if (shown && j - 2 >= rowRecords && !LaterRecordsReachBack(j - 3))
            break;
        // AllLines holds the records oldest first.
        record.line = all ? (*all)[j] : archiveLines[lineCount_ + 1 - j];
        CutCellsInto(record.line, record.cells);
        record.stamp = ReadTimeStamp(record);
        ParseRecord(j - 2, record);
        if (all) {
            // `record.line` and the cells are views into (*all)[j], so the new text is built apart
            // and stored only after ParseRecord() is done with them.
            std::string rebuilt = RebuildLine(record.line, record.stamp);
            if (j < displayCount_)
                display[j] = rebuilt;
            (*all)[j] = std::move(rebuilt);
        } else if (j < displayCount_) {
            display[j] = RebuildLine(record.line, record.stamp);
        }
        // The stamp is moved away last, as RebuildLine() still needs it. Further records parsed by
        // a shown build end no row, so their stamps are dropped.
        if (j - 2 < stamps_.size())
            stamps_[j - 2] = std::move(record.stamp);
    }
}

void BuilderFrame::TakeReadings() {
    const auto firstWithData = [](const std::vector<std::string>& lines, std::size_t end) {
        std::optional<std::size_t> first, last;
        for (std::size_t j = 2; j < end; ++j) {
            if (HoldsNo(lines[j]))
                continue;
            if (!first)
                first = j;
            last = j;
        }
        return std::pair{first, last};
    };
    if (KeepsReadingLines()) {
        const auto& display = *g_Tables.DisplayLines;
        const auto [first, last] = firstWithData(display, displayCount_);
        auto& readings = *g_Tables.ReadingLines;
        // Two lines are added in either case: empty ones when no displayed record has data, the
        // same line twice when just one has.
        readings.push_back(first ? display[*first] : std::string{});
        readings.push_back(last ? display[*last] : std::string{});
    }
    if (scope_ == Scope::Shown)
        return;
    // Searched again over all records, as the last reading with data may lie past the display.
    const auto [first, last] = firstWithData(*g_Tables.AllLines, lineCount_);
    FillAccessTables(first, last);
}

void BuilderFrame::BuildRows() {
    const bool shown = scope_ == Scope::Shown;
    auto& display = *g_Tables.DisplayLines;
    // Rows past the display enter no sums.
    for (std::size_t k = 0; k < RowCount(); ++k) {
        const bool displayed = k + 2 < displayCount_;
        Row row = MakeRow(k, stamps_[k + 1].text, k + 2 + 1 < displayCount_);
        if (displayed)
            display[k + 2] = row.display.empty() ? row.all : std::move(row.display);
        if (!shown) {
            // The room the row grew with would stay with every line of a long AllLines.
            row.all.shrink_to_fit();
            (*g_Tables.AllLines)[k + 2] = std::move(row.all);
        }
    }
}

void BuilderFrame::Finish(ReportWindow* window) {
    // Both rows are made before FreeRecords(), so a model may still read its records for them.
    std::string averages = AveragesRow() + '\f';
    std::string totals = TotalsRow() + '\f';
    auto& display = *g_Tables.DisplayLines;
    // A two-line archive has no record line for the averages row to replace.
    if (display.size() > 2 || (!ShortArchiveKeepsHeader() && !display.empty()))
        display.back() = std::move(averages);
    else
        display.push_back(std::move(averages));
    display.push_back(std::move(totals));
    FreeRecords();
    if (scope_ != Scope::Shown && (lineCount_ > 2 || !ShortArchiveKeepsHeader()))
        g_Tables.AllLines->pop_back();
    // A deferred build must not count as a new report: it leaves Ready and the build number alone
    // and neither draws nor saves.
    if (scope_ == Scope::Rest)
        return;
    g_Tables.Ready = true;
    // Lasts across builders, so each shown or whole build gets a new number, starting at 1. It is
    // set before drawing.
    static std::uint64_t builds = 0;
    g_Tables.Build = ++builds;
    if (window)
        window->DrawActiveView();
    SaveLastReport(window);
}

} // namespace report
