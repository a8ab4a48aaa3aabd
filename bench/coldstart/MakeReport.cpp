// Writes a report file of an hourly archive: make-report FILE RECORDS [MODEL],
// MODEL one of the benchmark models' names (ENRI60 when not given).
#include "bench/ReportFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s FILE RECORDS [MODEL]\n", argv[0]);
        return 2;
    }
    const int records = std::atoi(argv[2]);
    if (records < 2) {
        std::fprintf(stderr, "at least two records\n");
        return 2;
    }
    const auto models = benchfiles::Models();
    const std::string_view name = argc == 4 ? argv[3] : models.front().name;
    const auto model = std::find_if(models.begin(), models.end(),
                                    [&](const benchfiles::Model& m) { return name == m.name; });
    if (model == models.end()) {
        std::fprintf(stderr, "unknown model %s\n", argv[3]);
        return 2;
    }
    const auto lines = benchfiles::HourlyReportFile(*model, records);
    return platform::WriteTextLines(argv[1], lines) ? 0 : 1;
}
