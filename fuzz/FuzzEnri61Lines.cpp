// The ЭНРИ-61 family's record lines: the cell and stamp readers on any
// line, then the builders of ЭНРИ-61, ЭНРИ-61М and ЭНРИ-61М плюс on the
// input's lines as their archive.
#include "fuzz/FuzzSupport.h"
#include "platform/Environment.h"
#include "platform/TextFile.h"
#include "report/Dispatcher.h"
#include "report/RowCells.h"
#include "report/enri61/RecordLine61.h"
#include "state/ReportState.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kModels[] = {MODEL_61, MODEL_61M, MODEL_61M_PLUS};

// The checks cover what can be stated for any line: cells are views into it, and parts and stamp
// are no longer than it. Results of the other readers are dropped, as running them on odd input is
// the test.
void ReadCells(std::string_view line) {
    std::size_t parts = 0;
    for (const std::string_view cell : report::CutCells(line)) {
        fuzz::Expect(cell.data() >= line.data() &&
                         cell.data() + cell.size() <= line.data() + line.size(),
                     "a cell lies inside its line");
        parts += CutParts(cell).size();
    }
    fuzz::Expect(parts <= line.size(), "no more parts than bytes");
    const report::TimeStamp stamp = ReadStamp61(line);
    RewriteRecordLine(line, stamp.text);
    fuzz::Expect(StampOfRow(line).size() <= line.size(), "the stamp lies inside its line");
    AccessDateCell(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // Static, so one environment is built at the first non-empty input and serves the later ones.
    static platform::TestEnvironment environment;
    const std::vector<std::string> lines = platform::SplitTextLines(fuzz::Text(data + 1, size - 1));
    for (const std::string& line : lines)
        ReadCells(line);
    // The globals outlive a call, so they are reset before this input's settings go in; otherwise
    // a result could depend on the input before it.
    ResetReportState();
    // The first byte picks the settings. For example, 0x15 gives model index 1, Kind 1, HourlyRows
    // 0, the A0 form and HeatUnit 0.
    const std::uint8_t setup = data[0];
    // Two bits give 0 to 3 for three models, so the remainder sends 3 back to the first one.
    g_Meter.ModelCode = kModels[(setup & 3) % std::size(kModels)];
    g_Report.Kind = (setup >> 2) & 1;
    g_Report.HourlyRows = (setup >> 3) & 1;
    g_Report.FormCode = (setup & 0x10) != 0 ? FORM_A0 : FORM_STANDARD;
    g_Report.FormName = g_Report.FormCode == FORM_A0 ? kFormA0 : kFormStandard;
    g_Header.HeatUnit = (setup >> 5) & 1;
    RecreateTable(g_Tables.ArchiveLines) = lines;
    BuildReportForModel(nullptr, *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    return 0;
}
