// Every simulated meter read through the stand-in, its LastRep.rpt blown up
// in its column header line or its newest record line and loaded again: the
// report draws as the file the program wrote, on the first paint and on
// every later one.

#include "tests/link/LinkFixture.h"

#include "link/MeterLink.h"
#include "platform/Format.h"
#include "platform/RecordingDevice.h"
#include "platform/TextFile.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "view/ColumnLayout.h"
#include "view/ReportDrawing.h"

#include <algorithm>

namespace {

using linktest::LinkTest;

// Lines of LastRep.rpt: the header lines, the kind, the meta line, the
// column header line, then the records, the newest first.
constexpr std::size_t kColumnHeaderLine = kHeaderFileLines + 2;
constexpr std::size_t kNewestRecordLine = kColumnHeaderLine + 1;
constexpr std::size_t kWideBytes = 256u << 10;

std::string UnknownCells() {
    std::string cells;
    while (cells.size() < kWideBytes)
        cells += "\tx\f";
    return cells;
}

// Names no model knows, in front of the header's own.
void UnknownNamesInHeader(std::vector<std::string>& lines) {
    lines[kColumnHeaderLine].insert(0, UnknownCells());
}

// Cells past the record's values, which no header name stands over.
void CellsPastNewestRecord(std::vector<std::string>& lines) {
    lines[kNewestRecordLine] += UnknownCells();
}

// Every value cell of the record (from its third cell on) led by blanks,
// which a number may have around it.
void BlanksInNewestRecord(std::vector<std::string>& lines) {
    std::string& record = lines[kNewestRecordLine];
    const std::string blanks(kWideBytes / 64, ' ');
    std::size_t cell = record.find('\f', record.find('\f') + 1);
    for (; cell != std::string::npos && cell + 2 < record.size();
         cell = record.find('\f', cell + 1)) {
        if (record[cell + 1] == '\t')
            record.insert(cell + 2, blanks);
    }
}

class WideLinesRoadTest : public LinkTest {
protected:
    // LastRep.rpt of the simulated meter on `port`, read and built.
    std::vector<std::string> ReadMeter(int port) {
        StartMonthlyReportOn(port);
        FillColumnLayout();
        ReadAndBuild();
        std::vector<std::string> lines;
        EXPECT_TRUE(platform::ReadTextLines(LastReportPath(), lines).ok());
        return lines;
    }

    // The longest line a paint reads beside the rows: the column header line
    // and the readings.
    static std::size_t WidestPaintedLine() {
        std::size_t widest = (*g_Tables.DisplayLines)[1].size();
        for (const std::string& reading : *g_Tables.ReadingLines)
            widest = std::max(widest, reading.size());
        return widest;
    }

    // Every call of a paint of the whole report, one a line.
    static std::vector<std::string> Paint() {
        platform::RecordingDevice dc;
        OnDraw(dc);
        std::vector<std::string> calls;
        for (const auto& e : dc.log)
            calls.push_back(platform::Format("%d %d %d %d %d %d ", static_cast<int>(e.kind), e.x,
                                             e.y, e.x2, e.y2, e.value) +
                            e.text);
        return calls;
    }
};

TEST_F(WideLinesRoadTest, DrawAsTheFileTheProgramWrote) {
    struct Case {
        const char* why;
        void (*widen)(std::vector<std::string>&);
        bool endAligned; // ЭНРИ-60 readings count back from the record's end
    };
    const Case cases[] = {
        {"header names no model knows", UnknownNamesInHeader, true},
        {"newest record with cells past its values", CellsPastNewestRecord, false},
        {"newest record with blanks before its values", BlanksInNewestRecord, true},
    };
    for (int port = 1; port <= 5; ++port) {
        const std::vector<std::string> file = ReadMeter(port);
        ASSERT_GT(file.size(), kNewestRecordLine + 1);
        const bool enri60 = g_Meter.ModelCode == MODEL_60;
        ASSERT_EQ(LoadReportLines(nullptr, file), LOAD_BUILT);
        const std::vector<std::string> written = Paint();
        ASSERT_FALSE(g_Tables.ReadingLines->empty());
        for (const Case& c : cases) {
            if (enri60 && !c.endAligned)
                continue;
            SCOPED_TRACE(platform::Format("port %d: ", port) + c.why);
            std::vector<std::string> wide = file;
            c.widen(wide);
            ASSERT_EQ(LoadReportLines(nullptr, wide), LOAD_BUILT);
            ASSERT_GT(WidestPaintedLine(), kWideBytes / 2) << "the wide line reaches the paint";
            EXPECT_EQ(Paint(), written);
            EXPECT_EQ(Paint(), written) << "a later paint";
        }
    }
}

} // namespace
