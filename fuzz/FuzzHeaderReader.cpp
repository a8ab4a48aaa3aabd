// The header reader: whatever a header file holds, what is read from it
// and written again reads back to the same fields.
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"

#include <cstddef>
#include <cstdint>

namespace {

std::vector<std::string> WrittenFields(const ReportHeader& header) {
    g_Header = header;
    return HeaderFileLines();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetReportState();
    ReportHeader read = g_Header;
    ApplyHeaderLines(platform::SplitTextLines(fuzz::Text(data, size)), read);
    const std::vector<std::string> written = WrittenFields(read);
    fuzz::Expect(written.size() == kHeaderFileLines, "a header file has its 14 lines");

    ReportHeader reread = ReportHeader{};
    const bool complete =
        ApplyHeaderLines(platform::SplitTextLines(platform::EncodeTextLines(written)), reread);
    fuzz::Expect(complete, "a written header file is complete");
    fuzz::Expect(WrittenFields(reread) == written, "write and reread give the same fields");
    return 0;
}
