#include "report/Dispatcher.h"

#include "platform/TextFile.h"
#include "report/BuildState.h"
#include "report/FontSearch.h"
#include "report/Models.h"
#include "report/NumberHelpers.h"
#include "report/ReportFile.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>

namespace {

// The meta line counts too, so it needs at least three more lines after it.
constexpr std::size_t kMinimumArchiveLines = 4;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Everything a report file holds, read before anything is taken over.
struct LoadedReport {
    ReportHeader header;
    bool layoutRead = false;
    int kind = 0;
    std::vector<std::string> archive;
    MeterIdentity meter;
    std::string periodTitle;
};

// Removes everything up to and including the first tab; a text without a tab stays whole.
bool DropField(std::string& text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return false;
    text.erase(0, tab + 1);
    return true;
}

// With | for a tab, 1|2|F|May|ID|77 gives the number 77 from behind the last tab; dropping three
// fields then leaves May|ID, the period title and the identification text. The title ends at the
// first tab left, so further tabs stay inside the identification text.
LoadResult ReadMetaLine(const std::string& line, LoadedReport& report) {
    MeterIdentity& meter = report.meter;
    auto& u = meter.Units;
    u.fill(0);
    if (ScanInts(line, "%d\t%d__%d__%d__%d__%d__%d__%d__%d",
                 {&meter.ArchiveKind, &u[0], &u[1], &u[2], &u[3], &u[4], &u[5], &u[6], &u[7]}) <
        9) {
        // A units field with a single number, as in 1|2|F, stores two of the nine values and stops
        // at the missing underscore, so only the kind and the first unit are asked for here.
        u[0] = 0;
        if (ScanInts(line, "%d\t%d", {&meter.ArchiveKind, &u[0]}) < 2)
            return LOAD_BAD_META_LINE;
    }
    const std::size_t lastTab = line.rfind('\t');
    if (lastTab == std::string::npos)
        return LOAD_BAD_META_LINE;
    meter.Number = line.substr(lastTab + 1);
    std::string rest = line.substr(0, lastTab);
    DropField(rest); // archive kind
    DropField(rest); // units
    DropField(rest); // form name: the form is derived from kind and layout
    const std::size_t tab = rest.find('\t');
    // Without this tab the whole rest is identification text, and the title keeps the value
    // LoadFromLines preset.
    if (tab != std::string::npos) {
        report.periodTitle = rest.substr(0, tab);
        rest.erase(0, tab + 1);
    }
    meter.IdentText = rest;
    meter.IdentWork = rest;
    return LOAD_BUILT;
}

// Moves the archive out of `lines`, which it leaves with empty archive lines.
LoadResult ReadReportLines(std::vector<std::string>& lines, LoadedReport& report) {
    report.layoutRead = ApplyHeaderLines(lines, report.header);
    std::size_t next = kHeaderFileLines;
    // A kind line without a number leaves the preset kind. The bounds checks let a file that ends
    // early reach the too-few-lines result below.
    if (next < lines.size())
        ScanInts(lines[next++], "%d", {&report.kind});
    if (next < lines.size())
        report.archive.assign(
            std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(next)),
            std::make_move_iterator(lines.end()));
    if (report.archive.size() < kMinimumArchiveLines)
        return LOAD_TOO_FEW_LINES;
    return ReadMetaLine(report.archive[0], report);
}

void TakeOver(LoadedReport& report, ReportWindow* window) {
    g_Header = std::move(report.header);
    if (g_Header.PrintFont.empty())
        g_Header.PrintFont = ChoosePrintFont(window);
    g_Report.Kind = report.kind;
    RecreateTable(g_Tables.ArchiveLines) = std::move(report.archive);
    const MeterIdentity& meter = report.meter;
    g_Meter.ArchiveKind = meter.ArchiveKind;
    g_Meter.Units = meter.Units;
    g_Meter.IdentText = meter.IdentText;
    g_Meter.IdentWork = meter.IdentText;
    g_Meter.Number = meter.Number;
    g_Report.PeriodTitle = std::move(report.periodTitle);
    ApplyFormRule();
    g_Meter.ModelCode = ModelCodeOfIdent(g_Meter.IdentText);
}

} // namespace

// Stops at the first mismatch, but targets stored until then keep their new values, so callers
// must compare the count with the number they need.
int ScanInts(std::string_view text, std::string_view format, std::initializer_list<int*> values) {
    auto target = values.begin();
    int stored = 0;
    std::size_t at = 0;
    for (std::size_t f = 0; f < format.size(); ++f) {
        const char c = format[f];
        if (IsSpace(c)) {
            while (at < text.size() && IsSpace(text[at]))
                ++at;
        } else if (c == '%' && f + 1 < format.size() && format[f + 1] == 'd') {
            ++f;
            // The end test comes first, so a format with more %d than targets stops before reading
            // past the list.
            if (target == values.end() || !report::ScanInt(text, at, **target))
                return stored;
            ++target;
            ++stored;
        } else {
            if (at >= text.size() || text[at] != c)
                return stored;
            ++at;
        }
    }
    return stored;
}

int BuildReportForModel(ReportWindow* window, const std::vector<std::string>& archiveLines,
                        BuildScope scope) {
    return ModelOrEnri60(g_Meter.ModelCode).builder(window, archiveLines, scope);
}

namespace {

// Whether the report file would be written as it was read: the archive
// lines are the file's own, so its header lines, kind and meta line decide.
bool WritesAsRead(const std::vector<std::string>& fileLines) {
    // Compares against the globals, so TakeOver must have run. The archive lines in fileLines have
    // been moved out by then, which is why the meta line is taken from the table. The size test
    // has to stay first: it keeps the comparison and the index within the vector.
    const std::vector<std::string> header = HeaderFileLines();
    return fileLines.size() > header.size() + 1 &&
           std::equal(header.begin(), header.end(), fileLines.begin()) &&
           fileLines[header.size()] == std::to_string(g_Report.Kind) &&
           (*g_Tables.ArchiveLines)[0] == MetaLine();
}

// The shown report, kept aside while a load takes another over and builds
// it: when the memory runs out part way, the shown report is put back whole.
// Its tables were the peak's part already when the file was read.
class ReportBeforeLoad {
public:
    ReportBeforeLoad() : tables_(std::move(g_Tables)) {
        g_Tables = {};
        // The flags go on as a build finds them.
        g_Tables.Ready = tables_.Ready;
        g_Tables.Drawn = tables_.Drawn;
        g_Tables.AccessRecordsPrefixed = tables_.AccessRecordsPrefixed;
        g_Tables.Build = tables_.Build;
        g_Tables.LastReportCurrent = tables_.LastReportCurrent;
    }
    ReportBeforeLoad(const ReportBeforeLoad&) = delete;
    ReportBeforeLoad& operator=(const ReportBeforeLoad&) = delete;

    // The new report's part-made tables go first, which frees their memory.
    void PutBack(ReportWindow* window) {
        g_Tables = std::move(tables_);
        state_.Install();
        if (!window)
            return;
        window->SetReportTitle(g_Tables.Ready ? ReportTitle(g_Meter.Number)
                                              : std::string(kTitleWithoutReport));
        window->InvalidateActiveView();
    }

private:
    report::BuildState state_;
    ReportTables tables_;
};

// `fromLastReport`: the lines are LastRep.rpt's, which then is not written
// again with the same lines.
LoadResult LoadFromLines(ReportWindow* window, std::vector<std::string>& fileLines,
                         bool fromLastReport) {
    LoadedReport report;
    report.header = g_Header;
    report.kind = g_Report.Kind;
    report.periodTitle = g_Report.PeriodTitle;
    if (const LoadResult result = ReadReportLines(fileLines, report); result != LOAD_BUILT)
        return result;
    ReportBeforeLoad shown;
    try {
        TakeOver(report, window);
        if (window)
            window->InvalidateActiveView();
        g_Tables.LastReportCurrent = fromLastReport && WritesAsRead(fileLines);
        BuildReportForModel(window, *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    } catch (const std::bad_alloc&) {
        shown.PutBack(window);
        return LOAD_OUT_OF_MEMORY;
    }
    g_Tables.LastReportCurrent = false;
    return LOAD_BUILT;
}

} // namespace

// Before the report is taken over, running out of memory leaves the state
// as it was.
LoadResult LoadReportLines(ReportWindow* window, const std::vector<std::string>& fileLines) {
    try {
        std::vector<std::string> lines = fileLines;
        return LoadFromLines(window, lines, false);
    } catch (const std::bad_alloc&) {
        return LOAD_OUT_OF_MEMORY;
    }
}

LoadResult LoadReportFile(ReportWindow* window, const std::filesystem::path* file) {
    if (!file)
        return LOAD_NO_FILE;
    try {
        std::vector<std::string> lines;
        const platform::TextReadResult read = platform::ReadTextLines(*file, lines);
        if (read.code == platform::TextReadResult::Code::Missing)
            return LOAD_NO_FILE;
        if (read.code == platform::TextReadResult::Code::TooLarge)
            return LOAD_TOO_LARGE;
        if (!read.ok())
            return LOAD_TOO_FEW_LINES;
        return LoadFromLines(window, lines, *file == LastReportPath());
    } catch (const std::bad_alloc&) {
        return LOAD_OUT_OF_MEMORY;
    }
}
