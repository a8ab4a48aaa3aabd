// Writes a report file of an hourly ЭНРИ-60 archive: make-report FILE RECORDS.
#include "bench/ReportFiles.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE RECORDS\n", argv[0]);
        return 2;
    }
    const int records = std::atoi(argv[2]);
    if (records < 2) {
        std::fprintf(stderr, "at least two records\n");
        return 2;
    }
    const auto lines = benchfiles::HourlyReportFile(benchfiles::Models().front(), records);
    return platform::WriteTextLines(argv[1], lines) ? 0 : 1;
}
